/*
 * Measures strings and renders them once into coverage masks, from which textures are made on
 * demand. Mask() and Texture() both go through Find(), which looks in strings_, and on a miss
 * opens a face through Face(), renders the text and stores its alpha. Two counters drive eviction:
 * requests_ orders entries for the size limit in MakeRoom(), and frame_ lets EndFrame() drop idle
 * ones. Textures belong to the renderer, so this object must be destroyed before it.
 */
#include "engine/sdl/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/StartupTimeline.h"
#include "engine/base/TextLayout.h"

namespace eng::sdl {

namespace {
// The two limits act differently: a full width cache is emptied outright, a full string cache
// loses its older half.
constexpr size_t kMaxWidths = 8192;
constexpr size_t kMaxStrings = 768;
constexpr uint64_t kStringIdleFrames = 180;  // three seconds at 60 fps
}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    // SDL2_ttf may already be running for someone else, so ttfStarted_ records whether the
    // destructor has to shut it down. If the start fails, no font is looked up and Face() returns
    // nullptr from then on.
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            LogError(std::string("font: SDL2_ttf failed to start: ") + TTF_GetError());
            return;
        }
        ttfStarted_ = true;
    }
    StartupTimeline::Mark("ttf init");
    regular_ = FindGameFont(false);
    bold_ = FindGameFont(true);
    // The same file and index for both weights means there is no separate bold face, so bold_ is
    // emptied and Font() hands out regular_ for both.
    if (bold_ && regular_ && bold_->path == regular_->path && bold_->index == regular_->index) bold_.reset();
    StartupTimeline::Mark("font lookup");
}

TextRenderer::~TextRenderer() {
    for (auto& [k, e] : strings_) Release(e);
    // Faces have to be closed while SDL2_ttf is still running.
    for (auto& [k, f] : faces_)
        if (f) TTF_CloseFont(f);
    if (ttfStarted_) TTF_Quit();
}

// "Play" at 24 px in bold gives "49|Play". The number ends at the first bar, so bars within the
// text cause no clash.
std::string TextRenderer::Key(std::string_view utf8, int px, bool bold) {
    std::string k = std::to_string(px * 2 + (bold ? 1 : 0));
    k += '|';
    k += utf8;
    return k;
}

_TTF_Font* TextRenderer::Face(int px, bool bold) {
    const std::optional<FontFile>& file = Font(bold);
    if (!file || px <= 0) return nullptr;
    int key = px * 2 + (bold && bold_ ? 1 : 0);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(file->path.c_str(), px, file->index);
    if (!f) LogError("font: cannot open " + file->path + ": " + TTF_GetError());
    // A bold face missing from the machine is imitated by the regular one.
    else if (bold && !bold_)
        TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    // A failed open is stored as nullptr too, so the file is not tried and logged again on each
    // request.
    faces_[key] = f;
    StartupTimeline::Mark("font open " + std::to_string(px) + (bold ? "px bold" : "px"));
    return f;
}

float TextRenderer::Measure(std::string_view utf8, int px, bool bold) {
    if (utf8.empty()) return 0;
    TTF_Font* f = Face(px, bold);
    if (!f) {
        // No font: half an em per Latin letter, a full em per wide character.
        float w = 0;
        // At 20 px, two Latin letters and one wide character come to 10 + 10 + 20 = 40.
        for (size_t i = 0; i < utf8.size();) w += IsWideScript(NextCodePoint(utf8, i)) ? px : px * 0.5f;
        return w;
    }
    std::string key = Key(utf8, px, bold);
    auto it = widths_.find(key);
    if (it != widths_.end()) return it->second;
    int w = 0, h = 0;
    // A string_view need not end in a zero byte, which SDL2_ttf expects, hence the copy.
    std::string s(utf8);
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) w = 0;
    // Widths are cheap to measure again, so no record of their age is kept.
    if (widths_.size() >= kMaxWidths) widths_.clear();
    widths_.emplace(std::move(key), static_cast<float>(w));
    return static_cast<float>(w);
}

FontMetrics TextRenderer::Metrics(int px, bool bold) {
    TTF_Font* f = Face(px, bold);
    // Without a font the metrics are fixed shares of the size: 50 px gives 44 above the baseline,
    // 6 below and a line height of 60.
    if (!f) return {px * 0.88f, px * 0.12f, px * 1.2f};
    // SDL2_ttf reports the descent as a negative number; here it is made positive.
    float asc = static_cast<float>(TTF_FontAscent(f)), desc = static_cast<float>(-TTF_FontDescent(f));
    return {asc, desc, static_cast<float>(TTF_FontHeight(f))};
}

// The returned pointer survives later insertions, since unordered_map does not move its elements,
// but not the removal of the entry by MakeRoom() or EndFrame(). Use it before the next lookup.
TextRenderer::Entry* TextRenderer::Find(std::string_view utf8, int px, bool bold) {
    if (utf8.empty()) return nullptr;
    std::string key = Key(utf8, px, bold);
    auto it = strings_.find(key);
    // Counted on hits and misses alike, so each stored lastUse is a different number.
    ++requests_;
    if (it != strings_.end()) {
        it->second.lastFrame = frame_;
        it->second.lastUse = requests_;
        return &it->second;
    }
    TTF_Font* f = Face(px, bold);
    if (!f) return nullptr;
    std::string s(utf8);
    SDL_Surface* surf = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surf) {
        LogWarning(std::string("font: cannot render text: ") + TTF_GetError());
        return nullptr;
    }
    // Blended text is 32-bit white with the coverage in the alpha channel.
    const SDL_PixelFormat* fmt = surf->format;
    // The loop below reads whole 32-bit pixels without locking, so any other surface is turned
    // away.
    if (fmt->BytesPerPixel != 4 || !fmt->Amask || SDL_MUSTLOCK(surf)) {
        LogWarning("font: rendered text has no alpha channel");
        SDL_FreeSurface(surf);
        return nullptr;
    }
    Entry e;
    e.lastFrame = frame_;
    e.lastUse = requests_;
    e.mask.w = surf->w, e.mask.h = surf->h;
    e.mask.alpha.resize(static_cast<size_t>(surf->w) * surf->h);
    for (int y = 0; y < surf->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surf->pixels) + y * surf->pitch);
        for (int x = 0; x < surf->w; ++x)
            e.mask.alpha[static_cast<size_t>(y) * surf->w + x] =
                static_cast<uint8_t>((row[x] & fmt->Amask) >> fmt->Ashift);
    }
    SDL_FreeSurface(surf);
    // Called before the insertion, so the new string cannot be evicted at once and the cache stays
    // within kMaxStrings.
    MakeRoom();
    return &strings_.emplace(std::move(key), std::move(e)).first->second;
}

void TextRenderer::Release(const Entry& e) {
    if (e.texture) SDL_DestroyTexture(e.texture);
}

void TextRenderer::MakeRoom() {
    if (strings_.size() < kMaxStrings) return;
    std::vector<uint64_t> ages;
    ages.reserve(strings_.size());
    for (const auto& [k, e] : strings_) ages.push_back(e.lastUse);
    // With 768 strings the cut is the 385th oldest use, so 384 go and 384 stay. nth_element finds
    // it without a full sort.
    auto middle = ages.begin() + ages.size() / 2;
    std::nth_element(ages.begin(), middle, ages.end());
    const uint64_t cut = *middle;  // requests are numbered, so no two strings share it
    std::erase_if(strings_, [&](auto& kv) {
        if (kv.second.lastUse >= cut) return false;
        Release(kv.second);
        return true;
    });
}

const TextMask* TextRenderer::Mask(std::string_view utf8, int px, bool bold) {
    Entry* e = Find(utf8, px, bold);
    return e && e->mask.w > 0 && e->mask.h > 0 ? &e->mask : nullptr;
}

// The texture is built from the mask at the first request and then kept in the entry, which owns
// it until Release().
SDL_Texture* TextRenderer::Texture(std::string_view utf8, int px, bool bold, int& w, int& h) {
    Entry* e = Find(utf8, px, bold);
    if (!e || e->mask.w <= 0 || e->mask.h <= 0) return nullptr;
    w = e->mask.w, h = e->mask.h;
    if (e->texture) return e->texture;
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!tex) return nullptr;
    std::vector<Uint32> white(e->mask.alpha.size());
    // Coverage 0x80 becomes 0x80FFFFFF. Uncovered pixels are white as well, so filtering turned
    // text does not pull dark colour into its edges.
    for (size_t i = 0; i < white.size(); ++i) white[i] = (Uint32(e->mask.alpha[i]) << 24) | 0x00FFFFFFu;
    SDL_UpdateTexture(tex, nullptr, white.data(), w * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    e->texture = tex;
    return tex;
}

// Sweeps on every 60th frame only, so a string can outlive the limit a little: one last used in
// frame 10 is 170 frames old at frame 180 and stays, then goes at frame 240.
void TextRenderer::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    std::erase_if(strings_, [this](auto& kv) {
        if (frame_ - kv.second.lastFrame <= kStringIdleFrames) return false;
        Release(kv.second);
        return true;
    });
}

}  // namespace eng::sdl
