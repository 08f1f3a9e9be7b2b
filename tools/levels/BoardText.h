#pragma once
// One-line text of a position, for the search findings kept as data: the
// grid read row by row, '.' a free cell, '#' a wall, a letter per block
// ('A' the escape block). UNBLOCK lines are 36 characters; ESCAPE lines are 20,
// each block written as its kind's prefabIndex letter ('a' + prefabIndex) at its
// cells, so blocks are told apart by where they stand.

#include <optional>
#include <string>

#include "tools/levels/EscapeBoard.h"
#include "tools/levels/UnblockBoard.h"

namespace levels {

std::string UnblockText(const UnblockBoard& board);
// nullopt when the text is not 36 cells of straight blocks with 'A' in row 2.
std::optional<UnblockBoard> UnblockFromText(const std::string& text);

}  // namespace levels
