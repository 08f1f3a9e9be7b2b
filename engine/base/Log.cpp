/*
 * Filters lines by a global level, writes those that pass to stderr and keeps the latest in a
 * bounded queue. A living LogCapture is reached through a global pointer and gets its copy before
 * the filter, so it also sees lines that are dropped from the output.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>

namespace eng {
namespace {

LogCapture* g_capture = nullptr;

// An unset variable or any other value, including different letter case, means Info.
LogLevel InitialLevel() {
    const char* env = std::getenv("BLOCKAWAY_LOG");
    if (env != nullptr && std::strcmp(env, "debug") == 0) return LogLevel::Debug;
    if (env != nullptr && std::strcmp(env, "quiet") == 0) return LogLevel::Warning;
    return LogLevel::Info;
}

LogLevel g_level = InitialLevel();

std::mutex g_recentMutex;
// Built on first call, so it exists even for a line logged during static initialization.
std::deque<std::string>& Recent() {
    static std::deque<std::string> lines;
    return lines;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

void Log(LogLevel level, std::string_view line) {
    if (g_capture != nullptr) g_capture->lines_.emplace_back(line);
    if (level < g_level) return;
    // A string_view need not end in a NUL, so the precision bounds the read.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(line.size()), line.data());
    std::lock_guard lock(g_recentMutex);
    auto& recent = Recent();
    recent.push_back(std::string("[") + LevelName(level) + "] " + std::string(line));
    if (recent.size() > kRecentLines) recent.pop_front();
}

bool LogWanted(LogLevel level) { return g_capture != nullptr || level >= g_level; }

std::vector<std::string> RecentLines() {
    std::lock_guard lock(g_recentMutex);
    return {Recent().begin(), Recent().end()};
}

void SetLogLevel(LogLevel level) { g_level = level; }
LogLevel GetLogLevel() { return g_level; }

// Captures nest: the newest alone receives lines, and its destructor hands back to the one before,
// so they must end in reverse order of creation.
LogCapture::LogCapture() : previous_(g_capture) { g_capture = this; }
LogCapture::~LogCapture() { g_capture = previous_; }

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace eng
