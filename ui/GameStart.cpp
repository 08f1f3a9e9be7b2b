/*
 * Runs the start menu: it builds the buttons and the contact dialog, slides them in and out, and
 * opens the other panels. OnEnter() puts the moving nodes outside their places, starts the tweens
 * and then calls RefreshPanel(), which sets texts, language, progress and daily state from the
 * stored preferences. The mode buttons store the chosen mode in GameManager before they switch
 * panels, so the next panel can read it. Resting positions appear both in BuildLayout() and in
 * OnEnter() and have to agree.
 */
#include "ui/GameStart.h"

#include "core/Mode.h"
#include "engine/base/Log.h"
#include "engine/base/Sprites.h"
#include "services/AdBridge.h"
#include "services/Common.h"
#include "services/StoreLinks.h"
#include "state/GameClock.h"
#include "state/GameManager.h"
#include "state/PlayerPre.h"
#include "state/Prefs.h"
#include "state/SysLanManager.h"
#include "ui/MenuSprites.h"
#include "ui/PanelRegistry.h"
#include "ui/RootCalls.h"
#include "ui/UIManager.h"
#include "ui/Widgets.h"

namespace {
constexpr const char* kButton = "button";

void ButtonSound() {
    RootCalls::Get().PlaySound(kButton, true);
}

// Leaves the start menu for `type`. A panel that cannot be made is logged by
// the panel manager and the menu stays as it is, rather than closing onto an
// empty screen.
void SwitchTo(UIPanelType type) {
    auto& ui = UIManager::Instance();
    if (ui.GetPanel(type) == nullptr) return;
    ui.SwitchPanel(type);
}

// Returns the same button, so a call can wrap its creation and the result can still be stored, as
// with soundBtn. It subscribes rather than replaces: binding twice runs both handlers.
eng::Button& Bind(eng::Button& b, std::function<void()> fn) {
    b.onClick.Subscribe(std::move(fn));
    return b;
}

// The progress badge at the right end of a mode button.
void AddProgressBadge(eng::Node& button, float x) {
    auto& badge = button.Add<eng::RoundRect>("NumBG");
    // Wide enough for "1600/1600", the most stages a mode counts.
    badge.size = {176, 62};
    badge.localPosition = {x, 0, 0};
    // Half the height of 62, which rounds the ends into a pill.
    badge.radius = eng::Corners::All(31);
    badge.color = eng::Rgb(0xFFFFFF, 70);
    // The label is a child of the button and not of the badge, because RefreshPanel() looks for
    // "num" directly under the button.
    auto& num = Widgets::AddLabel(button, "num", "0/8", Theme::captionSize + 4, Theme::paper, {176, 62}, true);
    num.localPosition = badge.localPosition;
}
}  // namespace

void GameStart::BuildLayout(eng::FadeGroup& root) {
    logo_E = MenuSprites::logoE;
    logo_C = MenuSprites::logoC;
    Widgets::AddBackdrop(root);

    logo = &Widgets::AddSprite(root, "logo", logo_E, {520, 240});
    logo->localPosition = {0, 450, 0};
    // The hidden diagnostic switch: an invisible button on the logo's last tile.
    auto& adLog = logo->Add<eng::Button>("adLogSwitch");
    adLog.size = {110, 110};
    adLog.localPosition = {200, 60, 0};
    adLog.color = eng::Color::Clear();
    adLog.pressedScale = 1;
    adLog.raycastTarget = true;
    Bind(adLog, [this] { OnAdLogSwitchClick(); });

    Bind(Widgets::At(Widgets::AddIconButton(root, "settingBtn", "Sprites/icon/setting", 88), -300, 590),
         [this] { OnSettingClick(); });
    Bind(Widgets::At(Widgets::AddIconButton(root, "rankBtn", "Sprites/icon/rank", 88), 300, 590),
         [this] { OnRankClick(); });

    // The daily challenge: a gold pill with the gift of the current challenge.
    auto& ed = Widgets::AddModeButton(root, "edBtn", Theme::dailyFace, {210, 92}, Theme::captionSize);
    ed.localPosition = {236, 300, 0};
    // The button's own caption is hidden; the two language labels below take its place.
    ed.Find("Text")->SetActive(false);
    auto& gift = Widgets::AddSprite(ed, "Image", "Sprites/icon/gift_01", {78, 78});
    gift.localPosition = {-62, 4, 0};
    for (const char* name : {"Text_Ch", "Text_En"}) {
        // Index 5 is the first letter after "Text_", so 'C' picks the Chinese text and size, and
        // the other name gets the English ones.
        auto& t = Widgets::AddLabel(ed, name, name[5] == 'C' ? "每日挑战" : "Daily",
                                    name[5] == 'C' ? Theme::captionSize - 2 : Theme::captionSize + 2,
                                    Theme::paper, {118, 80}, true);
        t.localPosition = {34, 0, 0};
    }
    Bind(ed, [this] { OnEDBtnClick(); });
    edBtn = &ed;

    auto& mode = root.Add<eng::Node>("Mode");
    const eng::Vec2 modeSize{560, 140};
    auto& unblock = Widgets::AddModeButton(mode, "unblockBtn", Theme::unblockFace, modeSize);
    auto& escape = Widgets::AddModeButton(mode, "EscapeBtn", Theme::escapeFace, modeSize);
    auto& npuzzle = Widgets::AddModeButton(mode, "N-Puzzle", Theme::nPuzzleFace, modeSize);
    float y = 172;
    for (eng::Button* b : {&unblock, &escape, &npuzzle}) {
        // The rows land at y 172, 0 and -172. OnEnter() writes the same heights as plain numbers,
        // so change both together.
        b->localPosition = {0, y, 0};
        y -= 172;
        auto* text = b->FindAs<eng::Label>("Text");
        text->size = {360, 110};
        text->localPosition = {-70, 0, 0};
        // Centred at 180 and 176 wide, the badge ends at 268, just inside the button's edge at
        // 280.
        AddProgressBadge(*b, 180);
    }
    Bind(unblock, [this] { OnFirstLineLifeClick(); });
    Bind(escape, [this] { OnEscapeClick(); });
    Bind(npuzzle, [this] { OnMathPushPlateClick(); });
    unblockBtn = &unblock;
    EscapeBtn = &escape;
    nPuzzleBtn = &npuzzle;

    // The bottom row slides up from below the canvas: its buttons sit at local y 0.
    auto& bar = root.Add<eng::Node>("BottomBar");
    bar.localPosition = {0, -515, 0};
    soundBtn = &Bind(Widgets::At(Widgets::AddIconButton(bar, "soundBtn", MenuSprites::musicOn), -110, 0),
                     [this] { OnVoiceClick(); });
    contactUsBtn =
        &Bind(Widgets::At(Widgets::AddIconButton(bar, "contactUsBtn", "Sprites/icon/contact"), 110, 0),
              [this] { OnContactUsClick(); });

    // The cross-promotion button hangs on the bottom-right corner of the canvas.
    auto& corner = root.Add<eng::Node>("RightBottom");
    // Half of the 720 x 1280 canvas, which puts this node on the corner itself. The button's
    // offset of (-55, 125) then places it at (305, -515).
    corner.localPosition = {360, -640, 0};
    auto& more = Widgets::AddIconButton(corner, "moreGameBtn", "Sprites/icon/moregames", 96);
    more.localPosition = {-55, 125, 0};
    for (const char* name : {"Text_Ch", "Text_En"}) {
        auto& t = Widgets::AddLabel(more, name, name[5] == 'C' ? "更多游戏" : "More Games",
                                    Theme::captionSize - 4, Theme::paper, {130, 34}, true);
        t.localPosition = {0, -66, 0};
    }
    Bind(more, [this] { OnMoreGameClick(); });
    moreGameBtn = &more;

    BuildContactPanel(root);
    saveNotice_.Build(root);
}

// Builds the contact dialog, hidden. Both languages are created for the ribbon and for each link;
// RefreshPanel() shows the set that fits.
void GameStart::BuildContactPanel(eng::FadeGroup& root) {
    auto d = Widgets::AddDialog(root, "contactPanel", {580, 640});
    auto& box = *d.box;
    auto& ribbon = Widgets::AddRibbon(box, {380, 84});
    ribbon.localPosition = {0, 320, 0};
    Widgets::AddLabel(ribbon, "Text_Ch", "联系我们", Theme::bodySize + 6, Theme::paper, {340, 84}, true);
    Widgets::AddLabel(ribbon, "Text_En", "Contact Us", Theme::bodySize + 6, Theme::paper, {340, 84}, true);

    // One row per link: node names and texts for both languages, the addresses of the two label
    // members to fill, and the method a tap calls.
    struct Link {
        const char* button;
        const char* cnName;
        const char* cn;
        const char* enName;
        const char* en;
        eng::Label** cnField;
        eng::Label** enField;
        void (GameStart::*handler)();
    };
    const Link links[] = {
        {"rulesBtn", "rulesTextCN", "用户协议", "rulesTextEN", "User Agreement", &rulesTextCN, &rulesTextEN,
         &GameStart::OnRulesBtnClick},
        {"policyBtn", "policyTextCN", "隐私政策", "policyTextEN", "Privacy Policy", &policyTextCN,
         &policyTextEN, &GameStart::OnPolicyBtnClick},
        {"feedbackBtn", "feedbackTextCN", "意见反馈", "feedbackTextEN", "Feedback", &feedbackTextCN,
         &feedbackTextEN, &GameStart::OnFeedbackBtnClick},
    };
    // The three links sit at y 110, -40 and -190.
    float y = 110;
    for (const Link& l : links) {
        auto& b = Widgets::AddTextButton(box, l.button, "", Theme::quietFace, {440, 100}, Theme::ink);
        b.localPosition = {0, y, 0};
        y -= 150;
        b.Find("Text")->SetActive(false);
        *l.cnField = &Widgets::AddLabel(b, l.cnName, l.cn, Theme::bodySize + 2, Theme::ink, {400, 90}, true);
        *l.enField = &Widgets::AddLabel(b, l.enName, l.en, Theme::bodySize + 2, Theme::ink, {400, 90}, true);
        // The method pointer is copied into the lambda because the table is local and is gone by
        // the time of a tap.
        Bind(b, [this, h = l.handler] { (this->*h)(); });
    }
    auto& close = Widgets::AddIconButton(box, "closeBtn", "Sprites/icon/close", 84);
    close.localPosition = {262, 292, 0};
    Bind(close, [this] { OnContactPanelCloseClick(); });

    contactPanel = d.root;
    contactPanel->SetActive(false);
}

// Sets the text of a label found by name or path below `owner`. A null owner or a label that is
// not found is skipped.
void GameStart::SetText(eng::Node* owner, const char* child, const std::string& text) {
    if (owner == nullptr) return;
    if (auto* label = owner->FindAs<eng::Label>(child)) label->text = text;
}

// ---- entry and exit -------------------------------------------------------

void GameStart::OnEnter() {
    Show();
    // Killed and cleared first, so that the old slide cannot move the button after its new start
    // position is set.
    if (edBtnTweener) {
        edBtnTweener->Kill();
        edBtnTweener = nullptr;
    }
    // Taken on the first entry, while the button still stands where BuildLayout() put it, at 236.
    // Further down it is moved to 640, so reading it on a later entry could give a place in
    // mid-slide. Zero stands for not yet read.
    if (edDesPos == 0) edDesPos = edBtn->localPosition.x;

    // Leftover exit slides would fight the entry ones for the same nodes.
    for (eng::Node* n : {static_cast<eng::Node*>(logo), unblockBtn, EscapeBtn, nPuzzleBtn, contactUsBtn,
                         static_cast<eng::Node*>(soundBtn), moreGameBtn, edBtn})
        eng::Tweens::KillTarget(*n);
    // This tween runs on a plain number and not on a node, so it is stopped through its own
    // handle.
    if (moreGameTweener_) moreGameTweener_->Kill();

    logo->localPosition = {0, 700, 0};
    eng::Tweens::LocalMoveY(*logo, 450, 0.4f)->SetEase(eng::Ease::OutSine);
    unblockBtn->localPosition = {-700, 172, 0};
    eng::Tweens::LocalMoveX(*unblockBtn, 0, 0.5f)->SetEase(eng::Ease::OutSine);
    EscapeBtn->localPosition = {700, 0, 0};
    eng::Tweens::LocalMoveX(*EscapeBtn, 0, 0.5f)->SetEase(eng::Ease::OutSine);
    nPuzzleBtn->localPosition = {-700, -172, 0};
    eng::Tweens::LocalMoveX(*nPuzzleBtn, 0, 0.5f)->SetEase(eng::Ease::OutSine);
    // Local to the bottom bar at -515, so -340 means -855 on the canvas, well below its lower edge
    // at -640.
    contactUsBtn->localPosition = {110, -340, 0};
    eng::Tweens::LocalMoveY(*contactUsBtn, 0, 0.5f)->SetEase(eng::Ease::OutSine);
    soundBtn->localPosition = {-110, -340, 0};
    eng::Tweens::LocalMoveY(*soundBtn, 0, 0.5f)->SetEase(eng::Ease::OutSine);
    moreGameBtn->localPosition = {640, 150, 0};
    // Beyond the right edge at 360, where the button waits out the delay of one second.
    edBtn->localPosition = {640, 300, 0};
    // The handle is cleared when the slide ends, so a set handle means that a slide is waiting or
    // running.
    edBtnTweener = eng::Tweens::LocalMoveX(*edBtn, edDesPos, 1.f)
                       ->SetDelay(1.f)
                       ->SetEase(eng::Ease::OutBounce)
                       ->OnComplete([this] { edBtnTweener = nullptr; });

    moreGameBtn->SetActive(AdBridge::IsSDKEnable());
    moreGameY = 100;
    // Moves x from 100 to -55 relative to the corner, that is from 460 on the canvas, outside it,
    // to 305. The callback also keeps the value in moreGameY.
    moreGameTweener_ = eng::Tweens::Float(100, -55, 1.f,
                                          [this](float v) {
                                              moreGameY = v;
                                              moreGameBtn->localPosition = {moreGameY, 125, 0};
                                          })
                           ->SetDelay(1.f)
                           ->SetEase(eng::Ease::OutBounce);
    RefreshPanel();
}

// The slides out are started after Hide() and nothing waits for them. If the menu is entered again
// before they end, OnEnter() stops them.
void GameStart::OnExit() {
    Hide();
    eng::Tweens::LocalMoveY(*logo, 600, 0.4f);
    eng::Tweens::LocalMoveX(*unblockBtn, -700, 0.4f);
    eng::Tweens::LocalMoveX(*EscapeBtn, 700, 0.4f);
    eng::Tweens::LocalMoveX(*nPuzzleBtn, -700, 0.4f);
    eng::Tweens::LocalMoveY(*contactUsBtn, -340, 0.2f);
    eng::Tweens::LocalMoveY(*soundBtn, -340, 0.2f);
}

// ---- refresh ---------------------------------------------------------------

void GameStart::RefreshPanel() {
    // Brings what the menu shows in line with the store and the language. It starts no slides, so
    // it can run again while the menu is up.
    auto& store = Prefs::Store();
    auto& root = RootCalls::Get();
    auto& gm = GameManager::Instance();
    const bool chinese = (root.language() == Language::Chinese);
    saveNotice_.ShowOnce(store.Problem(), chinese);

    int current = 1;
    // The first of the three daily slots that holds 1 picks the gift picture: with slot 1 at
    // another value and slot 2 at 1, gift_02 is shown. If none holds 1, the first picture stays.
    for (int i = 1; i <= 3; ++i)
        if (store.GetInt(PlayerPre::EveryDayKey(i), 0) == 1) {
            current = i;
            break;
        }

    logo->SetSprite(chinese ? logo_C : logo_E);

    std::string gift = "Sprites/icon/gift_0" + std::to_string(current);
    if (!eng::Sprites::Exists(gift)) gift = "Sprites/icon/gift_01";
    if (auto* image = edBtn->FindAs<eng::Sprite>("Image")) image->SetSprite(gift);

    // The nodes and their two texts are used unchecked, so their names must stay as the build
    // methods set them.
    for (eng::Node* owner : {edBtn, moreGameBtn, contactPanel->Find("BG/Ribbon")}) {
        owner->Find("Text_Ch")->SetActive(chinese);
        owner->Find("Text_En")->SetActive(!chinese);
    }
    for (eng::Label* cn : {rulesTextCN, policyTextCN, feedbackTextCN}) cn->SetActive(chinese);
    for (eng::Label* en : {rulesTextEN, policyTextEN, feedbackTextEN}) en->SetActive(!chinese);

    const auto& texts = SysLanManager::Instance();
    SetText(unblockBtn, "Text", texts.unblock);
    SetText(EscapeBtn, "Text", texts.escape);
    SetText(nPuzzleBtn, "Text", texts.nPuzzle);

    // Each mode counts what the player has done: stages won of all the mode's
    // stages, boards solved of the eight.
    for (int model : {Number(Mode::Unblock), Number(Mode::Escape)}) {
        // Must come before the count: passedStagesAmount() takes no mode, so it depends on what
        // was set last. After the loop Escape remains set, and the mode buttons choose their own
        // again when tapped.
        root.SetModelRecord(model);
        // Stages per tier times the number of tiers: 200 stages in each of 8 tiers would make
        // 1600.
        const int stages = gm.modelStageCount[ModeIndex(ModeOf(model))] * static_cast<int>(gm.stagesPassCounts.size());
        SetText(ModeOf(model) == Mode::Unblock ? unblockBtn : EscapeBtn, "num",
                std::to_string(gm.passedStagesAmount()) + "/" + std::to_string(stages));
    }
    // A level counts as solved once a best time above zero is stored. With levels 1 and 3 solved
    // the badge reads "2/8".
    int solved = 0;
    for (int level = 1; level <= 8; ++level)
        if (PlayerPre::GetBestTime(level, 0) > 0) ++solved;
    SetText(canvasGroup, "Mode/N-Puzzle/num", std::to_string(solved) + "/8");

    DailyReset();

    // A voice state of zero or less shows the switched-off picture.
    soundBtn->sprite = PlayerPre::GetVoiceState() <= 0 ? MenuSprites::musicOff : MenuSprites::musicOn;
    edBtn->SetActive(root.DailyChallenge());
}

// Makes the three daily slots open again when the stored day is not today. The day is read but not
// stored here, so the reset repeats at each refresh until everyDay holds today's date.
void GameStart::DailyReset() {
    auto& store = Prefs::Store();
    // The `today` hook, when set, replaces the clock's date.
    const std::string day = today ? today() : GameClock::Today();
    const std::string last = store.GetString(PlayerPre::everyDay, "");
    if (!last.empty() && last == day) return;
    for (int n = 1; n <= 3; ++n) {
        // The value 1 is what the gift choice in RefreshPanel() looks for.
        store.SetInt(PlayerPre::EveryDayKey(n), 1);
        store.SetString(PlayerPre::EdLevelKey(n), "");
    }
    store.SetString(PlayerPre::edNPuzzleGameSave, "");
    store.SetInt(PlayerPre::edNPuzzleLevel, 0);
}

// ---- buttons ---------------------------------------------------------------

void GameStart::OnFirstLineLifeClick() {
    ButtonSound();
    // The mode has to be set before the switch, because Unblock and Escape open the same selection
    // panel.
    GameManager::Instance().set_model(Mode::Unblock);
    RootCalls::Get().SetModelRecord(1);
    SwitchTo(UIPanelType::ModeNorSelect);
}

void GameStart::OnEscapeClick() {
    ButtonSound();
    GameManager::Instance().set_model(Mode::Escape);
    RootCalls::Get().SetModelRecord(2);
    SwitchTo(UIPanelType::ModeNorSelect);
}

void GameStart::OnMathPushPlateClick() {
    ButtonSound();
    // No model record is set here: the progress of this mode comes from best times, not from
    // passed stages.
    GameManager::Instance().set_model(Mode::Tiles);
    SwitchTo(UIPanelType::ModeMathSelect);
}

void GameStart::OnSettingClick() {
    ButtonSound();
    SwitchTo(UIPanelType::Setting);
}

void GameStart::OnRankClick() {
    ButtonSound();
    // Submitted before the board opens, so the player's latest result is on its way first.
    RootCalls::Get().SubmitLeaderboard();
    AdBridge::ShowLeaderboard();
}

void GameStart::OnEDBtnClick() {
    ButtonSound();
    // Pushed over the menu rather than switched to, unlike the mode and setting buttons.
    UIManager::Instance().PushPanel(UIPanelType::EveryDay);
}

// The sound is played in the branch that switches on, after SetVoice(true); switching off stays
// silent. The picture is set here directly, without a full refresh.
void GameStart::OnVoiceClick() {
    auto& root = RootCalls::Get();
    if (root.isVoice()) {
        root.SetVoice(false);
        soundBtn->sprite = MenuSprites::musicOff;
    } else {
        root.SetVoice(true);
        ButtonSound();
        soundBtn->sprite = MenuSprites::musicOn;
    }
}

void GameStart::OnContactUsClick() {
    contactPanel->SetActive(true);
    // The pop-in moves the box alone, after the dialog has been made active; without a box the
    // dialog just appears.
    if (eng::Node* box = contactPanel->Find("BG")) Widgets::PopIn(*box, 0.9f, 0.2f);
    ButtonSound();
}

void GameStart::OnContactPanelCloseClick() {
    contactPanel->SetActive(false);
    ButtonSound();
}

void GameStart::OnRulesBtnClick() {
    AdBridge::ShowUserAgreement();
    ButtonSound();
}

void GameStart::OnPolicyBtnClick() {
    AdBridge::ShowPrivacyPolicy();
    ButtonSound();
}

void GameStart::OnFeedbackBtnClick() {
    AdBridge::ShowFeedback();
    ButtonSound();
}

void GameStart::OnMoreGameClick() {
    MoreGame::MoreGameLink();
}

// Called by the invisible button on the logo, and plays no click sound.
void GameStart::OnAdLogSwitchClick() {
    ResetAD::AdLogSwitch();
}
