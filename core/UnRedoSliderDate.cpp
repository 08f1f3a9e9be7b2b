/*
 * Carries the empty cell through JSON under one key; reading throws when that key is absent.
 */
#include "core/UnRedoSliderDate.h"

#include <nlohmann/json.hpp>

void to_json(nlohmann::json& j, const UnRedoSliderDate& r) {
    j = nlohmann::json{{"nullGrid", r.nullGrid}};
}

void from_json(const nlohmann::json& j, UnRedoSliderDate& r) {
    j.at("nullGrid").get_to(r.nullGrid);
}
