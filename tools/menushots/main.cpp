// blockaway-menushots OUT_DIR: opens the menu panels one after another in a
// headless screen and writes a PNG of each (start menu in English and Chinese,
// the contact panel, settings and its language window, the pause and rating
// prompts), so the look can be checked without a window.

#include "state/PlayerPre.h"
#include "state/Prefs.h"
#include "tools/shotkit/PanelShots.h"
#include "ui/MenuPanels.h"
#include "ui/RootCalls.h"
#include "ui/UIManager.h"

int main(int argc, char** argv) {
    PanelShots shots("menushots", argc, argv);
    if (!shots.ok()) return 1;
    MenuPanels::Register();
    auto& store = Prefs::Store();
    // A player some way in: progress on every mode and the daily challenge open.
    for (int n = 1; n <= 3; ++n) store.SetInt(PlayerPre::GuideKey(n), 1);
    for (int s = 1; s <= 200; ++s) PlayerPre::SetLvKey(1, 1, s, 3);
    for (int s = 1; s <= 50; ++s) PlayerPre::SetLvKey(2, 1, s, 2), PlayerPre::SetLvKey(2, 2, s, 1);
    PlayerPre::SetBestTime(1, 21.5f);
    PlayerPre::SetVoiceState(1);

    constexpr float kSettle = 2.5f;  // every entry animation has ended
    bool ok = true;
    auto& ui = UIManager::Instance();
    ui.PushPanel(UIPanelType::GameStart);
    ok &= shots.Shot("start_en", kSettle);
    shots.Click("GameStart/BottomBar/contactUsBtn");
    ok &= shots.Shot("contact_en", kSettle);
    shots.Click("GameStart/contactPanel/BG/closeBtn");
    shots.Click("GameStart/settingBtn");
    ok &= shots.Shot("settings_en", kSettle);
    shots.Click("Setting/languageBtn");
    ok &= shots.Shot("language_en", kSettle);
    shots.Click("Setting/sysLanWin/BG/Toggle_1");
    ok &= shots.Shot("language_zh", kSettle);
    shots.Click("Setting/sysLanWin/BG/closeBtn");
    ok &= shots.Shot("settings_zh", kSettle);
    shots.Click("Setting/backBtn");
    ok &= shots.Shot("start_zh", kSettle);
    shots.Click("GameStart/BottomBar/contactUsBtn");
    ok &= shots.Shot("contact_zh", kSettle);
    shots.Click("GameStart/contactPanel/BG/closeBtn");
    ui.PushPanel(UIPanelType::Pause);
    ok &= shots.Shot("pause", kSettle);
    ui.PopPanel();
    ui.PushPanel(UIPanelType::Comment);
    ok &= shots.Shot("comment_zh", kSettle);
    ui.PopPanel();
    RootCalls::Get().SetSysLanguage(0);
    ui.PushPanel(UIPanelType::Comment);
    ok &= shots.Shot("comment_en", kSettle);
    return ok ? 0 : 1;
}
