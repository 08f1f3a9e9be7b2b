/*
 * Builds the shared command-line messages as strings; only UsageError prints, and it returns the
 * exit status for the caller to pass on instead of ending the process.
 */
#include "engine/base/CommandLine.h"

#include <cstdio>

#ifndef BLOCKAWAY_VERSION
#error "BLOCKAWAY_VERSION comes from the project version in CMakeLists.txt"
#endif

namespace eng::cli {

std::string NumberWanted(std::string_view flag, long long lo, unsigned long long hi, std::string_view given) {
    return std::string(flag) + " takes a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
           ", not " + std::string(given);
}

std::string UnknownOption(std::string_view arg) {
    return "unknown option " + std::string(arg);
}

int UsageError(std::string_view program, std::string_view why) {
    // A string_view need not end in a null byte, which %s relies on, so both are copied.
    const std::string p(program), w(why);
    std::fprintf(stderr, "%s: %s (see %s --help)\n", p.c_str(), w.c_str(), p.c_str());
    return kExitUsage;
}

std::string VersionLine(std::string_view program) {
    return std::string(program) + " " + BLOCKAWAY_VERSION;
}

}  // namespace eng::cli
