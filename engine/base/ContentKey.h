#pragma once
// Content keys: a hash of what a node draws from, so a cached picture of it
// is recorded again only when that changes (Graphic::ContentKey, the renderer).

#include <bit>
#include <cstdint>
#include <string_view>

namespace eng {

// Folds a value into a content key (for Graphic::ContentKey and the renderer).
constexpr uint64_t MixKey(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h * 0xFF51AFD7ED558CCDull;
}
inline uint64_t MixKey(uint64_t h, float v) {
    return MixKey(h, static_cast<uint64_t>(std::bit_cast<uint32_t>(v)));
}
inline uint64_t MixKey(uint64_t h, std::string_view s) {
    for (char ch : s) h = MixKey(h, static_cast<uint64_t>(static_cast<unsigned char>(ch)));
    return MixKey(h, static_cast<uint64_t>(s.size()));
}

}  // namespace eng
