#pragma once
// What blockaway-solve does with one stage or one map: build it, solve it,
// time the solve.

#include <optional>
#include <string>
#include <vector>

#include "core/BlockTemplate.h"
#include "core/Level.h"

enum class SolverKind { Hint, State };

struct SolveOutcome {
    bool solved = false;
    int moves = 0;
    std::vector<HintStep> steps;  // the hint solver's steps (empty for the state solver)
    double ms = 0;                // the solve alone, board building excluded
    std::string error;            // set when the input cannot be solved at all (bad input)
};

// Builds the stage through the mode's board (M1Board / M2Board, as the game
// does) and runs Solver(), or for SolverKind::State the rush-hour state solver
// on the same blocks (mode 1 only).
SolveOutcome SolveStage(const Level& stage, int mode, int stageNumber, SolverKind kind,
                        const BlockTemplateSet& templates);

// Solves a map string of the hint solvers directly; a step names its block by
// letter order ('A' 0, 'B' 1, ...). The state solver reads horizontal letters
// from the map's first group and takes digits for obstacles.
SolveOutcome SolveMap(const std::string& map, int mode, SolverKind kind);
