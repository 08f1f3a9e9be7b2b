#pragma once
// TileView: what a number tile looks like, and where a finger hits it. Every
// NumberTile of a board gets one as its child "View": a rounded tile with a
// soft vertical gradient, a drop shadow and a rim of light, its number in the
// middle. The tile's colour follows the row the tile belongs to in the solved
// board, so a row in the making reads at a glance. The number's size comes
// from the cell, so it stays readable from 3 x 3 to 10 x 10.
//
// The view lives in the tile's frame (a cell is Board::sliderSize wide there)
// and carries the tile's hit box on the tile layer, tag "Slider".

#include <memory>

#include "core/M3Board.h"
#include "engine/base/Graphic.h"
#include "engine/base/Physics2D.h"

class TileView : public eng::Graphic {
public:
    static constexpr int kLayer = 9;

    TileView();

    eng::Collider2D collider;

    // The tile's gradient top and bottom for a tile of `homeRow` on a board of `boardSize`.
    // The face of the tiles of a row (before the gloss and shade of Top / Bottom).
    static eng::Color FaceColor(int homeRow, int boardSize);
    static eng::Color TopColor(int homeRow, int boardSize);
    static eng::Color BottomColor(int homeRow, int boardSize);
    // Font size of the number for a cell `cell` units wide.
    static float NumberSize(float cell, int digits);

    void Draw(eng::Canvas& canvas) override;
    // The number, its row and the board size: what the picture is drawn from.
    uint64_t ContentKey() const override;
};

// Gives every tile of the board a view (tiles that have one keep it); the hit
// boxes take touches only when `hittable` (the target board's do not).
void AttachTileViews(M3Board& board, bool hittable);
