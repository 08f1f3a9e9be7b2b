// Every shipped level file: 200 UNBLOCK or 50 ESCAPE stages per tier, each one
// valid for the boards, solved by the game's own hint solver in exactly
// `bestStep` moves (and by the generator's independent search), inside its
// tier's band, never easier than the stage before it, no board twice in a
// mode, and from tier 3 on no block that could go without shortening it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "core/BlockTemplates.h"
#include "core/StageValidator.h"
#include "tools/levels/EscapeMode.h"
#include "tools/levels/Parallel.h"
#include "tools/levels/StageCheck.h"
#include "tools/levels/TierBands.h"
#include "tools/levels/UnblockMode.h"

using namespace levels;

namespace {

const std::filesystem::path kAssets = std::filesystem::path(BLOCKAWAY_SOURCE_DIR) / "assets";

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Facts {
    int gameLength = -1;
    int referenceLength = -1;
    bool filler = false;  // a block could go without shortening the stage
    std::string key;      // the board, for duplicates (an ESCAPE mirror counts as the same)
};

class ShippedLevels : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(ShippedLevels, EveryStageIsValidSolvedInBandAndOrdered) {
    const int model = GetParam();
    auto templates = LoadBlockTemplates(kAssets / "BlockTemplates.json", model);
    ASSERT_TRUE(templates);
    const TierPlan plan = model == 1 ? UnblockPlan() : EscapePlan();
    const EscapeShapes shapes = model == 2 ? EscapeShapesFrom(*templates) : EscapeShapes{};

    struct Stage {
        int tier;
        size_t number;  // 1-based
        Level level;
    };
    std::vector<Stage> stages;
    for (int tier = 1; tier <= 8; ++tier) {
        std::string name = std::to_string(model) + "-" + std::to_string(tier) + ".json";
        std::optional<StageList> list =
            LoadStages(ReadText(kAssets / "LevelData" / name), model, *templates, name);
        ASSERT_TRUE(list) << name;
        ASSERT_EQ(list->size(), plan.perTier) << name;
        for (size_t s = 0; s < list->size(); ++s) {
            ASSERT_TRUE((*list)[s]) << name << " stage " << s + 1 << " breaks a stage rule";
            stages.push_back({tier, s + 1, *(*list)[s]});
        }
    }

    const int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    std::vector<Facts> facts = ParallelMap(stages.size(), threads, [&](size_t i) {
        const Stage& st = stages[i];
        Facts f;
        f.gameLength = GameSolverLength(st.level, model);
        f.referenceLength = ReferenceLength(st.level, model, shapes);
        if (model == 1) {
            if (auto b = UnblockBoardFrom(st.level)) {
                f.key = b->Key();
                if (st.tier >= 3) f.filler = !HasNoFiller(UnblockMode{}, *b, st.level.bestStep);
            }
        } else if (auto b = EscapeBoardFrom(st.level, shapes)) {
            f.key = b->Key(shapes);
            if (st.tier >= 3) f.filler = !HasNoFiller(EscapeMode{shapes}, *b, st.level.bestStep);
        }
        return f;
    });

    std::set<std::string> boards;
    for (size_t i = 0; i < stages.size(); ++i) {
        const Stage& st = stages[i];
        const Facts& f = facts[i];
        const Band band = plan.bands[st.tier - 1];
        const int best = st.level.bestStep;
        SCOPED_TRACE("mode " + std::to_string(model) + " tier " + std::to_string(st.tier) + " stage " +
                     std::to_string(st.number) + " bestStep " + std::to_string(best));
        EXPECT_EQ(f.gameLength, best) << "the hint solver's solution length";
        EXPECT_EQ(f.referenceLength, best) << "the generator's optimal length";
        EXPECT_GE(best, MinimumLength(model, st.tier));
        EXPECT_LE(best, band.hi);
        if (st.number > 1) {
            EXPECT_GE(best, stages[i - 1].level.bestStep) << "easier than the stage before";
        } else if (st.tier == 1) {
            EXPECT_GE(best, plan.tutorial.lo) << "tutorial";
            EXPECT_LE(best, plan.tutorial.hi) << "tutorial";
        }
        EXPECT_FALSE(f.filler) << "a block can be removed without shortening the stage";
        EXPECT_FALSE(f.key.empty());
        EXPECT_TRUE(boards.insert(f.key).second) << "the same board as an earlier stage";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ShippedLevels, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "Unblock" : "Escape"; });
