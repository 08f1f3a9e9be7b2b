// blockaway-dailyshots OUT_DIR: opens the daily-challenge panel over the start
// menu with 0, 1, 2 and 3 of today's challenges done, and after the ZUVEDA
// challenge ran out of time, then the reward of a won challenge, and writes a
// PNG of each in English and Chinese, so the look can be checked without a
// window.

#include <string>

#include "engine/base/Frame.h"
#include "state/GameClock.h"
#include "state/GameManager.h"
#include "state/StageWin.h"
#include "state/PlayerPre.h"
#include "state/Prefs.h"
#include "tools/shotkit/PanelShots.h"
#include "ui/EveryDay.h"
#include "ui/GameSprites.h"
#include "ui/MenuPanels.h"
#include "ui/RootCalls.h"
#include "ui/SelectPanels.h"
#include "ui/UIManager.h"

int main(int argc, char** argv) {
    PanelShots shots("dailyshots", argc, argv);
    if (!shots.ok()) return 1;
    MenuPanels::Register();
    SelectPanels::Register();
    EveryDayPanel::Register();
    GameSprites::Register();
    auto& store = Prefs::Store();
    auto& gm = GameManager::Instance();
    for (int n = 1; n <= 3; ++n) store.SetInt(PlayerPre::GuideKey(n), 1);
    // Today's challenges were started today, so the start menu keeps them.
    store.SetString(PlayerPre::everyDay, GameClock::Today());
    store.SetInt(PlayerPre::tipCount, 4);

    auto shot = [&](const std::string& name, float settle = 1.2f) { return shots.Shot(name, settle); };
    bool ok = true;
    auto& ui = UIManager::Instance();
    for (const char* lang : {"en", "zh"}) {
        const std::string l = lang;
        RootCalls::Get().SetSysLanguage(l == "zh" ? 1 : 0);
        for (int done = 0; done <= 3; ++done) {
            for (int n = 1; n <= 3; ++n) store.SetInt(PlayerPre::EveryDayKey(n), n <= done ? 0 : 1);
            ui.SwitchPanel(UIPanelType::GameStart);
            ui.PushPanel(UIPanelType::EveryDay);
            ok &= shot("daily-" + std::to_string(done) + "_" + l);
            ui.PopPanel();
        }
        // The ZUVEDA challenge ran out of time.
        for (int n = 1; n <= 3; ++n) store.SetInt(PlayerPre::EveryDayKey(n), n <= 2 ? 0 : 1);
        ui.SwitchPanel(UIPanelType::GameStart);
        gm.edM3V = false;
        ui.PushPanel(UIPanelType::EveryDay);
        ok &= shot("daily-timeout_" + l);
        ui.PopPanel();  // leaving puts the flag back
        // The reward of challenge 2, the hints added.
        gm.set_ed(true);
        gm.set_model(Mode::Escape);
        gm.rewardCount = 2;
        StageWin::SlidingDailyWon(gm);  // what the controller stores at the win
        ui.PushPanel(UIPanelType::EveryDayOver);
        ok &= shot("daily-reward_" + l, 2.f);
        eng::Frame::Run(1);  // it leaves for the start menu with the daily panel on top
        ok &= shot("daily-after-reward_" + l);
        gm.set_ed(false);
        store.SetInt(PlayerPre::tipCount, 4);
    }
    return ok ? 0 : 1;
}
