#pragma once
// Checks a stage record against the rules the boards, the hint solvers and the
// victory tests rely on, and reads level files stage by stage through it.
//
// Rules (mode 1: 6 x 6 UNBLOCK, mode 2: 5 x 4 ESCAPE):
//  - the stage has exactly one escape block (prefabIndex 0) and it is the first
//    record of "sliders";
//  - every record has cells, and a template for its prefabIndex exists;
//  - every cell lies inside the board; no block lists a cell twice and no two
//    blocks share a cell;
//  - mode 1: the escape block is horizontal, 2 cells, in row 2; every block is
//    Horizontal or Vertical (an obstacle of orientation None would not stop the
//    boards' blocks while the solvers treat it as fixed) and is a straight,
//    one-cell-thick run of cells along its orientation whose cell count equals its
//    template length;
//  - mode 2: the escape block is a 2 x 2 square; each block's cells are its
//    template's shape placed at its top-left cell, the first cell listed being
//    that top-left cell; blocks of one prefabIndex all have one shape;
//  - bestStep, the move count the stars are rated against, is at least 1.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/BlockTemplate.h"
#include "core/Level.h"

enum class StageRule {
    Ok,
    Unreadable,           // the record itself cannot be read (wrong types, missing keys)
    UnknownMode,          // the mode is not 1 or 2
    NoEscapeBlock,        // no record has prefabIndex 0
    EscapeNotFirst,       // an escape block exists but is not sliders[0]
    SecondEscapeBlock,    // more than one record has prefabIndex 0
    NoCells,              // a record with an empty cell list
    NoTemplate,           // no template has the record's prefabIndex
    OutsideBoard,         // a cell outside the board
    RepeatedCell,         // a record lists one cell twice
    SharedCell,           // two records cover one cell
    EscapeShape,          // mode 1: not horizontal 2 cells in row 2; mode 2: not 2 x 2
    NoOrientation,        // mode 1: dir is None
    NotStraight,          // mode 1: not a one-cell-thick run along dir
    LengthMismatch,       // mode 1: cell count differs from the template length
    ShapeMismatch,        // mode 2: cells differ from the template shape
    FirstCellNotTopLeft,  // mode 2: occupa[0] is not the block's top-left cell
    MixedShapes,          // mode 2: two blocks of one prefabIndex with different shapes
    BestStepBelowOne,     // bestStep < 1: no stage is won in fewer than one move
};

// A short stable name for the rule, e.g. "shared-cell".
const char* StageRuleName(StageRule rule);

struct StageVerdict {
    StageRule rule = StageRule::Ok;
    std::string detail;  // which record and cell, in the level file's own terms

    bool ok() const { return rule == StageRule::Ok; }
    // "<rule name>: <detail>", or "ok".
    std::string Describe() const;
};

StageVerdict ValidateStage(const Level& level, int mode, const BlockTemplateSet& templates);

// The stages of one level file, stage n at index n - 1. A stage that cannot be
// read or breaks a rule is an empty entry, so the stages after it keep their
// numbers and a caller asking for it finds "no stage".
using StageList = std::vector<std::optional<Level>>;

// Reads `text` ({"Items": [...]}) and validates every stage, logging
// "<fileName> stage <n>: <rule>" for each refused one. Numbers must be integers
// that fit 32 bits (a fraction or an out-of-range value refuses the stage).
// Text that is empty, is not JSON, or has no "Items" array: a log line naming
// the file and std::nullopt.
std::optional<StageList> LoadStages(std::string_view text, int mode, const BlockTemplateSet& templates,
                                    std::string_view fileName);
