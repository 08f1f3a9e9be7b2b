#include "tools/levels/PackBuilder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/BlockTemplates.h"
#include "core/StageValidator.h"
#include "tools/levels/EscapeMode.h"
#include "tools/levels/LevelWriter.h"
#include "tools/levels/Parallel.h"
#include "tools/levels/StageCheck.h"
#include "tools/levels/TierBands.h"
#include "tools/levels/UnblockMode.h"

namespace levels {

namespace {

struct ClimbPlan {
    size_t runs;
    int iterations;
    int patience;
    int keepFloor;
};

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
    out.close();
    if (!out) {
        std::fprintf(stderr, "blockaway-levels: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

template <class Board>
void Report(int mode, const PickedTiers<Board>& picked, const TierPlan& plan) {
    const auto& tiers = picked.tiers;
    std::printf("mode %d: %zu candidates refused by the stage checks\n", mode, picked.refused);
    for (int t = 0; t < 8; ++t) {
        const auto& st = tiers[t].stages;
        if (st.empty()) {
            std::printf("mode %d tier %d: no stages\n", mode, t + 1);
            continue;
        }
        std::printf(
            "mode %d tier %d: %zu stages, band %d-%d (floor used %d), length min %d median %d max %d\n", mode,
            t + 1, st.size(), plan.bands[t].lo, plan.bands[t].hi, tiers[t].floor, st.front().length,
            st[st.size() / 2].length, st.back().length);
    }
}

}  // namespace

bool BuildPacks(const PackOptions& options) {
    const std::filesystem::path assets = options.assets;
    const std::filesystem::path out = assets / "LevelData";
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    bool ok = true;
    for (int model : options.modes) {
        auto started = std::chrono::steady_clock::now();
        auto templates = LoadBlockTemplates(assets / "BlockTemplates.json", model);
        if (!templates) {
            std::fprintf(stderr, "blockaway-levels: no block templates for mode %d\n", model);
            return false;
        }
        const uint64_t seed = MixSeed(options.seed, static_cast<uint64_t>(model));
        std::array<std::vector<Level>, 8> files;
        if (model == 1) {
            UnblockMode mode;
            TierPlan plan = UnblockPlan();
            auto pool = Climb(mode, {400, 2000, 400, 30}, seed, options.threads);
            auto verify = [&](const UnblockBoard& b, int length) {
                Rng rng(0);
                Level level = UnblockLevel(b, length, *templates, rng);
                return ValidateStage(level, 1, *templates).ok() && ReferenceLength(level, 1, {}) == length &&
                       GameSolverLength(level, 1) == length;
            };
            auto picked = PickTiers<UnblockMode>(mode, std::move(pool), plan, options.threads, verify);
            Report(model, picked, plan);
            const auto& tiers = picked.tiers;
            for (int t = 0; t < 8; ++t) {
                for (size_t s = 0; s < tiers[t].stages.size(); ++s) {
                    Rng rng(MixSeed(seed, 1000 * static_cast<uint64_t>(t) + s));
                    files[t].push_back(
                        UnblockLevel(tiers[t].stages[s].board, tiers[t].stages[s].length, *templates, rng));
                }
            }
        } else {
            EscapeMode mode(EscapeShapesFrom(*templates));
            TierPlan plan = EscapePlan();
            auto pool = Climb(mode, {140, 1000, 300, 60}, seed, options.threads);
            auto verify = [&](const EscapeBoard& b, int length) {
                Level level = EscapeLevel(b, length, mode.shapes());
                return ValidateStage(level, 2, *templates).ok() &&
                       ReferenceLength(level, 2, mode.shapes()) == length &&
                       GameSolverLength(level, 2) == length;
            };
            auto picked = PickTiers<EscapeMode>(mode, std::move(pool), plan, options.threads, verify);
            Report(model, picked, plan);
            for (int t = 0; t < 8; ++t)
                for (const auto& s : picked.tiers[t].stages)
                    files[t].push_back(EscapeLevel(s.board, s.length, mode.shapes()));
        }
        std::printf("mode %d generated in %.1f s\n", model,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        for (int t = 0; t < 8; ++t)
            ok = WriteFile(out / (std::to_string(model) + "-" + std::to_string(t + 1) + ".json"),
                           LevelFileText(files[t])) &&
                 ok;
    }
    return ok;
}

}  // namespace levels
