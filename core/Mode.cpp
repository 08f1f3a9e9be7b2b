/*
 * Joins mode and tier into a path, checking neither number's range.
 */
#include "core/Mode.h"

std::string LevelFileName(int mode, int tier) {
    return "LevelData/" + std::to_string(mode) + "-" + std::to_string(tier) + ".json";
}
