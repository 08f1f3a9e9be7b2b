/*
 * Generates the level files of the requested modes, one mode after another. For each mode it loads
 * the templates, finds the lessons, and gathers a pool of candidate boards from seeded climbs and
 * from censuses of block sets, with the stored findings added for UNBLOCK. PickTiers then fills
 * eight tiers from the pool, calling back into a `verify` function that turns a board into a Level
 * and solves it again. The chosen boards become Level records and are written as one file per
 * tier. The random choices descend from options.seed mixed with the mode number.
 */
#include "tools/levels/PackBuilder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "core/BlockTemplates.h"
#include "core/Mode.h"
#include "core/StageValidator.h"
#include "tools/levels/BoardText.h"
#include "tools/levels/EscapeCensus.h"
#include "tools/levels/EscapeMode.h"
#include "tools/levels/Lessons.h"
#include "tools/levels/LevelWriter.h"
#include "tools/levels/Parallel.h"
#include "tools/levels/StageCheck.h"
#include "tools/levels/TierBands.h"
#include "tools/levels/UnblockCensus.h"
#include "tools/levels/UnblockMode.h"

namespace levels {

namespace {

// Filled by position in BuildPacks, as in {options.unblockRuns, 2000, 400, 30}, so reordering the
// fields would silently swap their values.
struct ClimbPlan {
    size_t runs;
    int iterations;
    int patience;
    int keepFloor;
};

// Run i gets a seed mixed from its own index, so asking for more runs leaves the seeds of the
// earlier ones unchanged. The results are joined in run order after the parallel part, so the pool
// itself needs no lock.
template <class Mode>
std::vector<Candidate<typename Mode::Board>> Climb(const Mode& mode, const ClimbPlan& plan, uint64_t seed,
                                                   int threads) {
    auto runs = ParallelMap(plan.runs, threads, [&](size_t i) {
        return ClimbRun(mode, MixSeed(seed, i), static_cast<uint32_t>(i), plan.iterations, plan.patience,
                        plan.keepFloor);
    });
    std::vector<Candidate<typename Mode::Board>> pool;
    for (auto& r : runs)
        for (auto& c : r) pool.push_back(std::move(c));
    std::printf("climbed %zu runs: %zu candidates\n", plan.runs, pool.size());
    std::fflush(stdout);
    return pool;
}

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closed before the test because buffered text may reach the disk only now; a full disk could
    // otherwise go unnoticed.
    out.close();
    if (!out) {
        std::fprintf(stderr, "blockaway-levels: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

// Minimum, median and maximum are read by position (front, middle, back), so they are right only
// while a tier's stages come in rising length. With four stages the median shown is the third.
template <class Board>
void Report(int mode, const PickedTiers<Board>& picked, const TierPlan& plan) {
    std::printf("mode %d: %zu candidates refused by the stage checks\n", mode, picked.refused);
    for (int t = 0; t < 8; ++t) {
        const auto& st = picked.tiers[t];
        if (st.empty()) {
            std::printf("mode %d tier %d: no stages\n", mode, t + 1);
            continue;
        }
        std::printf("mode %d tier %d: %zu of %zu stages, band %d-%d (floor used %d), optimum min %d median %d max %d\n",
                    mode, t + 1, st.size(), plan.perTier, plan.bands[t].lo, plan.bands[t].hi, picked.floors[t],
                    st.front().facts.length, st[st.size() / 2].facts.length, st.back().facts.length);
    }
    for (const auto& s : picked.tiers[0])
        if (!s.idea.empty())
            std::printf("  lesson: %s (%d moves, %d blocks, %d walls)\n", s.idea.c_str(), s.facts.length,
                        s.facts.blocks, s.facts.walls);
}

// The findings of the long search (HardSearch.h), "<length> <board text>" a line.
std::vector<Candidate<UnblockBoard>> ReadFindings(const std::filesystem::path& path) {
    // A missing file gives an empty list, shown as 0 findings, and the build goes on. Reading
    // stops at the first entry that does not parse as a number and a word; a board text that
    // UnblockFromText refuses is skipped. The length is taken from the file without solving the
    // board here.
    std::vector<Candidate<UnblockBoard>> out;
    std::ifstream in(path);
    int length = 0;
    std::string text;
    while (in >> length >> text)
        if (auto b = UnblockFromText(text))
            out.push_back({*b, length, b->Key(), static_cast<uint32_t>(1u << 30), static_cast<uint32_t>(out.size())});
    std::printf("read %zu findings of the long search from %s\n", out.size(), path.string().c_str());
    return out;
}

// The block sets the ESCAPE census counts: tight boards of single cells, tall
// and wide blocks with two or three free cells, at most two larger pieces;
// those with three free cells also with a wall on one of them (in the left
// half: the right half gives the mirror images).
struct CensusSet {
    // Block kinds other than kind 0, the escape block, with a kind repeated once per block.
    // `walls` holds either nothing or one placed wall.
    std::vector<int> kinds;
    std::vector<EscapePiece> walls;
};

// Walks over how many blocks of kinds 1 to 7 to use, with n[kind] as the current count. The
// `cells` table ties this to the order of the shapes: kinds 1 to 7 must cover 1, 2, 2, 3, 3, 3 and
// 3 cells. Two blocks of kind 4 and four of kind 2 cover 6 + 8 = 14 cells and get no wall. With
// one kind 2 exchanged for a kind 1 they cover 13, which adds kEscapeRows * (kEscapeCols / 2)
// walled sets when a wall kind exists.
std::vector<CensusSet> CensusSets(int wallKind) {
    std::vector<CensusSet> sets;
    const int cells[8] = {0, 1, 2, 2, 3, 3, 3, 3};
    std::array<int, 8> n{};
    auto rec = [&](auto&& self, int kind, int covered, int blocks, int large) -> void {
        if (kind == 8) {
            if (covered == 13 || covered == 14) {
                std::vector<int> set;
                for (int k = 1; k < 8; ++k) set.insert(set.end(), n[k], k);
                sets.push_back({set, {}});
                if (covered == 13 && wallKind >= 0)
                    for (int r = 0; r < kEscapeRows; ++r)
                        for (int c = 0; c < kEscapeCols / 2; ++c)
                            sets.push_back({set, {{wallKind, r * kEscapeCols + c}}});
            }
            return;
        }
        for (n[kind] = 0;; ++n[kind]) {
            const int c = covered + n[kind] * cells[kind], b = blocks + n[kind];
            const int l = large + (kind >= 4 ? n[kind] : 0);
            // Cells, blocks and large pieces can only grow with n[kind], so once a limit is passed
            // no higher count can fit, and the loop may end. The - 1 leaves a place for the escape
            // block.
            if (c > 14 || b > kEscapeMaxPieces - 1 || l > 2) break;
            self(self, kind + 1, c, b, l);
        }
        n[kind] = 0;
    };
    rec(rec, 1, 0, 0, 0);
    return sets;
}

}  // namespace

// Missing templates end the build at once, though files of modes already done stay written. A
// failed write is remembered in `ok` and the remaining files are still tried.
bool BuildPacks(const PackOptions& options) {
    const std::filesystem::path assets = options.assets;
    const std::filesystem::path out = assets / "LevelData";
    std::error_code ec;
    // With an error code this call reports failure without throwing; a directory that could not be
    // made shows up later, when WriteFile fails.
    std::filesystem::create_directories(out, ec);
    bool ok = true;
    for (int model : options.modes) {
        auto started = std::chrono::steady_clock::now();
        auto templates = LoadBlockTemplates(assets / "BlockTemplates.json", model);
        if (!templates) {
            std::fprintf(stderr, "blockaway-levels: no block templates for mode %d\n", model);
            return false;
        }
        // Mixed from the mode number, so a mode gets the same seed whether it is built alone or
        // with the other.
        const uint64_t seed = MixSeed(options.seed, static_cast<uint64_t>(model));
        std::array<std::vector<Level>, 8> files;
        if (ModeOf(model) == Mode::Unblock) {
            UnblockMode mode;
            TierPlan plan = UnblockPlan();
            auto lessons = UnblockLessons(seed, options.threads);
            auto pool = Climb(mode, {options.unblockRuns, 2000, 400, 30}, seed, options.threads);
            // The hard block sets the climbs met often hold further hard
            // clusters: the census of each gives them all.
            std::vector<UnblockBoard> hardSets;
            std::set<std::string> setKeys;
            // The length is tested before the key is stored. A set first met at 28 moves and later
            // at 33 is therefore still counted, and a second board of the same set is not.
            for (const auto& c : pool)
                if (c.length >= 30 && setKeys.insert(c.board.SetKey()).second) hardSets.push_back(c.board);
            auto counted = ParallelMap(hardSets.size(), options.threads,
                                       [&](size_t i) { return UnblockCensus(hardSets[i], 400000, 30); });
            std::vector<Candidate<UnblockBoard>> extra;
            for (const auto& s : counted) {
                if (s.length < 30) continue;
                extra.push_back({s.board, s.length, s.board.Key(), static_cast<uint32_t>(1u << 29),
                                 static_cast<uint32_t>(extra.size())});
                for (const auto& p : s.peaks)
                    extra.push_back({p.board, p.length, p.board.Key(), static_cast<uint32_t>(1u << 29),
                                     static_cast<uint32_t>(extra.size())});
            }
            std::printf("census of %zu hard block sets: %zu clusters of 30 moves or more\n", hardSets.size(),
                        extra.size());
            pool.insert(pool.end(), extra.begin(), extra.end());
            auto hard = ReadFindings(options.findings);
            // Put in front, so the pool runs findings, climbed boards, census clusters.
            pool.insert(pool.begin(), hard.begin(), hard.end());
            // A board passes only if the record keeps the stage rules and both solvers agree with
            // the claimed length. The rng is local because the template draw does not matter here,
            // and a shared one would tie the results to the order of the calls.
            auto verify = [&](const UnblockBoard& b, int length) {
                Rng rng(0);
                Level level = UnblockLevel(b, length, *templates, rng);
                return ValidateStage(level, 1, *templates).ok() && ReferenceLength(level, 1, {}) == length &&
                       GameSolverLength(level, 1) == length;
            };
            auto picked = PickTiers<UnblockMode>(mode, std::move(pool), plan, options.threads, verify, lessons);
            Report(model, picked, plan);
            for (int t = 0; t < 8; ++t)
                for (size_t s = 0; s < picked.tiers[t].size(); ++s) {
                    // Seeded by tier and place, so one stage's template draws do not shift those
                    // of the next. With t = 2 and s = 7 the number is 2007; the numbers stay
                    // distinct while a tier has at most 1000 stages.
                    Rng rng(MixSeed(seed, 1000 * static_cast<uint64_t>(t) + s));
                    const auto& st = picked.tiers[t][s];
                    files[t].push_back(UnblockLevel(st.board, st.facts.length, *templates, rng));
                }
        } else {
            EscapeOptions climbing;
            climbing.stateLimit = 25000;  // the census brings the tight, hard boards
            EscapeMode mode(EscapeShapesFrom(*templates), climbing);
            TierPlan plan = EscapePlan();
            auto lessons = EscapeLessons(mode.shapes(), seed, options.threads);
            // Counted hard boards first: the picker meets them before the climbed ones.
            int wallKind = -1;
            // The last fixed shape of one cell wins. With none, wallKind stays -1 and CensusSets
            // leaves out the walled sets.
            for (size_t k = 0; k < mode.shapes().size(); ++k)
                if (mode.shapes()[k].fixed && mode.shapes()[k].cells.size() == 1) wallKind = static_cast<int>(k);
            const auto sets = CensusSets(wallKind);
            auto counted = ParallelMap(sets.size(), options.threads, [&](size_t i) {
                return EscapeCensus(mode.shapes(), sets[i].kinds, 45, sets[i].walls);
            });
            std::vector<Candidate<EscapeBoard>> pool;
            for (size_t i = 0; i < counted.size(); ++i)
                for (auto& s : counted[i])
                    pool.push_back({s.board, s.length, mode.Key(s.board), static_cast<uint32_t>(1u << 30),
                                    static_cast<uint32_t>(pool.size())});
            std::printf("census of %zu block sets: %zu clusters of 45 moves or more\n", sets.size(), pool.size());
            auto climbed = Climb(mode, {options.escapeRuns, 600, 200, 60}, seed, options.threads);
            pool.insert(pool.end(), climbed.begin(), climbed.end());
            auto verify = [&](const EscapeBoard& b, int length) {
                Level level = EscapeLevel(b, length, mode.shapes());
                return ValidateStage(level, 2, *templates).ok() &&
                       ReferenceLength(level, 2, mode.shapes()) == length &&
                       GameSolverLength(level, 2) == length;
            };
            auto picked = PickTiers<EscapeMode>(mode, std::move(pool), plan, options.threads, verify, lessons);
            Report(model, picked, plan);
            for (int t = 0; t < 8; ++t)
                for (const auto& s : picked.tiers[t])
                    files[t].push_back(EscapeLevel(s.board, s.facts.length, mode.shapes()));
        }
        std::printf("mode %d generated in %.1f s\n", model,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        // WriteFile stands to the left of && so that an earlier failure does not skip the later
        // files. The names run from "1-1.json" to "2-8.json".
        for (int t = 0; t < 8; ++t)
            ok = WriteFile(out / (std::to_string(model) + "-" + std::to_string(t + 1) + ".json"),
                           LevelFileText(files[t])) &&
                 ok;
    }
    return ok;
}

}  // namespace levels
