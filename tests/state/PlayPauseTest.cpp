// The pause owner: play runs only while no reason to stop it holds, and the
// game's "play runs now" leaves the key help card standing.

#include "state/PlayPause.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/base/Clock.h"

namespace {

using R = PauseReason;

// The rows' steps differ in order as well as in reasons, because the outcome depends on what is
// still held at the end.
TEST(PlayPause, TheClockRunsOnlyWhileNoReasonHolds) {
    struct Row {
        const char* label;
        std::function<void(PlayPause&)> steps;
        // Expected clock.timeScale after the steps. It also settles the second check: 0 means
        // paused() must be true, 1 means it must be false.
        float timeScale;
    };
    // Run and Reset clear different sets: Run lets go of Covered, HintSolving and TilesReady but
    // leaves KeyHelp, while Reset drops KeyHelp too. Holding KeyHelp and Covered therefore ends at
    // 0 after Run and at 1 after Reset.
    const std::vector<Row> rows = {
        {"nothing held", [](PlayPause&) {}, 1},
        {"a dialog", [](PlayPause& p) { p.Hold(R::Covered); }, 0},
        {"held twice, let go once: a reason is not a count",
         [](PlayPause& p) { p.Hold(R::Covered), p.Hold(R::Covered), p.Release(R::Covered); }, 1},
        {"the overlay goes, the dialog stays",
         [](PlayPause& p) { p.Hold(R::Covered), p.Hold(R::HintSolving), p.Release(R::HintSolving); }, 0},
        {"letting go of what was never held changes nothing", [](PlayPause& p) { p.Release(R::KeyHelp); }, 1},
        {"play runs: the panel's reasons go",
         [](PlayPause& p) { p.Hold(R::Covered), p.Hold(R::HintSolving), p.Hold(R::TilesReady), p.Run(); }, 1},
        {"play runs under the key help card: the card keeps it stopped",
         [](PlayPause& p) { p.Hold(R::KeyHelp), p.Hold(R::Covered), p.Run(); }, 0},
        {"the card closes over a dialog: still stopped",
         [](PlayPause& p) { p.Hold(R::Covered), p.Hold(R::KeyHelp), p.Release(R::KeyHelp); }, 0},
        {"a new scene", [](PlayPause& p) { p.Hold(R::KeyHelp), p.Hold(R::Covered), p.Reset(); }, 1},
    };
    for (const Row& row : rows) {
        // A new pair per row keeps a reason left held by one row from stopping the next.
        eng::Clock clock;
        PlayPause pause(clock);
        row.steps(pause);
        EXPECT_EQ(clock.timeScale, row.timeScale) << row.label;
        EXPECT_EQ(pause.paused(), row.timeScale == 0) << row.label;
    }
}

}  // namespace
