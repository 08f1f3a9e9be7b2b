/*
 * Reads the written level files back and measures their stages anew, trusting neither the stored
 * bestStep nor the generator. For each mode, CheckMode loads the eight tiers, solves and measures
 * the stages in parallel, then goes through them in tier order to compare them with the band, with
 * their neighbours and with the clusters met so far. Problems go to one Failures object shared by
 * both modes, and a mode passes when it added none. A table and the record goals are printed along
 * the way.
 */
#include "tools/levels/PackCheck.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "core/BlockTemplates.h"
#include "core/Mode.h"
#include "core/StageValidator.h"
#include "tools/levels/EscapeMode.h"
#include "tools/levels/Parallel.h"
#include "tools/levels/StageCheck.h"
#include "tools/levels/StageFacts.h"
#include "tools/levels/TierBands.h"

namespace levels {

namespace {

constexpr size_t kLimit = 2000000;
// A stage may stand this many moves below its cluster's hardest position: with a hardest of 40, a
// stage of 38 passes and one of 37 fails.
constexpr int kNearHardest = 2;
// Counts for the whole run, both modes together, since they share one Failures object.
constexpr size_t kShownFailures = 40;

// Results for the stage at the same index in `stages`. The facts keep their defaults when no board
// can be read from the level.
struct Checked {
    int gameLength = -1;
    int referenceLength = -1;
    StageFacts facts;
};

// A file that cannot be opened gives an empty string here, with no error of its own.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives lowest/middle/highest, taking the upper middle of an even count: 3, 5, 8, 9 becomes
// "3/8/9". The argument is a copy, so sorting leaves the caller's list alone.
std::string Spread(std::vector<int> v) {
    if (v.empty()) return "-";
    std::sort(v.begin(), v.end());
    char text[48];
    std::snprintf(text, sizeof text, "%d/%d/%d", v.front(), v[v.size() / 2], v.back());
    return text;
}

// Holds no lock: CheckMode calls Add only outside its parallel part, and new calls must keep to
// that.
class Failures {
public:
    void Add(const std::string& where, const std::string& why) {
        // The counter rises even when nothing is printed, so the 41st failure is hidden but still
        // fails the check.
        if (count_++ < kShownFailures) std::printf("FAIL %s: %s\n", where.c_str(), why.c_str());
    }
    size_t count() const { return count_; }

private:
    size_t count_ = 0;
};

// Returns false early if a tier file cannot be read, which leaves the mode's remaining tiers
// unchecked. Other problems are collected and the check goes on.
bool CheckMode(int model, const std::filesystem::path& dir, const BlockTemplateSet& templates, int threads,
               Failures& fail) {
    const Mode mode = ModeOf(model);
    const bool unblock = mode == Mode::Unblock;
    const TierPlan plan = unblock ? UnblockPlan() : EscapePlan();
    const EscapeShapes shapes = mode == Mode::Escape ? EscapeShapesFrom(templates) : EscapeShapes{};
    struct Stage {
        int tier;
        size_t number;
        Level level;
    };
    // `fail` may already hold the other mode's failures, so this mode is judged by whether the
    // count has grown.
    const size_t before = fail.count();
    std::vector<Stage> stages;
    for (int tier = 1; tier <= 8; ++tier) {
        const std::string name = std::to_string(model) + "-" + std::to_string(tier) + ".json";
        std::optional<StageList> list = LoadStages(ReadText(dir / name), model, templates, name);
        if (!list) {
            fail.Add(name, "cannot be read");
            return false;
        }
        if (list->size() != plan.perTier)
            fail.Add(name, std::to_string(list->size()) + " stages, not " + std::to_string(plan.perTier));
        for (size_t s = 0; s < list->size(); ++s) {
            // The list keeps an empty slot for a broken stage, so `number` remains the place in
            // the file. If stage 1 is broken, stage 2 comes first in `byTier` but is not taken for
            // the tutorial.
            if (!(*list)[s])
                fail.Add(name + " stage " + std::to_string(s + 1), "breaks a stage rule");
            else
                stages.push_back({tier, s + 1, *(*list)[s]});
        }
    }
    // Only solves and measures; reporting waits for the loop below, so the messages come out in
    // stage order whatever the threads do.
    std::vector<Checked> checked = ParallelMap(stages.size(), threads, [&](size_t i) {
        const Level& level = stages[i].level;
        Checked c;
        c.gameLength = GameSolverLength(level, model);
        c.referenceLength = ReferenceLength(level, model, shapes);
        if (unblock) {
            if (auto b = UnblockBoardFrom(level)) c.facts = UnblockFacts(*b, kLimit);
        } else if (auto b = EscapeBoardFrom(level, shapes)) {
            c.facts = EscapeFacts(*b, shapes, kLimit);
        }
        return c;
    });

    std::map<std::string, std::string> clusters;  // cluster -> first stage
    // Holds indexes that are good for both `stages` and `checked`, in file order.
    std::array<std::vector<size_t>, 8> byTier;
    for (size_t i = 0; i < stages.size(); ++i) byTier[stages[i].tier - 1].push_back(i);
    size_t twins = 0, filler = 0, frozen = 0, idle = 0, repeats = 0;
    std::printf("\nmode %d (%s)\n", model, unblock ? "UNBLOCK" : "ESCAPE");
    std::printf("tier floor stages clusters optimum     blocks   walls(stages,max) away     must-move gap\n");
    for (int t = 0; t < 8; ++t) {
        std::vector<int> lengths, blocks, away, must;
        int walled = 0, mostWalls = 0, gap = 0;
        std::set<std::string> tierClusters;
        const Band band = plan.bands[t];
        for (size_t k = 0; k < byTier[t].size(); ++k) {
            const size_t i = byTier[t][k];
            const Stage& st = stages[i];
            const Checked& c = checked[i];
            const StageFacts& f = c.facts;
            const int best = st.level.bestStep;
            const std::string where = std::to_string(model) + "-" + std::to_string(st.tier) + " stage " +
                                      std::to_string(st.number) + " (bestStep " + std::to_string(best) + ")";
            if (c.gameLength != best) fail.Add(where, "the hint solver needs " + std::to_string(c.gameLength));
            if (c.referenceLength != best) fail.Add(where, "the optimum is " + std::to_string(c.referenceLength));
            // Placed after the two solver checks, so their failures are still reported. The rest
            // needs the facts, and a stage without them is left out of the spreads and cluster
            // counts.
            if (!f.ok) {
                fail.Add(where, "its cluster cannot be measured");
                continue;
            }
            if (best < band.lo || best > band.hi) fail.Add(where, "outside the band");
            if (t == 0 && st.number == 1 && best > plan.tutorialMaxLength) fail.Add(where, "tutorial too long");
            if (f.hardest - f.length > kNearHardest)
                fail.Add(where, "the cluster's hardest position needs " + std::to_string(f.hardest));
            if (f.filler) fail.Add(where, std::to_string(f.filler) + " filler blocks or walls");
            if (f.frozen) fail.Add(where, std::to_string(f.frozen) + " blocks never move");
            if (f.idleWalls) fail.Add(where, std::to_string(f.idleWalls) + " walls stop nothing");
            filler += f.filler, frozen += f.frozen, idle += f.idleWalls;
            // Equal difficulty is allowed; only a drop from the stage before fails.
            if (k > 0 && f.Difficulty() < checked[byTier[t][k - 1]].facts.Difficulty())
                fail.Add(where, "easier than the stage before");
            // The map spans the whole mode, so a cluster repeated in another tier is caught too.
            // emplace keeps the first stage, which the message then names.
            auto [it, fresh] = clusters.emplace(f.cluster, where);
            if (!fresh) {
                fail.Add(where, "the same cluster as " + it->second);
                ++repeats;
            }
            // Compares with the earlier stages of the same tier and counts pairs: three stages
            // that are all twins of one another add 3.
            for (size_t m = 0; m < k; ++m)
                if (OneBlockTwins(checked[byTier[t][m]].facts, f)) {
                    fail.Add(where, "one block from stage " + std::to_string(stages[byTier[t][m]].number));
                    ++twins;
                }
            tierClusters.insert(f.cluster);
            lengths.push_back(f.length);
            blocks.push_back(f.blocks);
            away.push_back(f.away);
            must.push_back(f.mustMove);
            walled += f.walls > 0;
            mostWalls = std::max(mostWalls, f.walls);
            gap = std::max(gap, f.hardest - f.length);
        }
        // The stages column counts every stage loaded for the tier, while the clusters and spreads
        // cover only the measured ones.
        std::printf("%4d %5d %6zu %8zu %-11s %-8s %3d,%-13d %-8s %-9s %d\n", t + 1, band.lo,
                    byTier[t].size(),
                    tierClusters.size(), Spread(lengths).c_str(), Spread(blocks).c_str(), walled, mostWalls,
                    Spread(away).c_str(), Spread(must).c_str(), gap);
    }
    // The record-hard end of tier 8.
    std::vector<int> top;
    for (size_t i : byTier[7]) top.push_back(checked[i].facts.length);
    std::sort(top.rbegin(), top.rend());
    const int hardest = top.empty() ? 0 : top.front();
    if (unblock) {
        const auto atFifty = std::count_if(top.begin(), top.end(), [](int v) { return v >= kUnblockRecordFloor; });
        // The record goals are only printed. Missing them adds no failure, so the check can pass
        // with "NOT reached" on screen.
        const bool reached = atFifty >= kUnblockRecordStages && hardest >= kUnblockRecordHardest;
        std::printf("tier 8: %ld stages of %d moves or more, hardest %d (goal: %ld, hardest %d: %s)\n",
                    static_cast<long>(atFifty), kUnblockRecordFloor, hardest, kUnblockRecordStages,
                    kUnblockRecordHardest, reached ? "reached" : "NOT reached");
    } else {
        std::printf("tier 8: hardest %d (goal %d: %s)\n", hardest, kEscapeRecordHardest,
                    hardest >= kEscapeRecordHardest ? "reached" : "NOT reached");
    }
    std::printf("mode %d: %zu stages, %zu distinct clusters, %zu repeated, %zu one-block twins, %zu filler, "
                "%zu idle walls, %zu blocks that never move\n",
                model, stages.size(), clusters.size(), repeats, twins, filler, idle, frozen);
    return fail.count() == before;
}

}  // namespace

// Without a template path, BlockTemplates.json is looked for in the parent of the level directory,
// which matches where BuildPacks reads it and writes the packs. Missing templates end the check at
// once, before the closing summary.
bool CheckPacks(const CheckOptions& options) {
    const std::filesystem::path dir = options.levelDir;
    const std::filesystem::path templatesPath =
        options.templates.empty() ? dir.parent_path() / "BlockTemplates.json" : std::filesystem::path(options.templates);
    Failures fail;
    bool ok = true;
    for (int model : {1, 2}) {
        auto templates = LoadBlockTemplates(templatesPath, model);
        if (!templates) {
            std::printf("FAIL: no block templates for mode %d in %s\n", model, templatesPath.string().c_str());
            return false;
        }
        // CheckMode stands first so that mode 2 is still checked after mode 1 has failed.
        ok = CheckMode(model, dir, *templates, options.threads, fail) && ok;
    }
    std::printf("\n%s: %zu failures\n", ok ? "level check passed" : "level check FAILED", fail.count());
    return ok;
}

}  // namespace levels
