#pragma once
// eng::Canvas on an SDL_Renderer (hardware or software). Triangles are
// batched and sent with SDL_RenderGeometry when the state changes (a clip,
// a text run, a plain rectangle) and at EndFrame. Including this header pulls
// no SDL in.

#include <memory>
#include <vector>

#include "engine/base/Canvas.h"
#include "engine/sdl/TextRenderer.h"

struct SDL_Renderer;

namespace eng::sdl {

class SdlCanvas : public Canvas {
public:
    explicit SdlCanvas(SDL_Renderer* renderer);  // the renderer outlives the canvas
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
    void SetClipDevice(const Rect* deviceRect) override;
    float MeasureTextPx(std::string_view utf8, int px, bool bold) override;
    FontMetrics MetricsPx(int px, bool bold) override;
    void DrawTextDevice(std::string_view utf8, int px, bool bold, const Vec2 quad[4], Color c) override;

private:
    void Flush();

    SDL_Renderer* renderer_;
    std::unique_ptr<TextRenderer> text_;
    std::vector<Vertex> batchV_;
    std::vector<int> batchI_;
    int drawCalls_ = 0, callsThisFrame_ = 0;
};

}  // namespace eng::sdl
