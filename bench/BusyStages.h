#pragma once
// Busy boards for the benchmarks that play or draw a stage: most cells
// covered, as in the later tiers. UNBLOCK has nine cars and a wall, ESCAPE
// nine pieces of five shapes.

#include "core/Level.h"
#include "core/Mode.h"

inline Level BusyStage(int mode) {
    using BO = BlockOrientation;
    auto bar = [](int prefab, BO dir, Cell topLeft, int length) {
        return SliderData::Straight(prefab, dir, topLeft, length);
    };
    auto piece = [](int prefab, std::vector<Cell> cells) {
        return SliderData::Over(prefab, BO::Horizontal, std::move(cells));
    };
    if (ModeOf(mode) == Mode::Unblock)
        return Level({bar(0, BO::Horizontal, {2, 1}, 2), bar(1, BO::Vertical, {0, 0}, 2),
                      bar(7, BO::Vertical, {1, 3}, 3), bar(2, BO::Horizontal, {0, 1}, 2),
                      bar(8, BO::Horizontal, {5, 0}, 3), bar(3, BO::Vertical, {3, 0}, 2),
                      bar(4, BO::Vertical, {4, 4}, 2), bar(9, BO::Vertical, {0, 5}, 3),
                      bar(6, BO::Horizontal, {3, 4}, 2)},
                     {bar(10, BO::None, {4, 2}, 1)});
    return Level({piece(0, {{0, 1}, {0, 2}, {1, 1}, {1, 2}}), piece(2, {{0, 0}, {1, 0}}),
                  piece(2, {{0, 3}, {1, 3}}), piece(6, {{2, 0}, {3, 0}, {3, 1}}), piece(3, {{2, 2}, {2, 3}}),
                  piece(1, {{3, 2}}), piece(1, {{3, 3}}), piece(1, {{4, 0}}), piece(1, {{4, 3}})},
                 {});
}
