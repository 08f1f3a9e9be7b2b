// blockaway-levels: writes the level packs of UNBLOCK and ESCAPE.
//
//   blockaway-levels [--seed N] [--threads N] [--assets DIR] [--mode 1|2] [--findings FILE]
//   blockaway-levels --check LEVELDIR [--templates FILE] [--threads N]
//   blockaway-levels --hard-search ROUNDS --out FILE [--seeds FILE]... [--threads N]
//   blockaway-levels --help | --version
//
// Reads DIR/BlockTemplates.json and the long search's findings (default
// tools/levels/data/unblock-hard.txt) and writes DIR/LevelData/1-1.json ..
// 1-8.json and 2-1.json .. 2-8.json (default DIR: assets). The same seed gives
// the same files byte for byte, whatever the thread count. Prints per tier the
// floor used and the minimum, median and maximum optimum.
//
// --check holds a folder of level files to the generator's rules and prints
// the figures of each tier (PackCheck.h); --hard-search runs the long search
// for the hardest UNBLOCK stages (HardSearch.h).

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "engine/base/CommandLine.h"
#include "tools/levels/HardSearch.h"
#include "tools/levels/PackCheck.h"
#include "tools/levels/PackBuilder.h"

namespace {

constexpr const char* kProgram = "blockaway-levels";
constexpr int kMaxThreads = 256;

const char* kUsage =
    "usage: blockaway-levels [--seed N] [--threads N] [--assets DIR] [--mode 1|2] [--findings FILE]\n"
    "       blockaway-levels --check LEVELDIR [--templates FILE] [--threads N]\n"
    "       blockaway-levels --hard-search ROUNDS --out FILE [--seeds FILE]... [--threads N]\n"
    "Generates the stage packs of UNBLOCK and ESCAPE: reads DIR/BlockTemplates.json and\n"
    "writes DIR/LevelData/<mode>-<tier>.json for tiers 1 to 8. The same seed gives the\n"
    "same files byte for byte, whatever the thread count.\n"
    "\n"
    "Options:\n"
    "  --seed N      the generator's seed, 0 to 18446744073709551615 (default: 20261222)\n"
    "  --threads N   worker threads, 1 to 256; 0 means one per core (default: 2)\n"
    "  --assets DIR  the game data folder to read and write (default: assets)\n"
    "  --mode 1|2    generate one mode only: 1 UNBLOCK, 2 ESCAPE (default: both)\n"
    "  --findings FILE  the long search's findings (default: tools/levels/data/unblock-hard.txt)\n"
    "  --check LEVELDIR  check the level files in LEVELDIR against every rule of the\n"
    "                generator and print the figures of each tier; exit 1 on a failure\n"
    "  --templates FILE  the block templates for --check (default: LEVELDIR/../BlockTemplates.json)\n"
    "  --hard-search ROUNDS  run the long search for the hardest UNBLOCK stages, ROUNDS rounds\n"
    "                of expanding the hardest block sets found\n"
    "  --seeds FILE  boards the long search starts from (may be given more than once)\n"
    "  --out FILE    where the long search writes its findings\n"
    "  --help        print this help and exit\n"
    "  --version     print the version and exit\n"
    "\n"
    "Exit status: 0 written (or checked), 1 generation or check failed, 2 the command line was\n"
    "not understood.\n";

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);  // progress lines show up as they come
    levels::PackOptions options;
    levels::HardSearchOptions hard;
    bool hardSearch = false;
    levels::CheckOptions check;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        // The value of a number flag, or a usage error naming the flag's range.
        auto number = [&](auto lo, auto hi) -> std::optional<decltype(lo)> {
            return eng::cli::ParseNumber<decltype(lo)>(value, lo, hi);
        };
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return eng::cli::kExitOk;
        }
        if (arg == "--version") {
            std::printf("%s\n", eng::cli::VersionLine(kProgram).c_str());
            return eng::cli::kExitOk;
        }
        static const std::set<std::string> kFlags{"--seed",   "--threads",     "--assets", "--mode",  "--findings",
                                                  "--check",  "--templates",   "--seeds",  "--out",   "--hard-search"};
        if (!kFlags.count(arg))
            return eng::cli::UsageError(kProgram, eng::cli::UnknownOption(arg));
        if (value == nullptr) return eng::cli::UsageError(kProgram, arg + " needs a value");
        ++i;
        if (arg == "--seed") {
            constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
            const auto seed = number(uint64_t{0}, kMax);
            if (!seed) return eng::cli::UsageError(kProgram, eng::cli::NumberWanted(arg, 0, kMax, value));
            options.seed = *seed;
        } else if (arg == "--threads") {
            const auto threads = number(0, kMaxThreads);
            if (!threads)
                return eng::cli::UsageError(kProgram, eng::cli::NumberWanted(arg, 0, kMaxThreads, value));
            options.threads = *threads;
        } else if (arg == "--mode") {
            const auto mode = number(1, 2);
            if (!mode) return eng::cli::UsageError(kProgram, eng::cli::NumberWanted(arg, 1, 2, value));
            options.modes = {*mode};
        } else if (arg == "--hard-search") {
            constexpr uint64_t kMaxRuns = 1000000;
            const auto runs = number(uint64_t{1}, kMaxRuns);
            if (!runs) return eng::cli::UsageError(kProgram, eng::cli::NumberWanted(arg, 1, kMaxRuns, value));
            hardSearch = true;
            hard.rounds = *runs;
        } else if (arg == "--findings") {
            options.findings = value;
        } else if (arg == "--check") {
            check.levelDir = value;
        } else if (arg == "--templates") {
            check.templates = value;
        } else if (arg == "--seeds") {
            hard.seeds.push_back(value);
        } else if (arg == "--out") {
            hard.out = value;
        } else {
            options.assets = value;
        }
    }
    if (hardSearch && hard.out.empty()) return eng::cli::UsageError(kProgram, "--hard-search needs --out FILE");
    if (options.threads <= 0)
        options.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (!check.levelDir.empty()) {
        check.threads = options.threads;
        return levels::CheckPacks(check) ? 0 : 1;
    }
    hard.threads = options.threads;
    auto start = std::chrono::steady_clock::now();
    bool ok = hardSearch ? levels::RunHardSearch(hard) : levels::BuildPacks(options);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("generated in %.1f s on %d threads\n", seconds, options.threads);
    return ok ? 0 : 1;
}
