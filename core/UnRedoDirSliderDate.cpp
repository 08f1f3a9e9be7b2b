/*
 * Takes a slider's index and the first cell of its leftUp list, or LeftUp() when that list is
 * empty, and carries both through JSON; reading throws if a key is absent.
 */
#include "core/UnRedoDirSliderDate.h"

#include <nlohmann/json.hpp>

#include "core/DirSlider.h"

UnRedoDirSliderDate::UnRedoDirSliderDate(const DirSlider& slider)
    : index(slider.index()), leftUp(slider.leftUp.empty() ? slider.LeftUp() : slider.leftUp[0]) {}

void to_json(nlohmann::json& j, const UnRedoDirSliderDate& r) {
    j = nlohmann::json{{"index", r.index}, {"leftUp", r.leftUp}};
}

void from_json(const nlohmann::json& j, UnRedoDirSliderDate& r) {
    r.index = j.at("index").get<int32_t>();
    r.leftUp = j.at("leftUp").get<Cell>();
}
