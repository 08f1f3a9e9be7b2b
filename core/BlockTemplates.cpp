/*
 * Turns the JSON text of the block templates into a checked set for one mode, and looks templates
 * up in that set. Both loaders only fetch text and pass it to ParseBlockTemplates, which turns
 * away modes without sliding blocks before it parses anything. ReadSet then walks the document
 * through ReadList and ReadTemplate, and the first fault found throws. The throw ends the whole
 * read, so a caller gets a complete set or nullopt, never a partly filled one.
 */
#include "core/BlockTemplates.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "core/Level.h"
#include "core/Mode.h"
#include "engine/base/Assets.h"
#include "engine/base/JsonTools.h"
#include "engine/base/Log.h"

namespace {

using nlohmann::json;

// A template file fault, carried up to the one log line of the parse.
struct TemplateError {
    std::string what;
};

enum class ListKind { Escape, Movable, Obstacle };

// The three ranges do not overlap and a negative index fits none of them, so an index alone tells
// which list a template belongs to.
bool PrefabIndexFits(ListKind kind, int prefabIndex) {
    switch (kind) {
        case ListKind::Escape:
            return prefabIndex == 0;
        case ListKind::Movable:
            return prefabIndex >= 1 && prefabIndex <= 9;
        case ListKind::Obstacle:
            return prefabIndex >= 10;
    }
    return false;
}

BlockTemplate ReadTemplate(const json& j, ListKind kind, const std::string& where) {
    if (!j.is_object()) throw TemplateError{where + " is not an object"};
    BlockTemplate t;
    t.prefabIndex = JsonTools::ReadInt32(j, "prefabIndex");
    t.length = JsonTools::ReadInt32(j, "length");
    t.shape = j.at("shape").get<std::vector<Cell>>();
    t.color = j.at("color").get<std::string>();
    t.name = j.value("name", std::string());
    // Made only once the fields are read, so that it can name the index, as in "mode 1
    // sliderPrefabs[2] (prefabIndex 3)"; a missing shape or color is reported by the JSON
    // library's own message instead.
    const std::string label = where + " (prefabIndex " + std::to_string(t.prefabIndex) + ")";
    if (!PrefabIndexFits(kind, t.prefabIndex))
        throw TemplateError{label + ": prefabIndex out of range for its list"};
    if (t.length < 1) throw TemplateError{label + ": length must be at least 1"};
    if (t.shape.empty()) throw TemplateError{label + ": empty shape"};
    // Row and column minima are taken separately, so cells (0, 1) and (1, 0) pass though (0, 0) is
    // not among them, while (1, 0) and (1, 1) fail with a smallest row of 1.
    int minRow = t.shape[0].x, minCol = t.shape[0].y;
    for (const Cell& c : t.shape) {
        minRow = std::min(minRow, c.x);
        minCol = std::min(minCol, c.y);
    }
    if (minRow != 0 || minCol != 0) throw TemplateError{label + ": shape must start at cell (0, 0)"};
    if (!IsTemplateColor(t.color)) throw TemplateError{label + ": bad colour \"" + t.color + "\""};
    return t;
}

std::vector<BlockTemplate> ReadList(const json& parent, const char* key, ListKind kind,
                                    const std::string& where) {
    const json& list = parent.at(key);
    if (!list.is_array()) throw TemplateError{where + key + " is not an array"};
    std::vector<BlockTemplate> out;
    std::set<int> seen;
    for (size_t i = 0; i < list.size(); ++i) {
        out.push_back(ReadTemplate(list[i], kind, where + key + "[" + std::to_string(i) + "]"));
        // Escape entries are picked by the mode's place in the mode table, the others by prefabIndex.
        if (kind != ListKind::Escape && !seen.insert(out.back().prefabIndex).second)
            throw TemplateError{where + key + ": prefabIndex " + std::to_string(out.back().prefabIndex) +
                                " twice"};
    }
    return out;
}

BlockTemplateSet ReadSet(const json& root, int model) {
    if (!root.is_object()) throw TemplateError{"top level is not an object"};
    BlockTemplateSet set;
    // The whole escape list is checked, not just this mode's entry, because it is indexed by mode;
    // one broken entry fails the load whichever mode is asked for.
    set.escapePrefabs = ReadList(root, "escapePrefabs", ListKind::Escape, "");
    if (ModeIndex(ModeOf(model)) >= static_cast<int>(set.escapePrefabs.size()))
        throw TemplateError{"no escape template for mode " + std::to_string(model)};
    if (root.contains("escapeSliderTets")) {
        set.escapeSliderTets = root.at("escapeSliderTets").get<std::vector<std::string>>();
        for (const std::string& c : set.escapeSliderTets)
            if (!IsTemplateColor(c)) throw TemplateError{"escapeSliderTets: bad colour \"" + c + "\""};
    }
    const json& modes = root.at("modes");
    if (!modes.is_array()) throw TemplateError{"modes is not an array"};
    for (const json& m : modes) {
        // Entries of other modes are skipped before their lists are read, so a fault in those does
        // not stop this mode from loading; the first entry with this model ends the search.
        if (!m.is_object() || JsonTools::ReadInt32(m, "model") != model) continue;
        const std::string where = "mode " + std::to_string(model) + " ";
        set.sliderPrefabs = ReadList(m, "sliderPrefabs", ListKind::Movable, where);
        set.obstaclePrefabs = ReadList(m, "obstaclePrefabs", ListKind::Obstacle, where);
        return set;
    }
    throw TemplateError{"no templates for mode " + std::to_string(model)};
}

}  // namespace

bool IsTemplateColor(std::string_view text) {
    if (text.size() != 6 && text.size() != 8) return false;
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

std::optional<BlockTemplateSet> ParseBlockTemplates(std::string_view text, int model) {
    if (!IsSliding(ModeOf(model))) {
        eng::LogError("Block templates: mode " + std::to_string(model) + " has no block templates");
        return std::nullopt;
    }
    try {
        return ReadSet(json::parse(text), model);
    } catch (const TemplateError& e) {
        eng::LogError("Block templates: " + e.what);
    } catch (const json::exception& e) {
        // Covers missing keys and wrong types met in ReadSet as well as text that is not JSON, as
        // the library derives all of these from json::exception.
        eng::LogError(std::string("Block templates: unreadable text: ") + e.what());
    }
    return std::nullopt;
}

std::optional<BlockTemplateSet> LoadBlockTemplates(const std::filesystem::path& file, int model) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        eng::LogError("Block templates: cannot read " + file.string());
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file adds nothing to the stream, so the parser gets empty text, refuses it, and the
    // load ends in nullopt with a log line.
    text << in.rdbuf();
    return ParseBlockTemplates(text.str(), model);
}

std::optional<BlockTemplateSet> LoadBlockTemplates(int model) {
    std::optional<std::string> text = eng::Assets::ReadText(kBlockTemplatesAsset);
    if (!text) return std::nullopt;  // ReadText has logged why
    return ParseBlockTemplates(*text, model);
}

// The result points into `set`, so it is valid only while the set lives and its lists stay
// unchanged.
const BlockTemplate* FindBlockTemplate(const BlockTemplateSet& set, int model, int prefabIndex) {
    if (prefabIndex == 0) {
        const int at = ModeIndex(ModeOf(model));
        if (at < 0 || at >= static_cast<int>(set.escapePrefabs.size())) return nullptr;
        return &set.escapePrefabs[at];
    }
    // A negative index lands in the slider list, where ReadTemplate let only 1 to 9 in, and so
    // finds nothing.
    const auto& list = prefabIndex <= 9 ? set.sliderPrefabs : set.obstaclePrefabs;
    auto it = std::find_if(list.begin(), list.end(),
                           [prefabIndex](const BlockTemplate& t) { return t.prefabIndex == prefabIndex; });
    return it == list.end() ? nullptr : &*it;
}
