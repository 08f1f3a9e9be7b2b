// blockaway-gameshots OUT_DIR: opens the in-game panel in a headless screen on
// a board of each mode and writes a PNG of each: UNBLOCK and ESCAPE in play
// with the guide's arrow and highlight (English and Chinese), a confirmation
// dialog, ZUVEDA's ready screen and a 4 x 4 game in play, and a daily
// ESCAPE puzzle and a daily ZUVEDA game (Chinese). The stages are
// the shipped tier 1 when its level file is there, else two built-in ones.

#include <chrono>
#include <thread>
#include <string>

#include "core/Mode.h"
#include "engine/base/CanvasFrame.h"
#include "engine/base/Frame.h"
#include "state/DealRandom.h"
#include "state/GameManager.h"
#include "state/StageWin.h"
#include "state/PlayerPre.h"
#include "state/Prefs.h"
#include "state/SysLanManager.h"
#include "tools/shotkit/PanelShots.h"
#include "ui/Game.h"
#include "ui/MenuPanels.h"
#include "ui/RootCalls.h"
#include "ui/SelectPanels.h"
#include "ui/UIManager.h"

namespace {

using BO = BlockOrientation;

SliderData Bar(int prefab, BO dir, Cell topLeft, int length) {
    return SliderData::Straight(prefab, dir, topLeft, length);
}
SliderData Piece(int prefab, std::vector<Cell> cells) {
    return SliderData::Over(prefab, BO::Horizontal, std::move(cells));
}

Level UnblockPuzzle() {
    Level l(
        {Bar(0, BO::Horizontal, {2, 1}, 2), Bar(1, BO::Vertical, {0, 0}, 2), Bar(7, BO::Vertical, {1, 3}, 3),
         Bar(2, BO::Horizontal, {0, 1}, 2), Bar(8, BO::Horizontal, {5, 0}, 3),
         Bar(3, BO::Vertical, {3, 0}, 2), Bar(4, BO::Vertical, {4, 4}, 2), Bar(9, BO::Vertical, {0, 5}, 3),
         Bar(6, BO::Horizontal, {3, 4}, 2)},
        {Bar(10, BO::None, {4, 2}, 1)});
    l.bestStep = 8;
    return l;
}

Level EscapePuzzle() {
    Level l({Piece(0, {{0, 1}, {0, 2}, {1, 1}, {1, 2}}), SliderData(-1, 2, 2, BO::Vertical, {{0, 0}, {1, 0}}),
             SliderData(-1, 2, 2, BO::Vertical, {{0, 3}, {1, 3}}), Piece(6, {{2, 0}, {3, 0}, {3, 1}}),
             Piece(3, {{2, 2}, {2, 3}}), Piece(1, {{3, 2}}), Piece(1, {{3, 3}}), Piece(1, {{4, 0}}),
             Piece(1, {{4, 3}})},
            {});
    l.bestStep = 12;
    return l;
}

// Tier 1 of the mode from its level file, or the built-in stage as stage 1.
void Select(int mode, int stage) {
    GameManager& gm = GameManager::Instance();
    gm.set_model(mode);
    gm.set_level(1);
    gm.set_stage(stage);
    gm.set_ed(false);
    if (gm.LoadLevelDatas(mode, 1) && static_cast<int>(gm.levelDatas().size()) >= stage) return;
    StageList list(static_cast<size_t>(stage));
    list[static_cast<size_t>(stage - 1)] = ModeOf(mode) == Mode::Unblock ? UnblockPuzzle() : EscapePuzzle();
    gm.set_levelDatas(std::move(list));
}

void UseLanguage(bool chinese) {
    RootCalls::Get().SetSysLanguage(chinese ? 1 : 0);
    if (chinese)
        SysLanManager::Instance().SetCH();
    else
        SysLanManager::Instance().SetEN();
}

}  // namespace

int main(int argc, char** argv) {
    PanelShots shots("gameshots", argc, argv);
    if (!shots.ok()) return 1;
    DealRandom::Seed(20261222u);  // the same tile deals on every run, so the pictures compare
    eng::CanvasFrame::SetMain(shots.screen().frame());
    MenuPanels::Register();
    RegisterGamePanel();
    SelectPanels::Register();  // the result panels over the game
    GameManager& gm = GameManager::Instance();
    gm.ReadSliderPrefabs();
    auto& store = Prefs::Store();
    store.SetInt(PlayerPre::tipCount, 7);
    store.SetInt(PlayerPre::Vibrate, 1);
    PlayerPre::SetVoiceState(1);
    PlayerPre::SetBestTime(2, 48.25f);
    // The tutorials are done and a daily challenge is open: the result panels show the daily button.
    for (int n = 1; n <= 3; ++n) store.SetInt(PlayerPre::GuideKey(n), 1);
    store.SetInt(PlayerPre::EveryDayKey(1), 1);

    auto shot = [&](const std::string& name, float settle) { return shots.Shot(name, settle); };
    auto& ui = UIManager::Instance();
    auto game = [&] { return dynamic_cast<Game*>(ui.TryGetPanel(UIPanelType::Game)); };
    bool ok = true;
    for (bool chinese : {false, true}) {
        const std::string lang = chinese ? "zh" : "en";
        UseLanguage(chinese);
        // Stage 1 of tier 1 is the guided tutorial; the arrow is caught mid-run.
        Select(1, 1);
        ui.PushPanel(UIPanelType::Game);
        ok &= shot("game-unblock-guide_" + lang, 1.1f);
        ui.PopPanel();
        Select(2, 1);
        ui.PushPanel(UIPanelType::Game);
        ok &= shot("game-escape-guide_" + lang, 1.1f);
        game()->OnRefreshBtnClick();
        ok &= shot("game-restart-dialog_" + lang, 0.3f);
        game()->OnCancelBtnClick();
        game()->mnPlay->history().Start(9);  // nine moves made: the count the result rates
        game()->mnUI->ShowMoves();
        StageWin::SlidingWon(gm, game()->mnPlay->moves());  // what the controller stores at the win
        ui.PushPanel(UIPanelType::GameOver);
        ok &= shot("game-result_" + lang, 2.5f);
        ui.PopPanel();
        ui.PopPanel();

        store.SetString(PlayerPre::NPuzzleGameSaveKey(2), "");
        gm.set_model(Mode::Tiles);
        gm.set_level(2);
        gm.set_stage(1);
        ui.PushPanel(UIPanelType::Game);
        ok &= shot("game-tiles-ready_" + lang, 0.3f);
        game()->OnStartBtnClick();
        ok &= shot("game-tiles-4x4_" + lang, 3.4f);
        PlayerPre::SetBestTime(2, 48.25f);
        gm.model3CompleteTime = 31.5f;  // a new best: the badge shows
        StageWin::TilesWon(gm, 31.5f);
        game()->m3UI->PlayTimeCount(31.5f);  // the HUD's clock stopped there
        ui.PushPanel(UIPanelType::Mode3Over);
        ok &= shot("game-tiles-result_" + lang, 2.5f);
        ui.PopPanel();
        ui.PopPanel();

        // The hint's walk-through on the smallest and the largest board, the
        // arrow caught mid-run. The answer comes from a worker thread: frames
        // of no time pass while it works, so the picture does not depend on
        // how busy the machine is.
        for (int level : {1, 8}) {
            gm.set_level(level);
            store.SetString(PlayerPre::NPuzzleGameSaveKey(level), "");
            ui.PushPanel(UIPanelType::Game);
            game()->OnStartBtnClick();
            eng::Frame::Run(0.5f);
            game()->OnHitBtnClick();
            for (int ms = 0; ms < 60000 && game()->m3play->hintSolving(); ++ms) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                eng::Frame::Step(0.f);
            }
            const int side = level + 2;
            ok &= shot("game-tiles-hint-" + std::to_string(side) + "x" + std::to_string(side) + "_" + lang, 1.0f);
            ui.PopPanel();
        }
        gm.set_level(2);
    }
    // The daily challenge: an ESCAPE puzzle and a ZUVEDA one against the clock.
    Select(2, 2);
    gm.set_ed(true);
    ui.PushPanel(UIPanelType::Game);
    ok &= shot("game-daily-escape_zh", 0.3f);
    ui.PopPanel();
    gm.set_model(Mode::Tiles);
    gm.set_level(3);
    ui.PushPanel(UIPanelType::Game);
    game()->OnStartBtnClick();
    ok &= shot("game-daily-tiles_zh", 1.0f);
    ui.PopPanel();
    return ok ? 0 : 1;
}
