/*
 * Collects named time marks during start-up and formats them as one line. Mark stores times since
 * kOrigin, Summary derives the gaps between them, and Report logs the line once and closes the
 * list.
 */
#include "engine/base/StartupTimeline.h"

#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/base/Log.h"

namespace eng::StartupTimeline {

namespace {

// Set while the program is loaded, before main() runs.
const auto kOrigin = std::chrono::steady_clock::now();

struct State {
    std::vector<std::pair<std::string, double>> marks;
    bool reported = false;
};
State& Get() {
    static State state;
    return state;
}

std::string Ms(double ms) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", ms);
    return buf;
}

}  // namespace

double SinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kOrigin).count();
}

void Mark(std::string_view phase) {
    State& s = Get();
    if (!s.reported) s.marks.emplace_back(std::string(phase), SinceStart());
}

std::string Summary() {
    std::string line;
    // Starting at 0 makes the first gap equal its own time: marks at 12 and 30 ms give (+12.0) and
    // (+18.0).
    double previous = 0;
    for (const auto& [phase, at] : Get().marks) {
        line += line.empty() ? "start-up: " : ", ";
        line += phase + " " + Ms(at) + " ms (+" + Ms(at - previous) + ")";
        previous = at;
    }
    return line;
}

void Report() {
    State& s = Get();
    if (s.reported) return;
    if (!s.marks.empty()) LogDebug(Summary());
    // Set even when there was nothing to log, so later marks are dropped either way.
    s.reported = true;
}

}  // namespace eng::StartupTimeline
