#pragma once
// Reading back what a renderer drew, and PNG encoding of it.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/base/Canvas.h"

struct SDL_Renderer;

namespace eng::sdl {

// Tightly packed 8-bit RGBA, rows top to bottom.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    Color At(int x, int y) const {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

// The pixels of a device rectangle (clamped to the target); the whole target
// when rect is null. nullopt with a log line when the renderer cannot read.
std::optional<Image> ReadPixels(SDL_Renderer* renderer, const Rect* deviceRect = nullptr);

std::vector<uint8_t> EncodePng(const Image& image);
// Writes image as a PNG file; false with a log line on failure.
bool WritePng(const Image& image, const std::filesystem::path& path);

}  // namespace eng::sdl
