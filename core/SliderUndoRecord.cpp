/*
 * Converts the undo record to JSON and back; reading throws when a key is missing.
 */
#include "core/SliderUndoRecord.h"

#include <nlohmann/json.hpp>

void to_json(nlohmann::json& j, const SliderUndoRecord& r) {
    j = nlohmann::json{{"index", r.index}, {"leftUp", r.leftUp}};
}

void from_json(const nlohmann::json& j, SliderUndoRecord& r) {
    r.index = j.at("index").get<int32_t>();
    r.leftUp = j.at("leftUp").get<Cell>();
}
