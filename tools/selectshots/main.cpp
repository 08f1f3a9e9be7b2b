// blockaway-selectshots OUT_DIR: opens the selection and result panels one
// after another in a headless screen over a player some way into the game,
// and writes a PNG of each in English and Chinese (tier list with a locked
// tier's message, stage grid, board list, stage result, number-tile result,
// stage gift, free-hint offer), so the look can be checked without a window.

#include <optional>
#include <string>

#include "core/StageValidator.h"
#include "engine/base/Frame.h"
#include "state/GameManager.h"
#include "state/StageWin.h"
#include "state/PlayerPre.h"
#include "state/Prefs.h"
#include "tools/shotkit/PanelShots.h"
#include "ui/GameSprites.h"
#include "ui/MenuPanels.h"
#include "ui/RootCalls.h"
#include "ui/SelectPanels.h"
#include "ui/UIManager.h"

namespace {

StageList Stages(int count) {
    Level level;
    level.bestStep = 12;
    return StageList(count, std::optional<Level>(level));
}

}  // namespace

int main(int argc, char** argv) {
    PanelShots shots("selectshots", argc, argv);
    if (!shots.ok()) return 1;
    MenuPanels::Register();
    SelectPanels::Register();
    GameSprites::Register();  // the hint bulb and the restart arrow
    auto& store = Prefs::Store();
    auto& gm = GameManager::Instance();
    gm.modelStageCount = {200, 50};
    // Tutorials seen; UNBLOCK tier 1 done, tier 2 half won, tier 3 begun.
    for (int n = 1; n <= 3; ++n) store.SetInt(PlayerPre::GuideKey(n), 1);
    for (int s = 1; s <= 200; ++s) PlayerPre::SetLvKey(1, 1, s, 3);
    for (int s = 1; s <= 104; ++s) PlayerPre::SetLvKey(1, 2, s, s % 7 == 0 ? 2 : s % 11 == 0 ? 1 : 3);
    PlayerPre::SetLvKey(1, 2, 105, 0);
    for (int s = 1; s <= 12; ++s) PlayerPre::SetLvKey(1, 3, s, s % 3 + 1);
    PlayerPre::SetLvKey(1, 3, 13, 0);
    PlayerPre::SetBestTime(1, 8.42f);
    PlayerPre::SetBestTime(2, 35.5f);
    PlayerPre::SetBestTime(3, 121.07f);
    store.SetInt(PlayerPre::tipCount, 3);
    constexpr int kMoves = 15;  // the moves of the won stages (best 12: two stars)

    // By default every entry animation has ended.
    auto shot = [&](const std::string& name, float settle = 2.5f) { return shots.Shot(name, settle); };
    bool ok = true;
    auto& ui = UIManager::Instance();
    for (const char* lang : {"en", "zh"}) {
        const std::string l = lang;
        RootCalls::Get().SetSysLanguage(l == "zh" ? 1 : 0);
        ui.SwitchPanel(UIPanelType::GameStart);
        gm.set_model(Mode::Unblock);
        gm.SetModelRecord(1);
        ui.SwitchPanel(UIPanelType::ModeNorSelect);
        ok &= shot("tiers_" + l);
        shots.Click("ModeNorSelect/Btns/Level4");  // locked: the message
        ok &= shot("tiers-locked_" + l);
        shots.Click("ModeNorSelect/tipPanel/BG/OK_Btn");
        gm.set_level(2);
        gm.set_levelDatas(Stages(200));
        ui.SwitchPanel(UIPanelType::Levels);
        ok &= shot("stages_" + l);
        gm.set_stage(40);
        PlayerPre::SetLvKey(1, 2, 40, 0);
        StageWin::SlidingWon(gm, kMoves);  // what the controller stores at the win
        // This shot is the result alone: the gift box a first win of a tenth
        // stage opens first is the next shot, so its hint is taken back.
        gm.set_tipCount(gm.lastWin.tipsBefore);
        ui.PushPanel(UIPanelType::GameOver);
        ok &= shot("result_" + l);
        ui.PopPanel();
        gm.set_stage(110);
        gm.rewardCount = 1;
        StageWin::SlidingWon(gm, kMoves);  // a first win of a tenth stage: the gift, then the result
        ui.PushPanel(UIPanelType::EveryDayOver);
        ok &= shot("gift_" + l, 2.f);  // open, the hint added; it leaves at 2.5 s
        eng::Frame::Run(1);
        ui.PopPanel();  // the stage result that followed it
        ui.PushPanel(UIPanelType::MovieFree);
        ok &= shot("freehint_" + l);
        ui.PopPanel();
        gm.set_model(Mode::Tiles);
        ui.SwitchPanel(UIPanelType::ModeMathSelect);
        ok &= shot("boards_" + l);
        gm.set_level(2);
        gm.model3CompleteTime = l == "en" ? 31.8f : 29.4f;
        StageWin::TilesWon(gm, gm.model3CompleteTime);
        ui.PushPanel(UIPanelType::Mode3Over);
        ok &= shot("tiles-result_" + l);
        ui.PopPanel();
    }
    return ok ? 0 : 1;
}
