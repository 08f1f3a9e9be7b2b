#pragma once
// An offscreen screen: a software renderer drawing into an SDL_Surface, with
// no window and no video driver, for headless runs, tests and benchmarks.

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/base/CanvasFrame.h"
#include "engine/sdl/Capture.h"
#include "engine/sdl/SdlCanvas.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace eng::headless {

class HeadlessScreen {
public:
    // Device size in pixels; the canvas frame fits 720 x 1280 layout units into it.
    explicit HeadlessScreen(int width = 720, int height = 1280);
    ~HeadlessScreen();
    HeadlessScreen(const HeadlessScreen&) = delete;
    HeadlessScreen& operator=(const HeadlessScreen&) = delete;

    bool ok() const { return canvas_ != nullptr; }
    sdl::SdlCanvas& canvas() { return *canvas_; }
    const CanvasFrame& frame() const { return frame_; }

    // Starts a frame: clears to `clear` (the letterbox colour) and sets the view.
    void BeginFrame(Color clear);
    void EndFrame();

    std::optional<sdl::Image> Capture(const Rect* deviceRect = nullptr);
    bool Screenshot(const std::filesystem::path& path, const Rect* deviceRect = nullptr);

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<sdl::SdlCanvas> canvas_;
    CanvasFrame frame_;
};

}  // namespace eng::headless
