// The desktop's fonts through fontconfig; the web page's are in FontFinderPage.cpp.
#ifndef __EMSCRIPTEN__
#include "engine/sdl/FontFinder.h"

#include <fontconfig/fontconfig.h>

#include <memory>

#include "engine/base/Log.h"

namespace eng::sdl {

namespace {

// Latin and a sample of the Chinese the menus and messages use.
constexpr const char* kCoverageSample = "AZaz09?!关卡设置完成解锁等级中文";

struct FcDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
    void operator()(FcCharSet* c) const { FcCharSetDestroy(c); }
};

bool Covers(FcPattern* font, const char* utf8) {
    FcCharSet* cs = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &cs) != FcResultMatch || !cs) return false;
    const FcChar8* s = reinterpret_cast<const FcChar8*>(utf8);
    int len = static_cast<int>(std::char_traits<char>::length(utf8));
    while (len > 0) {
        FcChar32 c = 0;
        int n = FcUtf8ToUcs4(s, &c, len);
        if (n <= 0) return false;
        if (!FcCharSetHasChar(cs, c)) return false;
        s += n;
        len -= n;
    }
    return true;
}

std::optional<FontFile> ToFile(FcPattern* font) {
    FcChar8* file = nullptr;
    int index = 0;
    FcChar8* family = nullptr;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    FcPatternGetString(font, FC_FAMILY, 0, &family);
    return FontFile{reinterpret_cast<const char*>(file), index,
                    family ? reinterpret_cast<const char*>(family) : ""};
}

// The best font fontconfig offers for the pattern, if it covers the sample.
std::optional<FontFile> TryPattern(const char* pattern, bool bold) {
    std::unique_ptr<FcPattern, FcDeleter> pat(FcNameParse(reinterpret_cast<const FcChar8*>(pattern)));
    if (!pat) return std::nullopt;
    FcPatternAddInteger(pat.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(nullptr, pat.get(), FcMatchPattern);
    FcDefaultSubstitute(pat.get());
    FcResult result;
    std::unique_ptr<FcFontSet, FcDeleter> set(FcFontSort(nullptr, pat.get(), FcFalse, nullptr, &result));
    if (!set) return std::nullopt;
    for (int i = 0; i < set->nfont; ++i) {
        std::unique_ptr<FcPattern, FcDeleter> font(FcFontRenderPrepare(nullptr, pat.get(), set->fonts[i]));
        if (!font || !Covers(font.get(), kCoverageSample)) continue;
        // Outline fonts only: SDL2_ttf cannot scale bitmap strikes.
        FcBool outline = FcTrue;
        FcPatternGetBool(font.get(), FC_OUTLINE, 0, &outline);
        if (!outline) continue;
        return ToFile(font.get());
    }
    return std::nullopt;
}

}  // namespace

namespace {
std::optional<FontFile> Search(bool bold) {
    if (!FcInit()) {
        LogError("font: fontconfig failed to start");
        return std::nullopt;
    }
    for (const char* pattern :
         {"Noto Sans CJK SC", "Source Han Sans SC", "sans-serif:lang=zh-cn", ":lang=zh"}) {
        if (auto f = TryPattern(pattern, bold)) {
            LogDebug("font: using " + f->family + " (" + f->path + ")");
            return f;
        }
    }
    LogError("font: no installed font covers both Latin and Chinese (install fonts-noto-cjk)");
    return std::nullopt;
}
}  // namespace

std::optional<FontFile> FindGameFont(bool bold) {
    // The installed fonts do not change while the game runs: ask once.
    static const std::optional<FontFile> regular = Search(false), heavy = Search(true);
    return bold ? heavy : regular;
}

bool FontCovers(const FontFile& font, const char* utf8) {
    if (!FcInit()) return false;
    int count = 0;
    FcBlanks* blanks = nullptr;
    std::unique_ptr<FcPattern, FcDeleter> pat(
        FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(font.path.c_str()), font.index, blanks, &count));
    return pat && Covers(pat.get(), utf8);
}

}  // namespace eng::sdl

// fontconfig keeps a few blocks from parsing its configuration files that it
// never frees; LeakSanitizer (the debug build) would report them at exit in
// every program that draws text. They are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
// Nor is the tally of those suppressed blocks, which would follow a program's
// last line on stderr (a refusal's one line would become seven).
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
#endif  // __EMSCRIPTEN__
