#include "engine/sdl/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/StartupTimeline.h"
#include "engine/base/TextLayout.h"

namespace eng::sdl {

namespace {
constexpr size_t kMaxWidths = 8192;
constexpr size_t kMaxTextures = 768;
constexpr uint64_t kTextureIdleFrames = 180;  // three seconds at 60 fps
}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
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
    if (bold_ && regular_ && bold_->path == regular_->path && bold_->index == regular_->index) bold_.reset();
    StartupTimeline::Mark("font lookup");
}

TextRenderer::~TextRenderer() {
    for (auto& [k, e] : textures_) SDL_DestroyTexture(e.texture);
    for (auto& [k, f] : faces_)
        if (f) TTF_CloseFont(f);
    if (ttfStarted_) TTF_Quit();
}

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
        for (size_t i = 0; i < utf8.size();) w += IsWideScript(NextCodePoint(utf8, i)) ? px : px * 0.5f;
        return w;
    }
    std::string key = Key(utf8, px, bold);
    auto it = widths_.find(key);
    if (it != widths_.end()) return it->second;
    int w = 0, h = 0;
    std::string s(utf8);
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) w = 0;
    if (widths_.size() >= kMaxWidths) widths_.clear();
    widths_.emplace(std::move(key), static_cast<float>(w));
    return static_cast<float>(w);
}

FontMetrics TextRenderer::Metrics(int px, bool bold) {
    TTF_Font* f = Face(px, bold);
    if (!f) return {px * 0.88f, px * 0.12f, px * 1.2f};
    float asc = static_cast<float>(TTF_FontAscent(f)), desc = static_cast<float>(-TTF_FontDescent(f));
    return {asc, desc, static_cast<float>(TTF_FontHeight(f))};
}

SDL_Texture* TextRenderer::Texture(std::string_view utf8, int px, bool bold, int& w, int& h) {
    if (utf8.empty()) return nullptr;
    std::string key = Key(utf8, px, bold);
    auto it = textures_.find(key);
    if (it != textures_.end()) {
        it->second.lastUsed = frame_;
        w = it->second.w, h = it->second.h;
        return it->second.texture;
    }
    TTF_Font* f = Face(px, bold);
    if (!f) return nullptr;
    std::string s(utf8);
    SDL_Surface* surf = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surf) {
        LogWarning(std::string("font: cannot render text: ") + TTF_GetError());
        return nullptr;
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surf);
    w = surf->w, h = surf->h;
    SDL_FreeSurface(surf);
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    if (textures_.size() >= kMaxTextures) {
        for (auto& [k, e] : textures_) SDL_DestroyTexture(e.texture);
        textures_.clear();
    }
    textures_.emplace(std::move(key), Entry{tex, w, h, frame_});
    return tex;
}

void TextRenderer::EndFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    std::erase_if(textures_, [this](auto& kv) {
        if (frame_ - kv.second.lastUsed <= kTextureIdleFrames) return false;
        SDL_DestroyTexture(kv.second.texture);
        return true;
    });
}

}  // namespace eng::sdl
