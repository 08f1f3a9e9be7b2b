#pragma once
// The in-game panel on the real panel stack with the real controllers: a
// fresh store in memory after a first launch's keys, the shipped block
// templates, small stages of UNBLOCK and ESCAPE as the current tier, a
// 720 x 1280 screen (1 pixel = 1 layout unit), and stand-in panels for the
// panels the in-game panel opens (each notes its callbacks). Touches on the
// board go through eng::Input and the dispatcher, frame by frame.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/CanvasFrame.h"
#include "engine/base/Clock.h"
#include "engine/base/Keyboard.h"
#include "state/GameManager.h"
#include "state/PlayerPre.h"
#include "state/Prefs.h"
#include "state/SysLanManager.h"
#include "tests/play/FrameDriver.h"
#include "ui/Game.h"
#include "ui/PanelRegistry.h"
#include "ui/UIManager.h"

namespace gamefixture {

using BO = BlockOrientation;

inline SliderData Bar(int prefab, BO dir, Cell topLeft, int length) {
    return SliderData::Straight(prefab, dir, topLeft, length);
}

// UNBLOCK: the escape block on row 2 behind a vertical block; solved in 2.
inline Level UnblockStage() {
    Level l({Bar(0, BO::Horizontal, {2, 0}, 2), Bar(1, BO::Vertical, {1, 3}, 2),
             Bar(2, BO::Horizontal, {4, 0}, 2)},
            {Bar(10, BO::None, {5, 5}, 1)});
    l.bestStep = 2;
    return l;
}

// ESCAPE: the 2 x 2 escape block at the top, a 1 x 1 block under it.
inline Level EscapeStage() {
    Level l({SliderData(-1, 0, 4, BO::Horizontal, {{0, 1}, {0, 2}, {1, 1}, {1, 2}}),
             SliderData(-1, 1, 1, BO::Horizontal, {{2, 1}})},
            {});
    l.bestStep = 4;
    return l;
}

// A panel the in-game panel opens; it shows itself and notes its callbacks.
class StandIn : public BasePanel {
public:
    explicit StandIn(UIPanelType t) : BasePanel(t) {}
    void OnEnter() override { Show(), ++enters; }
    void OnExit() override { Hide(); }
    int enters = 0;
};

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        frames::Start();
        previousStore_ = Prefs::SetStore(nullptr);
        eng::CanvasFrame::SetMain(eng::CanvasFrame::Fit({720, 1280}));
        eng::Keyboard::Main().Reset();
        auto& store = Prefs::Store();
        store.SetInt(PlayerPre::tipCount, 10);
        store.SetInt(PlayerPre::voiceState, 1);
        store.SetInt(PlayerPre::Vibrate, 1);
        store.SetInt(PlayerPre::sysLan, 0);
        SysLanManager::Instance().SetEN();

        std::ifstream in(BLOCKAWAY_SOURCE_DIR "/assets/BlockTemplates.json");
        std::stringstream text;
        text << in.rdbuf();
        ASSERT_TRUE(gm().LoadTemplates(text.str()));
        gm().set_ed(false);
        gm().inGuide = false;
        gm().tragetPattern = false;

        UIManager::ResetForTests();
        PanelRegistry::ClearForTests();
        RegisterGamePanel();
        for (UIPanelType t : {UIPanelType::GameStart, UIPanelType::Pause, UIPanelType::GameOver,
                              UIPanelType::Mode3Over, UIPanelType::MovieFree, UIPanelType::Levels,
                              UIPanelType::ModeMathSelect, UIPanelType::EveryDay, UIPanelType::EveryDayOver})
            PanelRegistry::Register("UIPanel/" + std::string(UIPanelTypeName(t)),
                                    [t] { return std::make_unique<StandIn>(t); });
    }
    void TearDown() override {
        UIManager::ResetForTests();
        PanelRegistry::ClearForTests();
        frames::Start();
        gm().inGuide = false;
        Prefs::SetStore(std::move(previousStore_));
    }

    static GameManager& gm() { return GameManager::Instance(); }
    static eng::Preferences& store() { return Prefs::Store(); }
    static UIManager& ui() { return UIManager::Instance(); }

    // Selects a sliding stage whose record is `record` (stage `stage` of the tier).
    static void Select(int mode, Level record, int tier = 1, int stage = 2, bool daily = false) {
        gm().set_model(mode);
        gm().set_level(tier);
        gm().set_stage(stage);
        gm().set_ed(daily);
        StageList list(static_cast<size_t>(stage));
        list[static_cast<size_t>(stage - 1)] = std::move(record);
        gm().set_levelDatas(std::move(list));
    }
    static void SelectTiles(int tier, bool daily = false) {
        gm().set_model(3);
        gm().set_level(tier);
        gm().set_stage(1);
        gm().set_ed(daily);
    }

    // Opens the in-game panel from the stage list, as the game does.
    Game& Open() {
        ui().PushPanel(UIPanelType::Levels);
        ui().PushPanel(UIPanelType::Game);
        frames::Step();  // the dispatcher starts polling
        return *dynamic_cast<Game*>(ui().TryGetPanel(UIPanelType::Game));
    }
    static UIPanelType Top() { return ui().GetTopPanel()->GetUIPanelType(); }
    static float TimeScale() { return eng::Clock::Main().timeScale; }
    static bool Shown(const eng::FadeGroup* dialog) { return dialog->activeSelf && dialog->alpha > 0; }

    // Board touches: the centre of a cell of the sliding board, in screen pixels.
    eng::Vec2 CellCentre(Game& g, Cell c) {
        SliderBoard& b = *g.mnPlay->boardGO;
        const float s = b.gridSize;
        return g.mnPlay->camera().BoardToScreen(b.CellCorner(c) + eng::Vec2(s / 2, -s / 2));
    }
    void Drag(eng::Vec2 from, eng::Vec2 to, int steps = 4) { frames::Drag(from, to, steps); }
    void Tap(eng::Vec2 at) { frames::Tap(at); }

    static void Key(const std::string& name, bool ctrl = false) {
        auto& k = eng::Keyboard::Main();
        if (ctrl) k.Feed("Left Ctrl", true);
        k.Feed(name, true);
        k.Feed(name, false);
        if (ctrl) k.Feed("Left Ctrl", false);
    }

private:
    std::unique_ptr<eng::Preferences> previousStore_;
};

}  // namespace gamefixture
