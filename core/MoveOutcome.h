#pragma once
// What applying one move to a board state did: nothing (the rules refuse it),
// a move, or the move that wins the stage.

enum class MoveOutcome { Refused, Moved, Won };
