/*
 * Records events in the log and, when a data folder is configured, in a file. Track logs first, so
 * an event leaves a trace even when the file cannot be written.
 */
#include "services/TrackEvent.h"

#include <ctime>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "services/Common.h"
#include "services/ServicesConfig.h"

namespace {
// Holds one path, so a failure under a different path is logged again.
std::filesystem::path lastWarned;  // the file whose failure was already logged
}  // namespace

std::filesystem::path TrackEvent::FilePath() {
    const auto& dir = Services::Config().dataDir;
    return dir.empty() ? std::filesystem::path() : dir / "analytics.jsonl";
}

void TrackEvent::Track(const std::string& eventId, const std::string& paramName, const std::string& content) {
    eng::LogInfo("--track " + eventId + " " + paramName + " " + content);
    const auto path = FilePath();
    if (path.empty()) return;
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    const nlohmann::json line = {
        {"time", stamp}, {"event", eventId}, {"param", paramName}, {"value", content}};
    // Opened per event and closed at once: events are rare, and a killed game keeps them all.
    std::ofstream file(path, std::ios::app);
    // An indent of -1 keeps the object on one line. The replace handler substitutes invalid UTF-8,
    // where the default handler would throw.
    if (file) file << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Tested after the write, so it covers a failed open too.
    if (!file && lastWarned != path) {
        lastWarned = path;
        eng::LogWarning("cannot append analytics events to " + path.string());
    }
}

void TrackEvent::AFTrack(const std::string& eventId) {
    ResetAD::Trace("attribution event " + eventId + " (off)");
}
