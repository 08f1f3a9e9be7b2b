// The settings panel with its language window, and the pause and rating prompts.

#include "engine/base/Button.h"
#include "engine/base/Label.h"
#include "engine/base/Sprite.h"
#include "engine/base/Toggle.h"
#include "state/PlayerPre.h"
#include "tests/ui/MenuFixture.h"
#include "ui/MenuSprites.h"
#include "ui/Setting.h"

namespace {

// Drives the settings, pause and rating panels through the panel stack: a test pushes a panel,
// finds its widgets by path and clicks them, then compares stored preferences, texts, sprites, the
// stack and the journal of root calls. TakeJournal empties the journal as it reads it, so a call
// just before a click drops the setup's entries and the next comparison sees that click alone.
// Preferences that a panel reads on entry have to be stored before it is pushed.
class SettingTest : public MenuTest {
protected:
    // The panel is taken from the top of the stack right after the push, with no frame run, so its
    // entry animation has not moved yet.
    Setting& Open() {
        UIManager::Instance().PushPanel(UIPanelType::Setting);
        auto* s = dynamic_cast<Setting*>(UIManager::Instance().GetTopPanel());
        EXPECT_NE(s, nullptr);
        return *s;
    }
};

TEST_F(SettingTest, ChoosingChineseSwitchesEveryTextAndTheStartMenu) {
    UIManager::Instance().PushPanel(UIPanelType::GameStart);
    Node<eng::Button>("GameStart/settingBtn")->Click();
    Setting& s = Open();
    EXPECT_EQ(s.settingTex->text, "Settings");
    EXPECT_TRUE(s.toggles[0]->isOn());
    EXPECT_EQ(s.sysLanWin->alpha, 0);
    EXPECT_FALSE(s.sysLanWin->blocksRaycasts);

    s.languageBtn->Click();
    EXPECT_EQ(s.sysLanWin->alpha, 1);
    EXPECT_EQ(Node<eng::Label>("Setting/sysLanWin/BG/Title")->text, "Language");
    TakeJournal();

    Node<eng::Toggle>("Setting/sysLanWin/BG/Toggle_1")->SetIsOn(true);
    // Turning toggle one on also turns toggle zero off, yet the journal must hold one sound, not
    // one per changed toggle.
    EXPECT_EQ(TakeJournal(), V{"sound button forced"});
    // The default of -1 is no language value, so a key that was never written fails here.
    EXPECT_EQ(Prefs::Store().GetInt("SystemLanguage", -1), 1);
    EXPECT_FALSE(s.toggles[0]->isOn());
    EXPECT_EQ(s.settingTex->text, "设置");
    // The texts change in place: the window is still open and the panel has not been entered
    // again.
    EXPECT_EQ(Node<eng::Label>("Setting/sysLanWin/BG/Title")->text, "选择语言");
    EXPECT_EQ(s.languageBtn->sprite, "Sprites/chinese/language");
    EXPECT_EQ(s.moreGameBtn->sprite, "Sprites/chinese/moregames");

    Node<eng::Button>("Setting/sysLanWin/BG/closeBtn")->Click();
    EXPECT_EQ(s.sysLanWin->alpha, 0);
    Node<eng::Button>("Setting/backBtn")->Click();
    EXPECT_EQ(StackTypes(), V{"GameStart"});
    // The start menu lay under the settings panel when the language changed, and must show Chinese
    // once it is back on top.
    EXPECT_EQ(Node<eng::Sprite>("GameStart/logo")->sprite, MenuSprites::logoC);
    EXPECT_EQ(Node<eng::Label>("GameStart/Mode/EscapeBtn/Text")->text, "逃离困境");
}

TEST_F(SettingTest, EnteringInChineseTurnsToggleOneOnSilently) {
    // The fixture has set English, and just the stored key is changed here, so toggle one can be
    // on only because entry looked at the setting.
    Prefs::Store().SetInt("SystemLanguage", 1);
    Setting& s = Open();
    EXPECT_TRUE(s.toggles[1]->isOn());
    EXPECT_FALSE(s.toggles[0]->isOn());
    EXPECT_EQ(s.toggleGroup->ActiveToggle(), s.toggles[1]);
    // The journal was not emptied after the push, so a toggle handler that fired while entry set
    // the toggles would show up here.
    EXPECT_TRUE(TakeJournal().empty()) << "entering is not a choice: no sound, no language call";
}

TEST_F(SettingTest, SoundSwitchAndEntryPositions) {
    PlayerPre::SetVoiceState(1);
    Setting& s = Open();
    // No frame has run yet, so these are the starting places of the entry moves.
    EXPECT_EQ(s.volumeBtn->localPosition.x, -760);
    EXPECT_EQ(s.settingTex->localPosition.y, 800);
    // After 0.7 seconds the moves are over: this button has gone from x -760 to -218, the title
    // from y 800 to 400.
    eng::Frame::Run(0.7f);
    EXPECT_FLOAT_EQ(s.volumeBtn->localPosition.x, -218);
    EXPECT_FLOAT_EQ(s.commentBtn->localPosition.x, -72);
    EXPECT_FLOAT_EQ(s.languageBtn->localPosition.x, 72);
    EXPECT_FLOAT_EQ(s.moreGameBtn->localPosition.x, 218);
    EXPECT_FLOAT_EQ(s.settingTex->localPosition.y, 400);

    s.volumeBtn->Click();
    // Switching off is silent; switching on journals the voice first and then the click sound,
    // which needs the voice to be heard.
    EXPECT_EQ(TakeJournal(), V{"voice off"});
    EXPECT_EQ(s.volumeBtn->sprite, MenuSprites::musicOff);
    s.volumeBtn->Click();
    EXPECT_EQ(TakeJournal(), (V{"voice on", "sound button forced"}));
    EXPECT_EQ(s.volumeBtn->sprite, MenuSprites::musicOn);
    EXPECT_EQ(Prefs::Store().GetInt("Voice", -1), 1);
}

using PauseTest = MenuTest;

TEST_F(PauseTest, ResumeAsksForABreakOnlyInTheSlidingModes) {
    struct Row {
        int model;
        V expected;
    };
    // Whole journals are compared, so the order counts: in models 1 and 2 the click sound comes
    // before the ad request, and model 3 has the sound alone.
    for (const Row& row : {Row{1, {"sound button forced", "ad On PAuse UI click play button"}},
                           Row{2, {"sound button forced", "ad On PAuse UI click play button"}},
                           Row{3, {"sound button forced"}}}) {
        SCOPED_TRACE(row.model);
        GameManager::Instance().set_model(row.model);
        auto& ui = UIManager::Instance();
        ui.PushPanel(UIPanelType::Game);
        ui.PushPanel(UIPanelType::Pause);
        TakeJournal();
        Node<eng::Button>("Pause/Frame/BG/playBtn")->Click();
        EXPECT_EQ(TakeJournal(), row.expected);
        EXPECT_EQ(StackTypes(), V{"Game"});
        // SetUp runs once for all rows, so the game panel has to go before the next row pushes its
        // own.
        ui.PopPanel();
    }
}

TEST_F(PauseTest, HomeLeavesOnlyTheStartMenu) {
    auto& ui = UIManager::Instance();
    ui.PushPanel(UIPanelType::Game);
    ui.PushPanel(UIPanelType::Pause);
    TakeJournal();
    Node<eng::Button>("Pause/Frame/BG/homeBtn")->Click();
    // The start menu was never pushed here: the home button itself has to clear both panels and
    // open it.
    EXPECT_EQ(StackTypes(), V{"GameStart"});
    EXPECT_EQ(TakeJournal(), (V{"sound button forced", "ad On PAuse UI click home button"}));
}

TEST_F(PauseTest, VolumeSwitchesTheInGameSoundButtonToo) {
    PlayerPre::SetVoiceState(1);
    auto& ui = UIManager::Instance();
    ui.PushPanel(UIPanelType::Game);
    // PlainPanel builds no sound button, so the test hangs one under the game's node, by the name
    // the pause panel's switch reaches.
    auto& inGameSound = Node("Game")->Add<eng::Button>("Sound_Btn");
    inGameSound.sprite = MenuSprites::soundOn;
    ui.PushPanel(UIPanelType::Pause);
    auto* img = Node<eng::Sprite>("Pause/Frame/BG/volumeBtn/voiceImg");
    EXPECT_EQ(img->sprite, MenuSprites::musicOn);
    TakeJournal();

    Node<eng::Button>("Pause/Frame/BG/volumeBtn")->Click();
    EXPECT_EQ(TakeJournal(), V{"voice off"});
    EXPECT_EQ(inGameSound.sprite, MenuSprites::soundOff);
    EXPECT_EQ(img->sprite, MenuSprites::musicOff);
    Node<eng::Button>("Pause/Frame/BG/volumeBtn")->Click();
    EXPECT_EQ(TakeJournal(), (V{"voice on", "sound button forced"}));
    EXPECT_EQ(inGameSound.sprite, MenuSprites::soundOn);
    EXPECT_EQ(img->sprite, MenuSprites::musicOn);
}

using CommentTest = MenuTest;

TEST_F(CommentTest, AcceptingStoresTheAnswerDecliningDoesNot) {
    auto& ui = UIManager::Instance();
    ui.PushPanel(UIPanelType::GameStart);
    // With 0 stored beforehand, reading 0 after the decline shows the key was left alone, and 1
    // after accepting shows it was written.
    Prefs::Store().SetInt("Comment", 0);

    ui.PushPanel(UIPanelType::Comment);
    EXPECT_EQ(Node<eng::Label>("Comment/Frame/BG/noThxBtn/noThx")->text, "No Thanks");
    Node<eng::Button>("Comment/Frame/BG/noThxBtn")->Click();
    EXPECT_EQ(StackTypes(), V{"GameStart"});
    EXPECT_EQ(Prefs::Store().GetInt("Comment", -1), 0);

    ui.PushPanel(UIPanelType::Comment);
    Node<eng::Button>("Comment/Frame/BG/commentBtn")->Click();
    EXPECT_EQ(StackTypes(), V{"GameStart"});
    EXPECT_EQ(Prefs::Store().GetInt("Comment", -1), 1);
}

TEST_F(CommentTest, QuestionAndButtonsFollowTheLanguage) {
    Prefs::Store().SetInt("SystemLanguage", 1);
    SysLanManager::Instance().SetCH();
    UIManager::Instance().PushPanel(UIPanelType::Comment);
    // The question is a pair of nodes, one per language, of which one is active; the buttons keep
    // their node and change its text.
    EXPECT_TRUE(Node("Comment/Frame/BG/tipText_C")->activeSelf);
    EXPECT_FALSE(Node("Comment/Frame/BG/tipText_E")->activeSelf);
    EXPECT_EQ(Node<eng::Label>("Comment/Frame/BG/commentBtn/comment")->text, "立即评论");
    EXPECT_EQ(Node<eng::Label>("Comment/Frame/BG/noThxBtn/noThx")->text, "以后再说");
}

}  // namespace
