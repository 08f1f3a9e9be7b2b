#pragma once
// The command line of the game; Usage() lists every flag (the player's ones
// first, then those for tests and development), and so does docs/man/blockaway.6.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The stages autoplay plays: FIRST..LAST of tier TIER of mode MODE (1 or 2).
struct AutoplayRange {
    int mode = 1, tier = 1, first = 1, last = 1;
};

struct Options {
    std::optional<std::string> dataDir;     // where the store and every written file go
    bool headless = false;                  // no window; fixed 1/60 s frames, as fast as possible
    std::optional<std::string> script;      // drives a headless run
    std::string screenshotDir = ".";        // where `screenshot NAME` writes NAME.png
    std::optional<std::string> assets;      // the game data folder (default: found by eng::Assets)
    std::optional<std::string> lang;        // "zh" or "en": the device language of a first launch
    std::optional<std::string> date;        // today's date for the daily challenge
    std::optional<uint32_t> seed;           // the dealing seed
    std::string ads = "none";               // the advertising network (see docs/SERVICES.md)
    bool software = false;                  // windowed: force SDL's software renderer
    std::optional<AutoplayRange> autoplay;  // headless: play these stages and exit
    bool help = false;     // print the usage and exit
    bool version = false;  // print the version and exit
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line was understood
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);  // args without the program name
const char* Usage();
