/*
 * Copies pixels out of an SDL renderer and encodes them as PNG, in memory first and then to a
 * file. WritePng takes an empty result from EncodePng as its failure signal.
 */
#include "engine/sdl/Capture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/base/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace eng::sdl {

std::optional<Image> ReadPixels(SDL_Renderer* renderer, const Rect* d) {
    int tw = 0, th = 0;
    if (SDL_GetRendererOutputSize(renderer, &tw, &th) != 0) return std::nullopt;
    SDL_Rect r{0, 0, tw, th};
    if (d) {
        // Edges round outwards so that partly covered pixels are kept: x from 10.3 to 20.2 becomes
        // 10 to 21, a width of 11.
        int x0 = std::clamp(static_cast<int>(std::floor(d->x)), 0, tw);
        int y0 = std::clamp(static_cast<int>(std::floor(d->y)), 0, th);
        int x1 = std::clamp(static_cast<int>(std::ceil(d->Right())), 0, tw);
        int y1 = std::clamp(static_cast<int>(std::ceil(d->Top())), 0, th);
        r = {x0, y0, x1 - x0, y1 - y0};
    }
    // A rectangle wholly off the target has both edges clamped to the same value, which leaves a
    // zero width or height.
    if (r.w <= 0 || r.h <= 0) {
        LogWarning("capture: the rectangle lies outside the screen");
        return std::nullopt;
    }
    Image img{r.w, r.h, std::vector<uint8_t>(static_cast<size_t>(r.w) * r.h * 4)};
    // RGBA32 means the bytes R, G, B, A in memory order on any host, and a pitch of w * 4 leaves
    // no padding between rows.
    if (SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), r.w * 4) != 0) {
        LogError(std::string("capture: cannot read pixels: ") + SDL_GetError());
        return std::nullopt;
    }
    return img;
}

std::vector<uint8_t> EncodePng(const Image& image) {
    std::vector<uint8_t> out;
    if (image.width <= 0 || image.height <= 0) return out;
    // The callback appends what it is handed. If encoding fails, out stays empty.
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            auto* v = static_cast<std::vector<uint8_t>*>(ctx);
            v->insert(v->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
        },
        &out, image.width, image.height, 4, image.rgba.data(), image.width * 4);
    return out;
}

bool WritePng(const Image& image, const std::filesystem::path& path) {
    std::vector<uint8_t> png = EncodePng(image);
    if (png.empty()) {
        LogError("capture: cannot encode " + path.string());
        return false;
    }
    std::error_code ec;
    // The error code is not examined, since a folder that could not be made shows up as a failed
    // open.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes the buffered bytes, so a late write error is seen by the test below.
    f.close();
    if (!f) {
        LogError("capture: cannot write " + path.string());
        return false;
    }
    return true;
}

}  // namespace eng::sdl
