#pragma once
// The headless script runner: one command per line, '#' starts a comment.
// The language is documented in docs/SCRIPTS.md; every command is a row of the
// command table, so new commands (autoplay, solve-tiles, ...) are one Add call.
//
// Outcome of a run, as the program's exit code:
//   0  every line ran (or `quit`)
//   1  an expectation failed:            script:LINE: <the line>: <why>
//   2  the script itself is wrong: an unknown command, bad arguments, a node
//      path that names no node, or a file that cannot be read

#include <filesystem>
#include <functional>
#include <istream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

class GameScene;

namespace eng {
class Node;
}

struct ScriptHost {
    GameScene& scene;
    std::function<void()> stepFrame;                               // one frame: update, draw, capture
    std::function<bool(const std::filesystem::path&)> screenshot;  // the last drawn frame as a PNG file
    std::filesystem::path screenshotDir;
};

class ScriptRunner {
public:
    enum class Status { Ok, Failed, ScriptError, Quit };
    struct Result {
        Status status = Status::Ok;
        std::string why;
    };
    static Result Ok() { return {}; }
    static Result Fail(std::string why) { return {Status::Failed, std::move(why)}; }
    static Result Error(std::string why) { return {Status::ScriptError, std::move(why)}; }

    // The words of a line after the command, and the text after the first n of them
    // (spaces inside kept) for commands that end in free text.
    struct Args {
        std::vector<std::string> words;
        std::string line;
        std::string Rest(size_t n) const;
    };
    using Command = std::function<Result(const Args&)>;

    explicit ScriptRunner(ScriptHost host);

    void Add(std::string name, Command command);

    int RunFile(const std::filesystem::path& file);
    int Run(std::istream& in);

    // The node at a path under the panel canvas ("GameStart/UnblockBtn"), else
    // under the scene's layers over the panels ("Diagnostics/logBtn"), or nullptr.
    eng::Node* FindNode(std::string_view path) const;

private:
    void AddBuiltins();
    void Tap(float layoutX, float layoutY);
    void Frames(int n);

    ScriptHost host_;
    std::map<std::string, Command, std::less<>> commands_;
    eng::LogCapture log_;  // every line logged while the script runs, for expect-log
};
