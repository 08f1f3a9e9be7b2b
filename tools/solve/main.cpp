// blockaway-solve: the game's solvers on level records.
//
//   blockaway-solve --mode 1|2 FILE [--stage N] [--solver hint|state] [--assets DIR]
//   blockaway-solve --mode 1|2 --map STRING [--solver hint|state]
//   blockaway-solve --mode 3 --tiles "N N ... 0" [--solver hint|astar] [--data-dir DIR]
//   blockaway-solve --help | --version
//
// FILE is a level file ({"Items": [...]}) or a single Level object. Each stage
// is built through the mode's real board and solved with its Solver(); one
// JSON line per stage:
//   {"mode":M,"stage":N,"solved":true,"moves":K,"steps":[[x,y,z],...],"ms":T}
// (--map: "map" in place of "stage"; --solver state: the rush-hour state
// solver's MoveCount, with "solver":"state" and no steps).
// --tiles: a number-tile board row by row, 0 for the gap, the size from the
// count; one line {"mode":3,"size":N,"solved":B,"moves":K,"optimal":B,
// "steps":[tiles to move in order],"ms":T}.
// Exit status: 0 every stage solved, 3 some stage has no solution, 2 bad input
// (unreadable file, a stage that breaks the stage rules, bad flags), with the
// reason on stderr.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "core/BlockTemplates.h"
#include "core/FifteenPatternTables.h"
#include "core/Mode.h"
#include "core/StageValidator.h"
#include "engine/base/Assets.h"
#include "engine/base/CommandLine.h"
#include "tools/solve/StageSolve.h"
#include "tools/solve/TileCommand.h"

namespace {

// SolveTilesCommand returns its own 0 or 3, which main passes straight on, so those two values
// have to stay in step with these.
constexpr int kSolved = 0, kBadInput = 2, kUnsolved = 3;

constexpr const char* kProgram = "blockaway-solve";

// Printed on stdout by --help. The flags it lists are matched by hand in main, so a new flag needs
// a branch there as well as a line here.
const char* kUsage =
    "usage: blockaway-solve --mode 1|2 FILE [--stage N] [--solver hint|state] [--assets DIR]\n"
    "       blockaway-solve --mode 1|2 --map STRING [--solver hint|state]\n"
    "       blockaway-solve --mode 3 --tiles \"N N ... 0\" [--solver hint|astar] [--data-dir DIR]\n"
    "Solves stages of Blockaway with the game's own solvers, through the mode's real\n"
    "board, and prints one JSON line per stage:\n"
    "  {\"mode\":M,\"stage\":N,\"solved\":true,\"moves\":K,\"steps\":[[x,y,z],...],\"ms\":T}\n"
    "\n"
    "Options:\n"
    "  --mode 1|2|3          the mode: 1 UNBLOCK, 2 ESCAPE, 3 ZUVEDA (number tiles)\n"
    "  FILE                  a level file ({\"Items\": [...]}) or a single level object\n"
    "  --stage N             solve only stage N of FILE (default: every stage)\n"
    "  --map STRING          solve one board given as a map string instead of a FILE\n"
    "  --solver hint|state   the in-game hint solver (default) or, for mode 1, the\n"
    "                        state-space solver (its move count only)\n"
    "  --tiles \"N N ... 0\"   mode 3: the board row by row, 0 the gap (3 x 3 to 10 x 10);\n"
    "                        one line {\"mode\":3,\"size\",\"solved\",\"moves\",\"optimal\",\n"
    "                        \"steps\" (the tiles to move, in order),\"ms\"}\n"
    "  --solver astar        mode 3: the A* solver in place of the hint solver\n"
    "  --data-dir DIR        mode 3: where the 4 x 4 tables are cached (else built)\n"
    "  --help                print this help and exit\n"
    "  --version             print the version and exit\n"
    "\n"
    "Development:\n"
    "  --assets DIR          the game data folder holding BlockTemplates.json\n"
    "                        (default: found beside the program)\n"
    "\n"
    "Exit status: 0 every stage solved, 3 some stage has no solution, 2 bad input\n"
    "(a bad command line, an unreadable file, a stage that breaks the stage rules).\n";

// A command line that was not understood.
int Usage(const std::string& why) {
    return eng::cli::UsageError(kProgram, why);
}

// Input that was understood but cannot be solved as given (a file, a map).
int BadInput(const std::string& why) {
    // The reason goes to stderr, so the JSON lines on stdout stay free of it.
    std::fprintf(stderr, "%s: %s\n", kProgram, why.c_str());
    return kBadInput;
}

// Writes one outcome as a single line. ordered_json keeps the keys in the order they are added
// here, where plain json would sort them by name. Callers deal with out.error first, because the
// line has no field for it.
void Print(int mode, const nlohmann::ordered_json& where, const SolveOutcome& out, SolverKind kind) {
    nlohmann::ordered_json line;
    line["mode"] = mode;
    // The type of the value picks its key: main passes the map text for --map, giving "map", and
    // an int for a stage of a file, giving "stage".
    line[where.is_string() ? "map" : "stage"] = where;
    if (kind == SolverKind::State) line["solver"] = "state";
    line["solved"] = out.solved;
    line["moves"] = out.moves;
    // A hint line has "steps" even when the list is empty, so a reader can rely on the key unless
    // "solver" is "state".
    if (kind == SolverKind::Hint) {
        nlohmann::ordered_json steps = nlohmann::ordered_json::array();
        for (const HintStep& s : out.steps) steps.push_back({s.x, s.y, s.z});
        line["steps"] = steps;
    }
    // Keeps three decimals: 12.34567 becomes 12345.67, rounds to 12346 and is written as 12.346.
    line["ms"] = std::round(out.ms * 1000.0) / 1000.0;
    std::printf("%s\n", line.dump().c_str());
}

// The file's text as a level file: a single Level object is wrapped in "Items".
std::optional<std::string> LevelFileText(const std::string& path, std::string& why) {
    // Binary mode hands over the bytes unchanged, without the line-end translation some platforms
    // do in text mode.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot read " + path;
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    // With exceptions turned off, bad JSON gives a discarded value instead of a throw. is_object()
    // is false for that value, so the text is returned as it was read.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    // A lone level is known by having "sliders" but no "Items". {"sliders":[...]} becomes
    // {"Items":[{"sliders":[...]}]}, a list whose only stage is number 1.
    if (doc.is_object() && !doc.contains("Items") && doc.contains("sliders"))
        return nlohmann::json{{"Items", nlohmann::json::array({doc})}}.dump();
    return text;  // the stage reader reports anything else
}

}  // namespace

int main(int argc, char** argv) {
    // 0 stands for no --mode given; the range asked for below starts at 1.
    int mode = 0;
    std::optional<int> stage;  // none: every stage
    std::string file, map, assets, tiles, dataDir;
    // The flags record that an option was given even if its value is an empty string, which the
    // strings alone could not show.
    bool haveMap = false, haveTiles = false, astar = false;
    SolverKind kind = SolverKind::Hint;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the word after the current flag and moves i onto it, so the loop's own ++i then
        // steps past it: with --mode at 1, the value is read at 2 and parsing goes on at 3. A flag
        // in last place gives nullopt, and i stays where it is.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return kSolved;
        } else if (arg == "--version") {
            std::printf("%s\n", eng::cli::VersionLine(kProgram).c_str());
            return kSolved;
        } else if (arg == "--mode" || arg == "--stage") {
            std::optional<std::string> v = value();
            if (!v) return Usage(arg + " needs a value");
            // The number of stages is unknown until the file is loaded, so here --stage is bounded
            // only by int; the real upper limit is checked after LoadStages.
            const int lo = 1, hi = arg == "--mode" ? 3 : std::numeric_limits<int>::max();
            const std::optional<int> n = eng::cli::ParseNumber<int>(*v, lo, hi);
            if (!n) return Usage(eng::cli::NumberWanted(arg, lo, hi, *v));
            if (arg == "--mode")
                mode = *n;
            else
                stage = *n;
        } else if (arg == "--map") {
            std::optional<std::string> v = value();
            if (!v) return Usage("--map needs a map string");
            map = *v;
            haveMap = true;
        } else if (arg == "--solver") {
            std::optional<std::string> v = value();
            if (!v || (*v != "hint" && *v != "state" && *v != "astar"))
                return Usage("--solver is hint, state or astar");
            // Both variables are set on every --solver, so the last one given wins: astar followed
            // by hint leaves the hint solver chosen and astar false.
            kind = *v == "state" ? SolverKind::State : SolverKind::Hint;
            astar = *v == "astar";
        } else if (arg == "--tiles" || arg == "--data-dir") {
            std::optional<std::string> v = value();
            if (!v) return Usage(arg + (arg == "--tiles" ? " needs the board's numbers" : " needs a folder"));
            (arg == "--tiles" ? tiles : dataDir) = *v;
            // This branch also serves --data-dir, which must neither set the flag nor clear one
            // set by an earlier --tiles.
            haveTiles = haveTiles || arg == "--tiles";
        } else if (arg == "--assets") {
            std::optional<std::string> v = value();
            if (!v) return Usage("--assets needs a folder");
            assets = *v;
        } else if (!arg.empty() && arg[0] == '-') {
            // A file whose name begins with a dash ends up here too; it has to be given with a
            // path, such as ./-levels.json.
            return Usage(eng::cli::UnknownOption(arg));
        } else if (file.empty()) {
            file = arg;
        } else {
            return Usage("more than one file given");
        }
    }
    // Flags may come in any order, so combinations are judged only after the loop. Mode 3 uses no
    // level file or block templates and returns from inside this block.
    if (ModeOf(mode) == Mode::Tiles) {
        if (!haveTiles || haveMap || !file.empty()) return Usage("--mode 3 takes --tiles \"N N ... 0\"");
        if (kind == SolverKind::State) return Usage("the state solver plays mode 1 only");
        std::string why;
        const std::optional<TileLayout> board = ParseTiles(tiles, why);
        if (!board) return BadInput("bad tiles: " + why);
        // Set before the solve starts, so that the path is in place when the tables are wanted.
        if (!dataDir.empty()) fifteen::SetCacheFile(std::filesystem::path(dataDir) / fifteen::CacheFileName(fifteen::SharedTableSet()));
        return SolveTilesCommand(*board, astar);
    }
    if (haveTiles) return Usage("--tiles goes with --mode 3");
    if (astar) return Usage("the astar solver plays mode 3 only");
    if (!IsSliding(ModeOf(mode))) return Usage("--mode must be 1, 2 or 3");
    if (kind == SolverKind::State && ModeOf(mode) != Mode::Unblock) return Usage("the state solver plays mode 1 only");
    // Exactly one source is accepted. Both given makes true == true and neither makes false ==
    // false, so each is refused; with just one the sides differ.
    if (haveMap == !file.empty()) return Usage("give either FILE or --map STRING");

    if (haveMap) {
        // Two kinds of failure come back: a text in error means the map could not be used and
        // gives 2, while solved == false without an error gives 3.
        const SolveOutcome out = SolveMap(map, mode, kind);
        if (!out.error.empty()) return BadInput("bad map: " + out.error);
        Print(mode, map, out, kind);
        return out.solved ? kSolved : kUnsolved;
    }

    // Has to come before the templates are loaded, or they would be looked for under the default
    // root.
    if (!assets.empty()) eng::Assets::SetRoot(assets);
    const std::optional<BlockTemplateSet> templates = LoadBlockTemplates(mode);
    if (!templates) return BadInput("cannot read the block templates under " + eng::Assets::Root().string());
    std::string why;
    const std::optional<std::string> text = LevelFileText(file, why);
    if (!text) return BadInput(why);
    const std::optional<StageList> stages = LoadStages(*text, mode, *templates, file);
    if (!stages) return BadInput(file + " is not a level file");
    if (stages->empty()) return BadInput(file + " holds no stages");
    // Both limits are tested before the loop because it indexes the list without a check of its
    // own.
    if (stage && (*stage < 1 || *stage > int(stages->size())))
        return Usage("no stage " + std::to_string(*stage) + " in " + file + " (" +
                     std::to_string(stages->size()) + " stages)");

    int status = kSolved;
    // With --stage 4 both ends are 4 and the loop runs once; without it, a file of 12 stages runs
    // from 1 to 12.
    const int first = stage.value_or(1), last = stage.value_or(int(stages->size()));
    for (int n = first; n <= last; ++n) {
        // A stage that breaks the rules keeps its place as an empty entry, so stage n is at index
        // n - 1 whatever came before it.
        const std::optional<Level>& level = (*stages)[size_t(n - 1)];
        if (!level) {
            std::fprintf(stderr, "blockaway-solve: %s stage %d breaks the stage rules; not solved\n",
                         file.c_str(), n);
            // One bad stage does not stop the run: the later ones are still solved and printed,
            // and the status remembers the failure.
            status = kBadInput;
            continue;
        }
        const SolveOutcome out = SolveStage(*level, mode, n, kind, *templates);
        if (!out.error.empty()) {
            std::fprintf(stderr, "blockaway-solve: %s stage %d: %s\n", file.c_str(), n, out.error.c_str());
            status = kBadInput;
            continue;
        }
        Print(mode, n, out, kind);
        // Bad input outranks unsolved. Stages that come out unsolved, bad, unsolved give 3, then
        // 2, and the last leaves the 2 alone.
        if (!out.solved && status == kSolved) status = kUnsolved;
    }
    return status;
}
