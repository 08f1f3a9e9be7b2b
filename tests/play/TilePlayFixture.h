#pragma once
// A number-tile game on a fresh store in memory: the game state set to mode 3
// at a chosen tier, a play area in board space (100 layout units per board
// unit, as in the in-game panel), the frame clock reset, and a tally of the
// feedback and panel requests. Touches go in as screen pixels, the way the
// touch dispatcher hands them over.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/NPuzzle.h"
#include "engine/base/CanvasFrame.h"
#include "engine/base/Clock.h"
#include "engine/base/Frame.h"
#include "engine/base/Node.h"
#include "engine/base/Physics2D.h"
#include "play/TilePlay.h"
#include "state/Feedback.h"
#include "state/GameManager.h"
#include "state/PlayPause.h"
#include "state/PlayerPre.h"
#include "state/Prefs.h"

class FeedbackTally : public Feedback {
public:
    void Vibrate(int amplitude) override { vibrations.push_back(amplitude); }
    void PlaySound(const std::string& soundName, bool force) override { sounds.push_back(soundName); }
    std::vector<int> vibrations;
    std::vector<std::string> sounds;
};

class TilePanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousStore_ = Prefs::SetStore(nullptr);
        eng::Frame::Reset();
        PlayPause::Main().Reset();
        eng::CanvasFrame::SetMain(eng::CanvasFrame::Fit({720, 1280}));
        gm().SetFeedback(&feedback);
        gm().set_model(3);
        gm().set_ed(false);
        gm().edM3V = true;
        Tier(2);
        area = std::make_unique<eng::Node>("PlayArea");
        area->localScale = eng::Vec3(100, 100, 1);
        NewController();
    }
    void TearDown() override {
        play.reset();
        area.reset();
        eng::Frame::Reset();
        PlayPause::Main().Reset();
        gm().SetFeedback(nullptr);
        Prefs::SetStore(std::move(previousStore_));
    }

    static GameManager& gm() { return GameManager::Instance(); }
    static eng::Preferences& store() { return Prefs::Store(); }
    static void Tier(int tier) {
        gm().set_level(tier);
        gm().set_stage(1);
    }

    // A controller as the panel makes it on entering, with its requests tallied.
    void NewController() {
        play.reset();
        play = std::make_unique<TilePlay>(*area);
        play->pushPanel.Subscribe([this](int t) { pushed.push_back(t); });
        play->timeOut.Subscribe([this] { ++timeOuts; });
        play->saveRestored.Subscribe([this] { ++restores; });
        play->adInter.Subscribe([this](const std::string& s) { ads.push_back(s); });
    }

    // Taps the tile standing on `c` (column, row) at the centre of its node.
    void Tap(Cell c) {
        NumberTile* tile = play->board->GetSliderByCoord(c);
        ASSERT_NE(tile, nullptr) << "no tile at " << c.x << "," << c.y;
        const eng::Vec3 world = tile->position();
        play->HandleTouchDown(eng::CanvasFrame::Main().LayoutToScreen({world.x, world.y}),
                              eng::Physics2D::OverlapPoint({world.x, world.y}, 1u << TilePlay::kTileLayer));
    }
    // Lets every slide arrive.
    static void Settle() { eng::Frame::Run(0.3f); }

    // The tile taps that solve the board, from the A* solver.
    std::vector<Cell> SolverTaps() const {
        const TileLayout& l = play->board->layout;
        std::vector<int> state;
        for (int n : l.cells) state.push_back(n - 1);  // the solver numbers from 0, the gap is -1
        npuzzle::NPuzzle solver(npuzzle::Node(state, l.size, l.size));
        auto path = solver.SolveWithAStar(1);
        std::vector<Cell> taps;
        if (!path) return taps;
        for (size_t k = 1; k < path->size(); ++k) {
            const auto& s = (*path)[k].state;
            for (int i = 0; i < static_cast<int>(s.size()); ++i)
                if (s[i] == -1) taps.emplace_back(i % l.size, i / l.size);
        }
        return taps;
    }

    FeedbackTally feedback;
    std::unique_ptr<eng::Node> area;
    std::unique_ptr<TilePlay> play;
    std::vector<int> pushed;
    std::vector<std::string> ads;
    int timeOuts = 0;
    int restores = 0;

private:
    std::unique_ptr<eng::Preferences> previousStore_;
};
