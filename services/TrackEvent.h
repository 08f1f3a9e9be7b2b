#pragma once
// Analytics. Each event carries one parameter; it is logged as "--track <event> <param>
// <value>" and appended as one JSON line to analytics.jsonl in the data folder:
//   {"time":"2026-12-22T21:40:05Z","event":"InterAdsPos","param":"Position","value":"GameOver"}
// Nothing leaves the machine. A file that cannot be written is logged once and never
// reported to the caller.

#include <filesystem>
#include <string>

class TrackEvent {
public:
    static void Track(const std::string& eventId, const std::string& paramName, const std::string& content);
    // Attribution milestones: no effect in this build.
    static void AFTrack(const std::string& eventId);

    // The file the events go to; empty when there is no data folder.
    static std::filesystem::path FilePath();
};
