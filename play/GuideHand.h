#pragma once
// GuideHand: the pointer the number-tile guide puts on the tile to move next,
// a pulsing ring with a fingertip pointing at the tile's centre. It lives in
// board space (about one cell of a 4 x 4 board across).

#include "engine/base/Graphic.h"

class GuideHand : public eng::Graphic {
public:
    GuideHand();
    void Draw(eng::Canvas& canvas) override;
    // The pulse of this frame: a cached layer holding the hand redraws each frame.
    uint64_t ContentKey() const override;

private:
    static float Pulse();
};
