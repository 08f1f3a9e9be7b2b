// blockaway-solve: the game's solvers on level records.
//
//   blockaway-solve --mode 1|2 FILE [--stage N] [--solver hint|state] [--assets DIR]
//   blockaway-solve --mode 1|2 --map STRING [--solver hint|state]
//
// FILE is a level file ({"Items": [...]}) or a single Level object. Each stage
// is built through the mode's real board and solved with its Solver(); one
// JSON line per stage:
//   {"mode":M,"stage":N,"solved":true,"moves":K,"steps":[[x,y,z],...],"ms":T}
// (--map: "map" in place of "stage"; --solver state: the rush-hour state
// solver's MoveCount, with "solver":"state" and no steps).
// Exit status: 0 every stage solved, 3 some stage has no solution, 2 bad input
// (unreadable file, a stage that breaks the stage rules, bad flags), with the
// reason on stderr.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "core/BlockTemplates.h"
#include "core/StageValidator.h"
#include "engine/base/Assets.h"
#include "tools/solve/StageSolve.h"

namespace {

constexpr int kSolved = 0, kBadInput = 2, kUnsolved = 3;

int Usage(const std::string& why) {
    std::fprintf(stderr, "blockaway-solve: %s\n", why.c_str());
    std::fprintf(stderr,
                 "usage: blockaway-solve --mode 1|2 FILE [--stage N] [--solver hint|state] [--assets DIR]\n"
                 "       blockaway-solve --mode 1|2 --map STRING [--solver hint|state]\n");
    return kBadInput;
}

std::optional<int> ParseInt(const std::string& text) {
    try {
        size_t used = 0;
        const int v = std::stoi(text, &used);
        if (used == text.size()) return v;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

void Print(int mode, const nlohmann::ordered_json& where, const SolveOutcome& out, SolverKind kind) {
    nlohmann::ordered_json line;
    line["mode"] = mode;
    line[where.is_string() ? "map" : "stage"] = where;
    if (kind == SolverKind::State) line["solver"] = "state";
    line["solved"] = out.solved;
    line["moves"] = out.moves;
    if (kind == SolverKind::Hint) {
        nlohmann::ordered_json steps = nlohmann::ordered_json::array();
        for (const HintStep& s : out.steps) steps.push_back({s.x, s.y, s.z});
        line["steps"] = steps;
    }
    line["ms"] = std::round(out.ms * 1000.0) / 1000.0;
    std::printf("%s\n", line.dump().c_str());
}

// The file's text as a level file: a single Level object is wrapped in "Items".
std::optional<std::string> LevelFileText(const std::string& path, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot read " + path;
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_object() && !doc.contains("Items") && doc.contains("sliders"))
        return nlohmann::json{{"Items", nlohmann::json::array({doc})}}.dump();
    return text;  // the stage reader reports anything else
}

}  // namespace

int main(int argc, char** argv) {
    int mode = 0, stage = 0;
    std::string file, map, assets;
    bool haveMap = false;
    SolverKind kind = SolverKind::Hint;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= argc) return std::nullopt;
            return std::string(argv[++i]);
        };
        if (arg == "--mode" || arg == "--stage") {
            std::optional<std::string> v = value();
            std::optional<int> n = v ? ParseInt(*v) : std::nullopt;
            if (!n) return Usage(arg + " needs a number");
            (arg == "--mode" ? mode : stage) = *n;
        } else if (arg == "--map") {
            std::optional<std::string> v = value();
            if (!v) return Usage("--map needs a map string");
            map = *v;
            haveMap = true;
        } else if (arg == "--solver") {
            std::optional<std::string> v = value();
            if (!v || (*v != "hint" && *v != "state")) return Usage("--solver is hint or state");
            kind = *v == "state" ? SolverKind::State : SolverKind::Hint;
        } else if (arg == "--assets") {
            std::optional<std::string> v = value();
            if (!v) return Usage("--assets needs a folder");
            assets = *v;
        } else if (!arg.empty() && arg[0] == '-') {
            return Usage("unknown flag " + arg);
        } else if (file.empty()) {
            file = arg;
        } else {
            return Usage("more than one file given");
        }
    }
    if (mode != 1 && mode != 2) return Usage("--mode must be 1 or 2");
    if (kind == SolverKind::State && mode != 1) return Usage("the state solver plays mode 1 only");
    if (haveMap == !file.empty()) return Usage("give either FILE or --map STRING");

    if (haveMap) {
        const SolveOutcome out = SolveMap(map, mode, kind);
        if (!out.error.empty()) return Usage("bad map: " + out.error);
        Print(mode, map, out, kind);
        return out.solved ? kSolved : kUnsolved;
    }

    if (!assets.empty()) eng::Assets::SetRoot(assets);
    const std::optional<BlockTemplateSet> templates = LoadBlockTemplates(mode);
    if (!templates) return Usage("cannot read the block templates under " + eng::Assets::Root().string());
    std::string why;
    const std::optional<std::string> text = LevelFileText(file, why);
    if (!text) return Usage(why);
    const std::optional<StageList> stages = LoadStages(*text, mode, *templates, file);
    if (!stages) return Usage(file + " is not a level file");
    if (stage != 0 && (stage < 1 || stage > int(stages->size())))
        return Usage("no stage " + std::to_string(stage) + " in " + file + " (" +
                     std::to_string(stages->size()) + " stages)");

    int status = kSolved;
    const int first = stage ? stage : 1, last = stage ? stage : int(stages->size());
    for (int n = first; n <= last; ++n) {
        const std::optional<Level>& level = (*stages)[size_t(n - 1)];
        if (!level) {
            std::fprintf(stderr, "blockaway-solve: %s stage %d breaks the stage rules; not solved\n",
                         file.c_str(), n);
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
        if (!out.solved && status == kSolved) status = kUnsolved;
    }
    return status;
}
