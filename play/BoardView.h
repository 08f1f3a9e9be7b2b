#pragma once
// BoardView: the picture under the tiles of a number-tile board, the board's
// child "BoardView" drawn before the tiles. The frame is the board's
// background sprite (M3Board::background: "Sprites/BG/3x3 4x4 5x5bg" up to
// 5 x 5, "Sprites/BG/mode3bg" above), drawn around the grid; on it every cell
// is a recessed slot, so the empty cell shows as a hollow in the board.
// It reads the board's geometry at every draw, so it follows SetBoardSize;
// the picture is kept as a cached layer, redrawn when the geometry, the
// background or the set of covered cells changes.

#include <vector>

#include "core/M3Board.h"
#include "engine/base/Graphic.h"

class BoardView : public eng::Graphic {
public:
    BoardView();

    // The frame's box around the grid, in the board's frame.
    static eng::Rect FrameRect(const M3Board& board);
    // Registers the two background sprites (again, if they were cleared).
    static void RegisterSprites();

    void Draw(eng::Canvas& canvas) override;
    uint64_t ContentKey() const override;

private:
    // Cells under a resting tile, row by row; their slots are not drawn.
    static std::vector<bool> Covered(const M3Board& board);
};

// Gives the board its BoardView unless it has one.
void AttachBoardView(M3Board& board);
