#pragma once
// What the three programs (blockaway, blockaway-solve, blockaway-levels) share
// on their command lines, so they answer alike: numbers are read one checked
// way, a usage error is one line on stderr and exit status 2, --help and
// --version print to stdout and exit 0.

#include <charconv>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>

namespace eng::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 2;  // the command line was not understood

// text as a whole decimal number in [lo, hi]: digits only, a leading '-' only
// for a signed type; no sign '+', no spaces, nothing after the digits, nothing
// that overflows T. nullopt otherwise.
template <std::integral T>
std::optional<T> ParseNumber(std::string_view text, T lo, T hi) {
    T value{};
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || stop != end || value < lo || value > hi) return std::nullopt;
    return value;
}

// "--seed takes a whole number from 0 to 4294967295, not abc": the reason a
// number flag was refused.
std::string NumberWanted(std::string_view flag, long long lo, unsigned long long hi, std::string_view given);

// "unknown option --x": the same words in every program.
std::string UnknownOption(std::string_view arg);

// Prints "PROGRAM: WHY (see PROGRAM --help)" on stderr and returns kExitUsage.
int UsageError(std::string_view program, std::string_view why);

// "PROGRAM VERSION", the line --version prints.
std::string VersionLine(std::string_view program);

}  // namespace eng::cli
