// blockaway-icons: draws the game's icons with its own renderer.
//   blockaway-icons OUT_DIR NAME SIZE...  the desktop icon (the window icon's art)
//       at each SIZE as OUT_DIR/hicolor/SIZExSIZE/apps/NAME.png, the icon theme
//       layout the desktop looks in; run by the build, installed with the game.
//   blockaway-icons --web OUT_DIR          the web page's home-screen icons,
//       OUT_DIR/icon-192.png and icon-512.png (make web).

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/AppIcon.h"
#include "engine/base/CommandLine.h"

namespace {

constexpr const char* kProgram = "blockaway-icons";

int WebIcons(const std::filesystem::path& out) {
    for (int size : {192, 512}) {
        const std::optional<eng::sdl::Image> icon = DrawWebIcon(size);
        const std::filesystem::path file = out / ("icon-" + std::to_string(size) + ".png");
        if (!icon || !eng::sdl::WritePng(*icon, file)) {
            std::fprintf(stderr, "%s: cannot draw %s\n", kProgram, file.c_str());
            return 1;
        }
        std::printf("wrote %s\n", file.c_str());
    }
    return 0;
}

int DesktopIcons(const std::filesystem::path& out, const std::string& name, int count, char** sizes) {
    for (int i = 0; i < count; ++i) {
        const std::optional<int> size = eng::cli::ParseNumber<int>(sizes[i], 8, 1024);
        if (!size) return eng::cli::UsageError(kProgram, eng::cli::NumberWanted("SIZE", 8, 1024, sizes[i]));
        const std::string dim = std::to_string(*size) + "x" + std::to_string(*size);
        const std::optional<eng::sdl::Image> icon = DrawAppIcon(*size);
        if (!icon || !eng::sdl::WritePng(*icon, out / "hicolor" / dim / "apps" / (name + ".png"))) {
            std::fprintf(stderr, "%s: cannot draw the %s icon\n", kProgram, dim.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::printf("usage: %s OUT_DIR NAME SIZE...  the desktop icons, OUT_DIR/hicolor/SIZExSIZE/apps/NAME.png\n"
                    "       %s --web OUT_DIR          the web page's icons, OUT_DIR/icon-192.png and icon-512.png\n",
                    kProgram, kProgram);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--web") == 0) return WebIcons(argv[2]);
    if (argc < 4 || argv[1][0] == '-')
        return eng::cli::UsageError(kProgram, "takes OUT_DIR NAME SIZE... or --web OUT_DIR");
    return DesktopIcons(argv[1], argv[2], argc - 3, argv + 3);
}
