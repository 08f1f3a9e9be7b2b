// blockaway-colorsim: how a screenshot looks to red-green colour-blind
// players. For each IN.png it writes IN-deuteranopia.png and
// IN-protanopia.png beside it (or into OUT_DIR) through the same simulation
// the palette test measures with (engine/base/ColorVision.h).
//
//   blockaway-colorsim [--out OUT_DIR] IN.png...

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include "engine/base/ColorVision.h"
#include "engine/sdl/Capture.h"

namespace fs = std::filesystem;

// Returns 0 when every picture was written, 1 when some file could not be read or written, and 2
// for wrong arguments. One bad file does not stop the others.
int main(int argc, char** argv) {
    std::vector<fs::path> inputs;
    std::optional<fs::path> out;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help") {
            std::puts("usage: blockaway-colorsim [--out OUT_DIR] IN.png...");
            return 0;
        }
        // As the last argument, --out has no value, so it falls through to the next branch and is
        // reported as an unknown option.
        if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "blockaway-colorsim: unknown option %s\n", a.c_str());
            return 2;
        } else {
            inputs.emplace_back(a);
        }
    }
    if (inputs.empty()) {
        std::fputs("usage: blockaway-colorsim [--out OUT_DIR] IN.png...\n", stderr);
        return 2;
    }
    int status = 0;
    for (const fs::path& in : inputs) {
        int w = 0, h = 0, n = 0;
        // Asking for 4 channels makes the buffer RGBA whatever the file holds; n receives the
        // file's own channel count and is not used.
        unsigned char* pixels = stbi_load(in.string().c_str(), &w, &h, &n, 4);
        if (!pixels) {
            std::fprintf(stderr, "blockaway-colorsim: %s is not a readable PNG\n", in.string().c_str());
            status = 1;
            continue;
        }
        for (eng::ColorVision v : {eng::ColorVision::Deuteranopia, eng::ColorVision::Protanopia}) {
            eng::sdl::Image image;
            image.width = w;
            image.height = h;
            // A fresh copy for each kind of vision, so the second simulation does not start from
            // the first one's result. The cast comes first so the product is computed in size_t,
            // not int.
            image.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
            for (size_t p = 0; p + 3 < image.rgba.size(); p += 4) {
                // The colour is simulated as opaque, and the pixel's own alpha byte stays as it
                // was.
                const eng::Color c = eng::SeenAs({image.rgba[p], image.rgba[p + 1], image.rgba[p + 2], 255}, v);
                image.rgba[p] = c.r, image.rgba[p + 1] = c.g, image.rgba[p + 2] = c.b;
            }
            // For a bare file name the parent path is empty, so the result lands in the working
            // directory. Otherwise shots/a.png gives shots/a-protanopia.png.
            const fs::path dir = out ? *out : in.parent_path();
            const fs::path file =
                dir / (in.stem().string() + "-" + std::string(eng::ColorVisionName(v)) + ".png");
            if (!eng::sdl::WritePng(image, file)) status = 1;
            else std::printf("%s\n", file.string().c_str());
        }
        // Freed only after both passes, as each copies from it.
        stbi_image_free(pixels);
    }
    return status;
}
