#pragma once
// The pictures and hit areas of a sliding board, made when the board has
// built its stage:
//  - BlockView, a child of each block: the block drawn from its template
//    (rounded body in the template colour with a soft gradient, a gloss and a
//    shadow; cells of one block joined, so ESCAPE's L shapes read as one
//    piece). The escape block also carries chevrons pointing to the exit, so
//    it stands out without its colour; obstacles are dark, hatched and bolted.
//    It registers one box collider per cell on the block layer (9): tag
//    "Slider" on movable blocks, "Obstacle" on obstacles. A resting block is
//    kept as a cached layer; a block being dragged or sliding is drawn as it goes.
//  - SliderBoardView (SliderBoardView.h), the first child of the board.
//
// A block's local frame: origin at its top-left corner, a cell is
// Board::sliderSize (2.56) units, rows downwards.

#include <memory>
#include <vector>

#include "core/DirSlider.h"
#include "core/Mode.h"
#include "core/SliderBoard.h"
#include "engine/base/Graphic.h"
#include "engine/base/Physics2D.h"

inline constexpr int kBlockLayer = 9;

class BlockView : public eng::Graphic {
public:
    // `block` is the parent the view is added to; `model` picks the exit side.
    BlockView(DirSlider& block, Mode model);

    void Draw(eng::Canvas& canvas) override;
    uint64_t ContentKey() const override;

    const std::vector<std::unique_ptr<eng::Collider2D>>& colliders() const { return colliders_; }

    // A move the board refused: the picture jolts along `direction` (board
    // space) and settles back in 0.2 s. Only the picture moves; the block's
    // own position, which the board reads, stays put.
    void Shake(eng::Vec2 direction);

private:
    eng::Vec3 rest_;         // where the picture sits on its block
    DirSlider& block_;
    Mode model_;
    eng::Color base_;
    std::vector<std::unique_ptr<eng::Collider2D>> colliders_;
};

// Adds the board's picture and a BlockView to every block and obstacle.
void DressBoard(SliderBoard& board);
