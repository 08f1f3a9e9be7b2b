/*
 * Holds the non-template half of the JSON wrappers. The header's templates serialise through Dump
 * and report caught exceptions through LogFailure, while ReadInt32 throws, so that those same
 * readers turn a bad number into nothing read. HexToColor stands apart: it parses colour text and
 * falls back to white with a log line.
 */
#include "engine/base/JsonTools.h"

#include <cstdint>
#include <limits>
#include <string>

#include "engine/base/Log.h"

namespace JsonTools::detail {

void LogFailure(std::string_view what, std::string_view text, std::string_view error) {
    // A short excerpt is enough to find the file; level files run to megabytes.
    constexpr std::size_t kExcerpt = 80;
    std::string line = std::string(what) + ": unreadable JSON (" + std::string(error) + ")";
    if (!text.empty()) {
        std::string excerpt(text.substr(0, kExcerpt));
        for (char& c : excerpt)
            if (static_cast<unsigned char>(c) < 0x20) c = ' ';  // one log line, whatever the text holds
        line += " in \"" + excerpt + (text.size() > kExcerpt ? "...\"" : "\"");
    }
    eng::LogWarning(line);
}

std::string Dump(const nlohmann::json& j, bool prettyPrint) {
    // Invalid UTF-8 in a string is replaced rather than thrown.
    return j.dump(prettyPrint ? 4 : -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace JsonTools::detail

namespace JsonTools {

int32_t ReadInt32(const nlohmann::json& object, const char* key) {
    const nlohmann::json& v = object.at(key);
    // nlohmann stores parsed non-negative integers as unsigned and negative ones as signed, and
    // is_number_integer accepts both, so unsigned is tested first. 2147483648 fails the range test
    // here and drops to the throw, as does 1.0, which is a float.
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            return static_cast<int32_t>(v.get<uint64_t>());
    } else if (v.is_number_integer()) {
        const auto wide = v.get<int64_t>();
        if (wide >= std::numeric_limits<int32_t>::min() && wide <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(wide);
    }
    throw nlohmann::json::type_error::create(302, std::string(key) + " must be a 32-bit whole number", &v);
}

}  // namespace JsonTools

namespace Tools {

eng::Color HexToColor(std::string_view hex) {
    // Seven characters give 0 channels like any other unsupported length. "FF8000" gives 3, read
    // as 255, 128, 0, and keeps the preset alpha of 255.
    std::size_t channels = hex.size() >= 8 ? 4 : hex.size() == 6 ? 3 : 0;
    std::uint8_t v[4] = {255, 255, 255, 255};
    for (std::size_t i = 0; i < channels; ++i) {
        int hi = eng::HexDigit(hex[2 * i]), lo = eng::HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) {
            // One bad digit discards the channels already read too.
            channels = 0;
            break;
        }
        v[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    if (channels == 0) {
        eng::LogWarning("HexToColor: \"" + std::string(hex.substr(0, 16)) +
                        "\" is not RRGGBB or RRGGBBAA; using white");
        return eng::Color::White();
    }
    return {v[0], v[1], v[2], v[3]};
}

}  // namespace Tools
