/*
 * Builds a surface, a software renderer on it and a canvas on that, then runs frames through the
 * canvas. A failed step leaves the later members null, which the frame and capture methods check
 * for.
 */
#include "engine/headless/HeadlessScreen.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace eng::headless {

HeadlessScreen::HeadlessScreen(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        LogError(std::string("headless: cannot create the screen surface: ") + SDL_GetError());
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        LogError(std::string("headless: cannot create the software renderer: ") + SDL_GetError());
        return;
    }
    // The canvas comes last, so ok() can test it alone to know that all three exist.
    canvas_ = std::make_unique<sdl::SdlCanvas>(renderer_, [s = surface_] { return s; });
    frame_ = CanvasFrame::Fit({static_cast<float>(surface_->w), static_cast<float>(surface_->h)});
}

HeadlessScreen::~HeadlessScreen() {
    // The canvas must go while its renderer still exists. Left to the member's own destructor, it
    // would outlive the renderer and the surface.
    canvas_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void HeadlessScreen::BeginFrame(Color clear) {
    if (!canvas_) return;
    // Set again on each frame, so code that defaults to CanvasFrame::Main() maps points for this
    // screen.
    CanvasFrame::SetMain(frame_);
    canvas_->BeginFrame(clear);
    canvas_->SetView(frame_.LayoutToDevice());
}

void HeadlessScreen::EndFrame() {
    if (canvas_) canvas_->EndFrame();
}

std::optional<sdl::Image> HeadlessScreen::Capture(const Rect* deviceRect) {
    if (!renderer_) return std::nullopt;
    return sdl::ReadPixels(renderer_, deviceRect);
}

bool HeadlessScreen::Screenshot(const std::filesystem::path& path, const Rect* deviceRect) {
    auto img = Capture(deviceRect);
    return img && sdl::WritePng(*img, path);
}

}  // namespace eng::headless
