#pragma once
// SliderBoardView: the picture of an UNBLOCK or ESCAPE board, the board's
// first child "BoardView": a wooden frame, the cream grid well with its
// cells, and the exit gap with a marker (right of row 2 in UNBLOCK, under
// columns 1 and 2 in ESCAPE). It reads the board's grid at every draw; the
// picture is kept as a cached layer and redrawn when the grid or the
// board's place on the screen changes.

#include "core/SliderBoard.h"
#include "engine/base/Graphic.h"

class SliderBoardView : public eng::Graphic {
public:
    explicit SliderBoardView(SliderBoard& board);
    void Draw(eng::Canvas& canvas) override;
    uint64_t ContentKey() const override;

private:
    SliderBoard& board_;
};
