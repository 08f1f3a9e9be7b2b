#pragma once
// eng::Canvas on an SDL_Renderer (hardware or software). Triangles are
// batched and sent with SDL_RenderGeometry when the state changes (a clip,
// a text run, a plain rectangle) and at EndFrame.
//
// On a software target (the offscreen screen, or a window on SDL's software
// renderer) shapes are instead drawn straight into the target's pixels by
// eng::RasterTriangles, which is far faster than SDL's generic software
// triangles, and straight text is blended from its coverage mask; turned text
// still goes through SDL, and SDL's queue is flushed before each direct draw
// so everything lands in drawing order.
//
// Including this header pulls no SDL in.

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Canvas.h"
#include "engine/base/Rasterizer.h"
#include "engine/sdl/TextRenderer.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace eng::sdl {

class SdlCanvas : public Canvas {
public:
    // The renderer outlives the canvas. softwareTarget, when given, returns the
    // surface the (software) renderer draws into, for direct drawing.
    explicit SdlCanvas(SDL_Renderer* renderer, std::function<SDL_Surface*()> softwareTarget = {});
    ~SdlCanvas() override;

    // Clears the whole target and resets transform, alpha and clips.
    void BeginFrame(Color clear);
    // Sends what is batched; the caller presents (window) or reads pixels (headless).
    void EndFrame();
    Vec2 DeviceSize() const override;

    SDL_Renderer* renderer() const { return renderer_; }
    TextRenderer& text() { return *text_; }
    int drawCalls() const { return drawCalls_; }  // geometry and copy calls in the last frame

protected:
    void DrawTrianglesDevice(std::span<const Vertex> vertices, std::span<const int> indices) override;
    void FillRectDevice(float x, float y, float w, float h, Color c) override;
    bool FillConvexDevice(std::span<const Vec2> outline, std::span<const Color> colors) override;
    void SetClipDevice(const Rect* deviceRect) override;
    float MeasureTextPx(std::string_view utf8, int px, bool bold) override;
    FontMetrics MetricsPx(int px, bool bold) override;
    void DrawTextDevice(std::string_view utf8, int px, bool bold, const Vec2 quad[4], Color c) override;
    bool BeginLayerDevice(LayerCache& cache) override;
    bool EndLayerDevice() override;
    bool BlitLayerDevice(const LayerCache& cache, int dx, int dy) override;

private:
    void Flush();
    // The target's pixels when shapes can be drawn into them directly.
    SDL_Surface* DirectTarget();
    // Where direct drawing goes: the picture being recorded, else the target.
    PixelBuffer DirectPixels(SDL_Surface* target);
    PixelClip CurrentClip(SDL_Surface* target) const;

    SDL_Renderer* renderer_;
    std::unique_ptr<TextRenderer> text_;
    std::function<SDL_Surface*()> softwareTarget_;
    bool clipped_ = false;
    int clip_[4] = {0, 0, 0, 0};  // x0, y0, x1, y1 of the current clip
    std::vector<Vertex> batchV_;
    std::vector<int> batchI_;
    int drawCalls_ = 0, callsThisFrame_ = 0;
    // Recording an offscreen picture: shapes and straight text go into its
    // pixels; turned text cannot (SDL draws it on the target) and spoils it.
    // Recording goes into one device-sized buffer kept transparent between
    // recordings; only the box drawn into is copied out and cleared again.
    void Touch(float x0, float y0, float x1, float y1);
    LayerCache* layer_ = nullptr;
    std::vector<uint32_t> scratch_;
    PixelBuffer layerPixels_;
    PixelClip touched_;
    bool layerSpoiled_ = false;
};

}  // namespace eng::sdl
