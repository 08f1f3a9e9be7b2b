#pragma once
// The undo record of the number-tile mode: the empty cell before the move
// (column in x, row in y). Undoing hands it to M3Board::Undo, which slides
// the same line back. The undo history deep-copies it through JSON.

#include <nlohmann/json_fwd.hpp>

#include "core/Level.h"

struct UnRedoSliderDate {
    Cell nullGrid;

    UnRedoSliderDate() = default;
    explicit UnRedoSliderDate(Cell nullGrid_) : nullGrid(nullGrid_) {}

    bool operator==(const UnRedoSliderDate&) const = default;
};

void to_json(nlohmann::json& j, const UnRedoSliderDate& r);
void from_json(const nlohmann::json& j, UnRedoSliderDate& r);
