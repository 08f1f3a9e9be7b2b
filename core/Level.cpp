#include "core/Level.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace {

// A whole number that fits 32 bits. nlohmann would cut a fraction silently
// and turn a huge float into an undefined conversion, so both are refused.
int32_t ReadInt32(const nlohmann::json& j, const char* key) {
    const nlohmann::json& v = j.at(key);
    if (v.is_number_integer()) {
        auto wide = v.get<int64_t>();
        if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
            wide = std::numeric_limits<int64_t>::max();
        if (wide >= std::numeric_limits<int32_t>::min() && wide <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(wide);
    }
    throw nlohmann::json::type_error::create(302, std::string(key) + " must be a 32-bit whole number", &v);
}

}  // namespace

namespace eng {
void to_json(nlohmann::json& j, const Cell& c) { j = nlohmann::json{{"x", c.x}, {"y", c.y}}; }
void from_json(const nlohmann::json& j, Cell& c) {
    c.x = ReadInt32(j, "x");
    c.y = ReadInt32(j, "y");
}
}  // namespace eng

void to_json(nlohmann::json& j, const SliderData& s) {
    j = nlohmann::json{{"_index", s._index},
                       {"prefabIndex", s.prefabIndex},
                       {"length", s.length},
                       {"dir", static_cast<int32_t>(s.dir)},
                       {"occupa", s.occupa}};
}

void from_json(const nlohmann::json& j, SliderData& s) {
    s._index = ReadInt32(j, "_index");
    s.prefabIndex = ReadInt32(j, "prefabIndex");
    s.length = ReadInt32(j, "length");
    int32_t dir = ReadInt32(j, "dir");
    if (dir < 0 || dir > 2) throw nlohmann::json::other_error::create(501, "dir must be 0, 1 or 2", &j);
    s.dir = static_cast<BlockOrientation>(dir);
    s.occupa = j.at("occupa").get<std::vector<Cell>>();
}

void to_json(nlohmann::json& j, const Level& l) {
    j = nlohmann::json{{"bestStep", l.bestStep}, {"sliders", l.sliders}, {"obstacles", l.obstacles}};
}

void from_json(const nlohmann::json& j, Level& l) {
    l.bestStep = ReadInt32(j, "bestStep");
    l.sliders = j.at("sliders").get<std::vector<SliderData>>();
    l.obstacles = j.at("obstacles").get<std::vector<SliderData>>();
}
