#pragma once
// Turns generated positions into the game's stage records and level files.

#include <string>
#include <vector>

#include "core/BlockTemplate.h"
#include "core/Level.h"
#include "tools/levels/EscapeBoard.h"
#include "tools/levels/Rng.h"
#include "tools/levels/UnblockBoard.h"

namespace levels {

// An UNBLOCK stage: the escape block first, then the blocks in reading order
// of their first cells; walls go to "obstacles". Each block takes a template
// of its length drawn from `rng` (the colours vary; the shape does not).
Level UnblockLevel(const UnblockBoard& board, int bestStep, const BlockTemplateSet& templates, Rng& rng);

// An ESCAPE stage: each block's cells start with its top-left cell, as the
// board re-aligns blocks by their first cell; walls go to "obstacles".
Level EscapeLevel(const EscapeBoard& board, int bestStep, const EscapeShapes& shapes);

// The text of a level file: {"Items": [...]} with one stage per line.
std::string LevelFileText(const std::vector<Level>& stages);

}  // namespace levels
