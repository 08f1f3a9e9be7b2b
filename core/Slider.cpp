/*
 * Gives a piece its cells, one or a whole list.
 */
#include "core/Slider.h"

#include <utility>

void Slider::SetOccupa(Cell v) {
    SetOccupa(std::vector<Cell>{v});
}

void Slider::SetOccupa(std::vector<Cell> vs) {
    occupa = std::move(vs);
}
