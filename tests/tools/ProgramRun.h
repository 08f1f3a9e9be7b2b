#pragma once
// Runs a program through the shell and keeps what it printed: stdout, stderr
// (through a temporary file) and its exit status. The tool tests share it.

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace programrun {

struct ProgramRun {
    int status = -1;  // -1: killed by a signal (an abort, a crash)
    std::string out, err;
};

// A shell word that stands for `s` whatever it holds.
inline std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// `commandLine` is given to /bin/sh as it stands (quote its words with Quote).
inline ProgramRun Run(const std::string& commandLine) {
    static std::atomic<int> serial{0};
    const std::filesystem::path err =
        std::filesystem::temp_directory_path() /
        ("blockaway-run-" + std::to_string(::getpid()) + "-" + std::to_string(serial++) + ".err");
    const std::string cmd = commandLine + " 2>" + Quote(err.string());
    ProgramRun run;
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe) return run;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) run.out.append(buf, n);
    const int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::stringstream text;
    text << std::ifstream(err).rdbuf();
    run.err = text.str();
    std::error_code ec;
    std::filesystem::remove(err, ec);
    return run;
}

}  // namespace programrun
