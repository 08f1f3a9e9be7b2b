#pragma once
// Text for the SDL canvases: SDL2_ttf faces per pixel size, a width cache and
// a cache of rendered strings as white textures (tinted per draw), so a label
// that does not change costs one texture copy per frame.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/base/Canvas.h"
#include "engine/sdl/FontFinder.h"

struct SDL_Renderer;
struct SDL_Texture;
struct _TTF_Font;

namespace eng::sdl {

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
    // Drops textures that were not used for a while; call once per frame.
    void EndFrame();

    int cachedTextures() const { return static_cast<int>(textures_.size()); }

private:
    _TTF_Font* Face(int px, bool bold);
    static std::string Key(std::string_view utf8, int px, bool bold);

    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t lastUsed = 0;
    };
    SDL_Renderer* renderer_;
    std::optional<FontFile> regular_, bold_;
    std::unordered_map<int, _TTF_Font*> faces_;  // key: px * 2 + bold
    std::unordered_map<std::string, float> widths_;
    std::unordered_map<std::string, Entry> textures_;
    uint64_t frame_ = 0;
    bool ttfStarted_ = false;
};

}  // namespace eng::sdl
