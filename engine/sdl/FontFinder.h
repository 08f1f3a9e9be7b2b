#pragma once
// Finds the game's font through fontconfig. SDL2_ttf has no fallback between
// fonts and fontconfig always answers with *some* font, so the answer is
// checked: the face must cover both Latin letters and the Chinese characters
// the texts use, or the next candidate is tried.

#include <optional>
#include <string>

namespace eng::sdl {

struct FontFile {
    std::string path;
    int index = 0;  // face index inside a .ttc collection
    std::string family;
};

// The preferred families first (Noto Sans CJK SC), then any font fontconfig
// lists for Chinese. nullopt (with a log line) when no installed font covers
// both scripts.
std::optional<FontFile> FindGameFont(bool bold);

// True when the face at path/index has a glyph for every code point of utf8.
bool FontCovers(const FontFile& font, const char* utf8);

}  // namespace eng::sdl
