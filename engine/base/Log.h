#pragma once
// The game's log. Lines go to stderr (with their level) and, while a
// LogCapture is alive, also into the capture so tests can read them.

#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

void Log(LogLevel level, std::string_view line);
inline void LogDebug(std::string_view line) { Log(LogLevel::Debug, line); }
inline void LogInfo(std::string_view line) { Log(LogLevel::Info, line); }
inline void LogWarning(std::string_view line) { Log(LogLevel::Warning, line); }
inline void LogError(std::string_view line) { Log(LogLevel::Error, line); }

// Whether a line at this level goes anywhere (out, or into a capture): a
// caller can skip building a costly line that nobody would read.
bool LogWanted(LogLevel level);

// The last lines written out (at or above the level in force), oldest first,
// each as "[level] text": what a player can send with a bug report. At most
// kRecentLines are kept; lines may come from worker threads.
inline constexpr size_t kRecentLines = 300;
std::vector<std::string> RecentLines();

// Lines below this level are dropped (default Info; BLOCKAWAY_LOG=debug lowers it).
void SetLogLevel(LogLevel level);
LogLevel GetLogLevel();

// Collects every line logged while it lives (including Debug lines), newest last.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    friend void Log(LogLevel, std::string_view);
    std::vector<std::string> lines_;
    LogCapture* previous_;
};

}  // namespace eng
