// The hint solvers on the stages of the shipped level packs
// (assets/LevelData/<mode>-<tier>.json): every stage is built by its board,
// solved, and the steps are played on the board to a win in exactly that many
// moves; a sample of stages is also checked against the plain oracle.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "FakePlayContext.h"
#include "core/BlockTemplates.h"
#include "core/HuarongRoad.h"
#include "core/M1Board.h"
#include "core/M2Board.h"
#include "core/Mode.h"
#include "core/SlidingHints.h"
#include "core/StageValidator.h"
#include "core/UnBlockHR.h"
#include "engine/base/Frame.h"
#include "tests/core/OracleSolvers.h"

namespace {

namespace fs = std::filesystem;

// Returns the files in tier order and passes over missing tiers, so the list can be empty.
std::vector<fs::path> PackFiles(int mode) {
    std::vector<fs::path> files;
    const fs::path dir = fs::path(BLOCKAWAY_SOURCE_DIR) / "assets" / "LevelData";
    for (int tier = 1; tier <= 8; ++tier) {
        const fs::path p = dir / (std::to_string(mode) + "-" + std::to_string(tier) + ".json");
        if (fs::exists(p)) files.push_back(p);
    }
    return files;
}

// Plays the steps through the board's own guided moves; true when the last wins.
template <class BoardT>
bool PlaysToAWin(BoardT& b, const std::vector<HintStep>& steps) {
    bool won = false;
    b.exitStartedEvent.Subscribe([&] { won = true; });
    for (const HintStep& st : steps) {
        // A win with steps still to play fails the stage, since the solution must be no longer
        // than needed.
        if (won) return false;
        DirSlider* s = b.SliderAt(st.x);
        if (!s) return false;
        // A step holds the block's index in x and its target row and column in y and z. The first
        // board takes that target cell directly. The other takes a displacement with y pointing
        // up, so going from row 1 to row 2 is y = -1.
        if constexpr (std::is_same_v<BoardT, M1Board>) {
            b.GuideAdjust(*s, Cell(st.y, st.z));
        } else {
            const Cell from = b.TopLeftOf(*s);
            if (!b.MoveSlider(*s, eng::Vec2(float(st.z - from.y), float(from.x - st.y)))) return false;
        }
        eng::Frame::Run(0.5f, 0.1f);  // coarse frames: thousands of stages to play
    }
    // Leaves time for the last move to finish and raise the exit event.
    eng::Frame::Run(1.f, 0.1f);
    return won;
}

// The solvers come as factories because each stage needs a new one; the oracle keeps its visited
// keys from scan to scan.
template <class BoardT, class Fast, class Plain>
void CheckPacks(int mode, Fast makeFast, Plain makePlain) {
    const std::vector<fs::path> files = PackFiles(mode);
    if (files.empty()) GTEST_SKIP() << "no level packs of mode " << mode << " are shipped yet";
    const std::optional<BlockTemplateSet> templates = LoadBlockTemplates(
        fs::path(BLOCKAWAY_SOURCE_DIR) / "assets" / std::string(kBlockTemplatesAsset), mode);
    ASSERT_TRUE(templates);
    // The tail is the part of the map text behind the cells: the oracles read the horizontal
    // blocks' letters there for one mode and the groups of like blocks for the other.
    const SlidingHints::Tail tail =
        ModeOf(mode) == Mode::Unblock ? SlidingHints::Tail::Unblock : SlidingHints::Tail::Escape;
    for (const fs::path& file : files) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const std::optional<StageList> stages = LoadStages(text.str(), mode, *templates, file.string());
        ASSERT_TRUE(stages) << file;
        for (size_t n = 0; n < stages->size(); ++n) {
            const std::string where = file.filename().string() + " stage " + std::to_string(n + 1);
            ASSERT_TRUE((*stages)[n]) << where << " breaks the stage rules";
            // Each stage starts from a reset clock, before its board exists.
            eng::Frame::Reset();
            FakePlayContext context(mode, *(*stages)[n]);
            BoardT b;
            b.SetPlayContext(&context);
            if constexpr (std::is_same_v<BoardT, M1Board>)
                b.SetBoardSize({6, 6}, 0.7f, 0.f, {0, 0});
            else
                b.SetBoardSize(1.f, {5, 4}, 0.7f, 0.f, {0, 0});
            SliderBoard::SolverInput input = b.SolverBlocks();
            const std::string map = SlidingHints::ToMap(input.blocks, b.size.x, b.size.y, tail);
            auto fast = makeFast();
            ASSERT_TRUE(fast.Scan(map)) << where << " has no solution";
            const std::vector<HintStep> steps = b.Solver();
            // The path includes the start position, so it has one entry more than there are steps.
            EXPECT_EQ(steps.size() + 1, fast.GetBestStepPrecess().size()) << where;
            // Takes stages 1, 26, 51 and so on, and leaves out large searches, because the
            // oracle's string sets are slow. The whole paths are compared, not just their lengths,
            // so both solvers must also settle ties alike.
            if (n % 25 == 0 && fast.NodeCount() <= 20000) {
                auto plain = makePlain();
                ASSERT_TRUE(plain.Scan(map)) << where;
                EXPECT_EQ(plain.GetBestStepPrecess(), fast.GetBestStepPrecess()) << where;
            }
            EXPECT_TRUE(PlaysToAWin(b, steps)) << where;
        }
    }
    // The last board is already destroyed here, and the next test finds a reset clock.
    eng::Frame::Reset();
}

}  // namespace

TEST(ShippedPacksHint, UnblockStagesSolveAndTheStepsWin) {
    CheckPacks<M1Board>(
        1, [] { return UnBlockHR(); }, [] { return oracle::UnBlockHR(); });
}

TEST(ShippedPacksHint, EscapeStagesSolveAndTheStepsWin) {
    CheckPacks<M2Board>(
        2, [] { return HuarongRoad(true); }, [] { return oracle::HuarongRoad(true); });
}
