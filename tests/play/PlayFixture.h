#pragma once
// A sliding stage in play for the controller and guide tests: a fresh store,
// the shipped block templates, a game state holding one stage, and a
// SlidingPlay at the canvas centre on a 720 x 1280 screen (1 pixel = 1
// layout unit). Touches go through eng::Input and the dispatcher, frame by
// frame, as in the game.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/CanvasFrame.h"
#include "play/SlidingPlay.h"
#include "state/GameManager.h"
#include "state/PlayPause.h"
#include "state/Prefs.h"
#include "tests/play/FrameDriver.h"

class TallyFeedback : public Feedback {
public:
    void Vibrate(int amplitude) override { vibrations.push_back(amplitude); }
    void PlaySound(const std::string& name, bool) override { sounds.push_back(name); }
    std::vector<int> vibrations;
    std::vector<std::string> sounds;
};

inline SliderData Piece(int prefabIndex, BlockOrientation dir, std::vector<Cell> cells) {
    return SliderData::Over(prefabIndex, dir, std::move(cells));
}
inline SliderData Bar(int prefabIndex, BlockOrientation dir, Cell topLeft, int length) {
    return SliderData::Straight(prefabIndex, dir, topLeft, length);
}

class PlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        frames::Start();
        previousStore_ = Prefs::SetStore(nullptr);
        std::ifstream in(BLOCKAWAY_SOURCE_DIR "/assets/BlockTemplates.json");
        std::stringstream text;
        text << in.rdbuf();
        ASSERT_TRUE(game.LoadTemplates(text.str()));
        game.SetFeedback(&feedback);
        eng::CanvasFrame::SetMain(eng::CanvasFrame::Fit({720, 1280}));
    }
    void TearDown() override {
        play.reset();
        eng::Frame::Reset();
        PlayPause::Main().Reset();
        eng::Input::Main().Reset();
        game.SetFeedback(nullptr);
        Prefs::SetStore(std::move(previousStore_));
    }

    // Starts `stage` of `mode` with the given record as its stage.
    void Start(int mode, Level record, int tier = 1, int stage = 1, bool daily = false) {
        game.set_model(mode);
        game.set_level(tier);
        game.set_stage(stage);
        game.set_ed(daily);
        StageList list(static_cast<size_t>(stage));
        list[static_cast<size_t>(stage - 1)] = std::move(record);
        game.set_levelDatas(std::move(list));
        play = std::make_unique<SlidingPlay>(game);
        play->showPanel = [this](int panel) { panels.push_back(panel); };
        play->sliderEvent.Subscribe([this](int n) { moves += n; });
        play->StartPlay();
        frames::Step();  // the dispatcher starts polling
    }

    SliderBoard& board() { return *play->boardGO; }
    DirSlider& block(int index) { return *board().sliders.at(static_cast<size_t>(index)); }
    Cell at(int index) { return board().TopLeftOf(block(index)); }
    int undoCount() { return play->history().Undoable(); }

    // Screen pixels of a board-space point, and of a cell's centre.
    eng::Vec2 Screen(eng::Vec2 boardPoint) { return play->camera().BoardToScreen(boardPoint); }
    eng::Vec2 CellCentre(Cell c) {
        const float g = board().gridSize;
        return Screen(board().CellCorner(c) + eng::Vec2(g / 2, -g / 2));
    }
    // Board units to screen pixels along a direction.
    eng::Vec2 Shift(eng::Vec2 from, eng::Vec2 boardDelta) { return from + boardDelta * 100.f; }

    void Drag(eng::Vec2 from, eng::Vec2 to, int steps = 4) { frames::Drag(from, to, steps); }
    void Tap(eng::Vec2 at) { frames::Tap(at); }

    GameManager game;
    TallyFeedback feedback;
    std::unique_ptr<SlidingPlay> play;
    std::vector<int> panels;
    int moves = 0;

private:
    std::unique_ptr<eng::Preferences> previousStore_;
};
