/*
 * Keeps one table from resource path to drawing function and calls the matching entry on request.
 * Lookups go through Find, and Draw remembers paths that missed, so a missing picture drawn each
 * frame does not flood the log.
 */
#include "engine/base/Sprites.h"

#include <map>
#include <set>

#include "engine/base/Log.h"

namespace eng::Sprites {

namespace {
struct Registry {
    std::map<std::string, SpriteDef, std::less<>> defs;
    std::set<std::string, std::less<>> reported;  // unknown paths already logged
};
Registry& Get() {
    static Registry r;
    return r;
}
}  // namespace

void Register(std::string path, SpriteDef def) {
    // Must run before the next line moves path away.
    Get().reported.erase(path);
    Get().defs[std::move(path)] = std::move(def);
}

const SpriteDef* Find(std::string_view path) {
    auto& defs = Get().defs;
    auto it = defs.find(path);
    // An entry without a draw function counts as missing, so callers can invoke draw unchecked.
    return it == defs.end() || !it->second.draw ? nullptr : &it->second;
}

bool Exists(std::string_view path) {
    return Find(path) != nullptr;
}

void Draw(std::string_view path, Canvas& canvas, Rect box, Color tint) {
    if (path.empty()) return;
    if (const SpriteDef* d = Find(path)) {
        d->draw(canvas, box, tint);
        return;
    }
    auto& reported = Get().reported;
    if (reported.find(path) == reported.end()) {
        reported.emplace(path);
        LogWarning("sprite: no picture is registered for \"" + std::string(path) + "\"");
    }
}

void Clear() {
    Get().defs.clear();
    Get().reported.clear();
}

}  // namespace eng::Sprites
