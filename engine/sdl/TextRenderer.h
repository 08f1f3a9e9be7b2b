#pragma once
// Text for the SDL canvases: SDL2_ttf faces per pixel size, a width cache and
// a cache of rendered strings, so a label that does not change is rendered
// once. A string is kept as a white texture (tinted per draw) for the
// renderer, or as its coverage mask for software targets, which blend it into
// their pixels (and into cached pictures) themselves.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Canvas.h"
#include "engine/sdl/FontFinder.h"

struct SDL_Renderer;
struct SDL_Texture;
struct _TTF_Font;

namespace eng::sdl {

// A rendered string's coverage, 0..255 per pixel.
struct TextMask {
    std::vector<uint8_t> alpha;
    int w = 0, h = 0;
};

class TextRenderer {
public:
    // Finds the game font; without one, text is measured by an estimate and
    // not drawn (logged once), so a machine without fonts still runs.
    explicit TextRenderer(SDL_Renderer* renderer);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool HasFont() const { return regular_.has_value(); }
    const std::optional<FontFile>& Font(bool bold) const { return bold && bold_ ? bold_ : regular_; }

    float Measure(std::string_view utf8, int px, bool bold);
    FontMetrics Metrics(int px, bool bold);
    // The string rendered white at px, or nullptr (no font, empty text, or a
    // failed render). w and h receive its size in pixels.
    SDL_Texture* Texture(std::string_view utf8, int px, bool bold, int& w, int& h);
    // The string's coverage at px (one byte per pixel, rows of w), or nullptr
    // as for Texture.
    const TextMask* Mask(std::string_view utf8, int px, bool bold);
    // Drops strings that were not used for a while; call once per frame.
    void EndFrame();

    int cachedStrings() const { return static_cast<int>(strings_.size()); }
    bool Holds(std::string_view utf8, int px, bool bold) const {
        return strings_.contains(Key(utf8, px, bold));
    }

private:
    _TTF_Font* Face(int px, bool bold);
    static std::string Key(std::string_view utf8, int px, bool bold);

    struct Entry {
        SDL_Texture* texture = nullptr;
        TextMask mask;
        uint64_t lastFrame = 0;  // the frame it was last drawn in, for idle strings
        uint64_t lastUse = 0;    // when it was last asked for, in requests, for the size limit
    };
    // The cache entry of a string, rendered (as a white surface) on first use.
    Entry* Find(std::string_view utf8, int px, bool bold);
    // Makes room for one more string: the least recently used half goes, so
    // text that changes every frame (a clock) never flushes steady labels.
    void MakeRoom();
    static void Release(const Entry& e);
    SDL_Renderer* renderer_;
    std::optional<FontFile> regular_, bold_;
    std::unordered_map<int, _TTF_Font*> faces_;  // key: px * 2 + bold
    std::unordered_map<std::string, float> widths_;
    std::unordered_map<std::string, Entry> strings_;
    uint64_t frame_ = 0, requests_ = 0;
    bool ttfStarted_ = false;
};

}  // namespace eng::sdl
