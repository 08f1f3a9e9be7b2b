// blockaway-icons OUT_DIR NAME SIZE...: draws the game's icon (the window
// icon's art) at each SIZE and writes OUT_DIR/hicolor/SIZExSIZE/apps/NAME.png,
// the icon theme layout the desktop looks in. Run by the build; its PNGs are
// installed with the game.

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/AppIcon.h"
#include "engine/base/CommandLine.h"

int main(int argc, char** argv) {
    constexpr const char* kProgram = "blockaway-icons";
    if (argc < 4) return eng::cli::UsageError(kProgram, "takes OUT_DIR NAME SIZE...");
    const std::filesystem::path out = argv[1];
    const std::string name = argv[2];
    for (int i = 3; i < argc; ++i) {
        const std::optional<int> size = eng::cli::ParseNumber<int>(argv[i], 8, 1024);
        if (!size) return eng::cli::UsageError(kProgram, eng::cli::NumberWanted("SIZE", 8, 1024, argv[i]));
        const std::string dim = std::to_string(*size) + "x" + std::to_string(*size);
        const std::optional<eng::sdl::Image> icon = DrawAppIcon(*size);
        if (!icon || !eng::sdl::WritePng(*icon, out / "hicolor" / dim / "apps" / (name + ".png"))) {
            std::fprintf(stderr, "%s: cannot draw the %s icon\n", kProgram, dim.c_str());
            return 1;
        }
    }
    return 0;
}
