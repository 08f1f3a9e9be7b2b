/*
 * Turns device-space drawing calls into batched SDL geometry or into direct writes on a software
 * target's pixels. Each drawing method asks DirectTarget() first: with a surface it sends SDL's
 * queue and rasterises at once, without one triangles pile up in batchV_ and batchI_ until
 * Flush(). Between BeginLayerDevice() and EndLayerDevice() the direct writes go to scratch_
 * instead, while Touch() grows the box to be captured and cleared. BeginFrame() has to come before
 * a frame's drawing and EndFrame() after it, because the last batch is sent there.
 */
#include "engine/sdl/SdlCanvas.h"

#include <SDL.h>

#include "engine/base/LayerCache.h"
#include "engine/base/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace eng::sdl {

// Flush() passes batchV_ to SDL through a reinterpret_cast, so the two vertex layouts must agree.
// A change to Vertex that breaks this stops the build here instead of garbling the drawing.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex, color) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex, uv) == offsetof(SDL_Vertex, tex_coord));

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, std::function<SDL_Surface*()> softwareTarget)
    : renderer_(renderer),
      text_(std::make_unique<TextRenderer>(renderer)),
      softwareTarget_(std::move(softwareTarget)) {
    // clear() keeps a vector's capacity, so batches up to this size never reallocate during a
    // frame.
    batchV_.reserve(8192);
    batchI_.reserve(16384);
}

SdlCanvas::~SdlCanvas() = default;

Vec2 SdlCanvas::DeviceSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlCanvas::BeginFrame(Color clear) {
    // Whatever was batched after the last EndFrame() is dropped here, not drawn.
    batchV_.clear();
    batchI_.clear();
    callsThisFrame_ = 0;
    SetTransform({});
    SetAlpha(1);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Kept in step with SDL's clip rectangle: direct drawing never asks SDL and reads clipped_ and
    // clip_ instead.
    clipped_ = false;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
}

void SdlCanvas::EndFrame() {
    // The flush comes first so that its draw call is counted in drawCalls_.
    Flush();
    text_->EndFrame();
    drawCalls_ = callsThisFrame_;
}

// Sends the batch as one draw call. The blend mode is set on each flush because FillRectDevice()
// leaves it at NONE after an opaque rectangle.
void SdlCanvas::Flush() {
    if (batchI_.empty()) return;
    // Untextured geometry blends with the renderer's draw blend mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, reinterpret_cast<const SDL_Vertex*>(batchV_.data()),
                       static_cast<int>(batchV_.size()), batchI_.data(), static_cast<int>(batchI_.size()));
    ++callsThisFrame_;
    batchV_.clear();
    batchI_.clear();
}

// Asked anew for each draw, since the surface behind a window can be replaced when the window is
// resized. Both accepted formats are 32 bits with red, green and blue in the same places, so one
// set of pixel routines serves them. A surface that needs locking is refused because the
// rasteriser writes without a lock.
SDL_Surface* SdlCanvas::DirectTarget() {
    if (!softwareTarget_) return nullptr;
    SDL_Surface* s = softwareTarget_();
    if (!s || !s->pixels || SDL_MUSTLOCK(s)) return nullptr;
    Uint32 f = s->format->format;
    return f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888 ? s : nullptr;
}

namespace {
// SDL gives the pitch in bytes while PixelBuffer counts pixels: 1920 bytes become 480. The pitch
// can exceed the width when rows are padded.
PixelBuffer Pixels(SDL_Surface* s) {
    return {static_cast<uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4};
}
}  // namespace

PixelBuffer SdlCanvas::DirectPixels(SDL_Surface* target) {
    return layer_ ? layerPixels_ : Pixels(target);
}

// The recording buffer is made as large as the target, so the same box serves both.
PixelClip SdlCanvas::CurrentClip(SDL_Surface* s) const {
    return clipped_ ? PixelClip{clip_[0], clip_[1], clip_[2], clip_[3]} : PixelClip{0, 0, s->w, s->h};
}

bool SdlCanvas::BeginLayerDevice(LayerCache& cache) {
    SDL_Surface* s = layer_ ? nullptr : DirectTarget();
    if (!s) return false;  // no pixels to draw into, or a picture inside a picture
    const size_t n = static_cast<size_t>(s->w) * s->h;
    // Only the pixel count matters here: going from 800 x 600 to 600 x 800 keeps the buffer, since
    // it is all zeros between recordings and the row length is set afresh below.
    if (scratch_.size() != n) scratch_.assign(n, 0u);
    layerPixels_ = {scratch_.data(), s->w, s->h, s->w};
    // An inside-out box: the first Touch() replaces all four sides through min and max, and if
    // nothing is drawn it stays empty.
    touched_ = {s->w, s->h, 0, 0};
    // A non-null layer_ is what marks a recording, so the cache has to stay alive until
    // EndLayerDevice().
    layer_ = &cache;
    layerSpoiled_ = false;
    return true;
}

void SdlCanvas::Touch(float x0, float y0, float x1, float y1) {
    if (!layer_) return;
    // Far-off (or not-a-number) coordinates are held to a range ints keep;
    // a pixel of slack on each side covers the antialiased rims.
    auto pixel = [](float v) {
        return v > 1e6f ? 1000000 : v > -1e6f ? static_cast<int>(std::floor(v)) : -1000000;
    };
    // The right and bottom sides are exclusive: a shape from x 10.2 to 20.7 gives 9 to 23.
    PixelClip box{pixel(x0) - 1, pixel(y0) - 1, pixel(x1) + 3, pixel(y1) + 3};
    touched_.x0 = std::min(touched_.x0, box.x0), touched_.y0 = std::min(touched_.y0, box.y0);
    touched_.x1 = std::max(touched_.x1, box.x1), touched_.y1 = std::max(touched_.y1, box.y1);
}

// Ends the recording and returns true only if the picture was captured. The capture has to come
// before the clearing, which wipes the same pixels.
bool SdlCanvas::EndLayerDevice() {
    if (!layer_) return false;
    PixelClip box = touched_;
    box.x0 = std::max(box.x0, 0), box.y0 = std::max(box.y0, 0);
    box.x1 = std::min(box.x1, layerPixels_.width), box.y1 = std::min(box.y1, layerPixels_.height);
    if (box.x0 >= box.x1 || box.y0 >= box.y1) box = {0, 0, 0, 0};
    if (!layerSpoiled_) layer_->Capture(layerPixels_, touched_);  // unclamped: it notes a cut picture
    // Cleared even after a spoiled recording, because the next one starts from a buffer it takes
    // to be all zeros.
    for (int y = box.y0; y < box.y1; ++y) {
        uint32_t* row = layerPixels_.pixels + static_cast<size_t>(y) * layerPixels_.pitch;
        std::fill(row + box.x0, row + box.x1, 0u);
    }
    layer_ = nullptr;
    layerPixels_ = {};
    return !layerSpoiled_;
}

bool SdlCanvas::BlitLayerDevice(const LayerCache& cache, int dx, int dy) {
    SDL_Surface* s = layer_ ? nullptr : DirectTarget();
    if (!s || !cache.valid) return false;
    SDL_RenderFlush(renderer_);
    PixelBuffer px = Pixels(s);
    cache.Blit(px, CurrentClip(s), dx, dy);
    ++callsThisFrame_;
    return true;
}

void SdlCanvas::DrawTrianglesDevice(std::span<const Vertex> vertices, std::span<const int> indices) {
    if (SDL_Surface* s = DirectTarget()) {
        SDL_RenderFlush(renderer_);  // what SDL has queued lies underneath
        if (layer_ && !vertices.empty()) {
            Vec2 lo = vertices[0].pos, hi = lo;
            for (const Vertex& v : vertices) {
                lo.x = std::min(lo.x, v.pos.x), lo.y = std::min(lo.y, v.pos.y);
                hi.x = std::max(hi.x, v.pos.x), hi.y = std::max(hi.y, v.pos.y);
            }
            Touch(lo.x, lo.y, hi.x, hi.y);
        }
        PixelBuffer px = DirectPixels(s);
        PixelClip clip = CurrentClip(s);
        RasterTriangles(px, clip, vertices, indices);
        return;
    }
    // Indices count from the start of their own call, so they are shifted past the vertices
    // already waiting: with 100 in the batch, index 2 becomes 102.
    int base = static_cast<int>(batchV_.size());
    batchV_.insert(batchV_.end(), vertices.begin(), vertices.end());
    for (int i : indices) batchI_.push_back(base + i);
}

void SdlCanvas::FillRectDevice(float x, float y, float w, float h, Color c) {
    // Plain rectangles take the renderer's fill path, which on the software
    // renderer is a span fill instead of triangle rasterising.
    if (SDL_Surface* s = DirectTarget()) {
        SDL_RenderFlush(renderer_);
        // Width and height may be negative, so the corners are sorted before they widen the box.
        Touch(std::min(x, x + w), std::min(y, y + h), std::max(x, x + w), std::max(y, y + h));
        PixelBuffer px = DirectPixels(s);
        PixelClip clip = CurrentClip(s);
        RasterRect(px, clip, x, y, w, h, c);
        return;
    }
    // Triangles batched earlier belong underneath this rectangle, so they go out first.
    Flush();
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_FRect r{x, y, w, h};
    SDL_RenderFillRectF(renderer_, &r);
    ++callsThisFrame_;
}

// Works only on a direct target. Otherwise it returns false and has drawn nothing.
bool SdlCanvas::FillConvexDevice(std::span<const Vec2> outline, std::span<const Color> colors) {
    SDL_Surface* s = DirectTarget();
    if (!s) return false;
    SDL_RenderFlush(renderer_);
    if (layer_ && !outline.empty()) {
        Vec2 lo = outline[0], hi = lo;
        for (Vec2 p : outline) {
            lo.x = std::min(lo.x, p.x), lo.y = std::min(lo.y, p.y);
            hi.x = std::max(hi.x, p.x), hi.y = std::max(hi.y, p.y);
        }
        Touch(lo.x, lo.y, hi.x, hi.y);
    }
    PixelBuffer px = DirectPixels(s);
    PixelClip clip = CurrentClip(s);
    RasterConvex(px, clip, outline, colors);
    return true;
}

void SdlCanvas::SetClipDevice(const Rect* d) {
    // The waiting triangles were issued under the old clip and must be drawn before it changes.
    Flush();
    if (!d) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        clipped_ = false;
        return;
    }
    // Rounds outwards so that partly covered pixels stay inside: 10.4 to 20.2 becomes 10 to 21.
    int x0 = static_cast<int>(std::floor(d->x)), y0 = static_cast<int>(std::floor(d->y));
    int x1 = static_cast<int>(std::ceil(d->Right())), y1 = static_cast<int>(std::ceil(d->Top()));
    // An empty clip must still clip everything: SDL treats a zero-size rect as "no clip".
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    clipped_ = true;
    clip_[0] = r.x, clip_[1] = r.y, clip_[2] = r.x + r.w, clip_[3] = r.y + r.h;
    // clip_ keeps the empty box for direct drawing, while SDL gets a single pixel that lies off
    // the target.
    if (r.w == 0 || r.h == 0) r = {-10, -10, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

float SdlCanvas::MeasureTextPx(std::string_view utf8, int px, bool bold) {
    return text_->Measure(utf8, px, bold);
}

FontMetrics SdlCanvas::MetricsPx(int px, bool bold) {
    return text_->Metrics(px, bold);
}

// The corners of q run top-left, top-right, bottom-right, bottom-left as the text reads. Upright,
// unmirrored text takes only its top-left corner from q and its size from the rendered string;
// other text is stretched over the whole quad.
void SdlCanvas::DrawTextDevice(std::string_view utf8, int px, bool bold, const Vec2 q[4], Color c) {
    const bool axisAligned = std::fabs(q[0].y - q[1].y) < 0.01f && std::fabs(q[0].x - q[3].x) < 0.01f &&
                             q[1].x > q[0].x && q[3].y > q[0].y;
    // Whole pixels keep glyphs crisp: the string maps 1:1 onto the screen.
    const float left = std::round(q[0].x), top = std::round(q[0].y);
    if (SDL_Surface* s = DirectTarget(); s && axisAligned) {
        // Software targets blend the coverage themselves, so text lands in
        // drawing order with the shapes and in pictures being recorded.
        const TextMask* mask = text_->Mask(utf8, px, bold);
        if (!mask) return;
        SDL_RenderFlush(renderer_);
        Touch(left, top, left + mask->w, top + mask->h);
        PixelBuffer pixels = DirectPixels(s);
        // Converting a float beyond int's range is undefined, so far-off positions are clamped
        // first.
        const int x = static_cast<int>(std::clamp(left, -1e6f, 1e6f)),
                  y = static_cast<int>(std::clamp(top, -1e6f, 1e6f));
        RasterMask(pixels, CurrentClip(s), x, y, mask->alpha.data(), mask->w, mask->h, mask->w, c);
        ++callsThisFrame_;
        return;
    }
    if (layer_) {
        layerSpoiled_ = true;  // turned or mirrored text goes through SDL, onto the screen only
        return;
    }
    int w = 0, h = 0;
    // Looked up before the flush, so a string that yields no texture does not split the batch.
    SDL_Texture* tex = text_->Texture(utf8, px, bold, w, h);
    if (!tex) return;
    Flush();
    if (axisAligned) {
        // The cached texture is white and shared by all uses of the string, so its tint is set at
        // each draw.
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        SDL_FRect dst{left, top, static_cast<float>(w), static_cast<float>(h)};
        SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
    } else {
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        SDL_Vertex v[4];
        const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i) v[i] = {{q[i].x, q[i].y}, {c.r, c.g, c.b, c.a}, {uv[i][0], uv[i][1]}};
        // Two triangles that share the diagonal from corner 0 to corner 2.
        int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer_, tex, v, 4, idx, 6);
    }
    ++callsThisFrame_;
}

}  // namespace eng::sdl
