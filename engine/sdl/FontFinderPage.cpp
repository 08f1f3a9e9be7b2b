// The web page's fonts: the page brings subsets of Noto Sans CJK SC (regular
// and bold) cut at build time to the characters of the game's own texts, in
// its data package under /fonts. There is no fontconfig in the browser.
#ifdef __EMSCRIPTEN__
#include <SDL_ttf.h>

#include <filesystem>
#include <memory>

#include "engine/base/Log.h"
#include "engine/base/TextLayout.h"
#include "engine/sdl/FontFinder.h"

namespace eng::sdl {

std::optional<FontFile> FindGameFont(bool bold) {
    FontFile font{bold ? "/fonts/GameFont-Bold.otf" : "/fonts/GameFont-Regular.otf", 0, "Noto Sans CJK SC"};
    std::error_code ec;
    if (!std::filesystem::is_regular_file(font.path, ec)) {
        LogError("font: the page's font " + font.path + " is missing");
        return std::nullopt;
    }
    return font;
}

bool FontCovers(const FontFile& font, const char* utf8) {
    if (!TTF_WasInit() && TTF_Init() != 0) return false;
    std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)> face(TTF_OpenFontIndex(font.path.c_str(), 16, font.index),
                                                             &TTF_CloseFont);
    if (!face) return false;
    const std::string_view text(utf8);
    for (size_t i = 0; i < text.size();)
        if (!TTF_GlyphIsProvided32(face.get(), static_cast<Uint32>(NextCodePoint(text, i)))) return false;
    return true;
}

}  // namespace eng::sdl
#endif  // __EMSCRIPTEN__
