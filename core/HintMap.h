#pragma once
// The map string that the boards hand to the hint solvers:
//   <cell part> "-" <highest letter> ("-" <group>)*
// The cell part holds one character per cell, row by row ('|' empty, 'A' the
// escape block, further letters movable blocks, digits obstacles). Mode 1 has
// two groups (horizontal letters, then the others); mode 2 one group per block
// kind (interchangeable blocks).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct HintMap {
    std::string cells;                // the cell part
    char highest = 'A';               // letters 'A'..highest are the blocks that move
    std::vector<std::string> groups;  // the tail pieces after the highest letter, in order
};

// Splits `text` and checks it can be searched on a board of `cellCount` cells:
// the cell part has that length and no '-', the highest letter is 'A'..'Z' and
// each letter from 'A' to it stands on at least one cell. On failure returns
// nullopt and, if `error` is given, a one-line reason.
std::optional<HintMap> ParseHintMap(std::string_view text, size_t cellCount, std::string* error = nullptr);

// Splits at every '-', keeping empty pieces ("a--b" gives "a", "", "b").
std::vector<std::string_view> SplitMap(std::string_view text);
