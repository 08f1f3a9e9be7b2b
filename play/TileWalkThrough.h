#pragma once
// TileWalkThrough: the walk-through of the number-tile mode. Given the board's
// tiles and the tile numbers in the order they are to be moved, it lights up
// the tile to move next, puts an arrow on it pointing into the gap, and
// announces that tile's number through SetGuideIndex, which the controller
// keeps as the tile the walk-through expects. Each accepted touch calls
// NextStep; after the tile has moved the controller calls Place, so the
// marks follow the board as it is now.
//
// After the last number it switches itself off (the marks go, the lists
// empty) and announces -1, so no tile stays locked in.

#include <vector>

#include "core/M3Board.h"
#include "engine/base/Event.h"
#include "engine/base/Node.h"
#include "play/ArrowAction.h"
#include "play/RectAction.h"

class TileWalkThrough {
public:
    // The marks are made as children of markParent (the play area, board
    // space) while a guide runs, above the board.
    explicit TileWalkThrough(eng::Node& markParent) : markParent_(&markParent) {}
    ~TileWalkThrough() { Disable(); }
    TileWalkThrough(const TileWalkThrough&) = delete;
    TileWalkThrough& operator=(const TileWalkThrough&) = delete;

    eng::Event<int> SetGuideIndex;  // the number of the tile now expected; -1 when the guide ends

    std::vector<NumberTile*> sliders;  // the board's tiles, not owned
    std::vector<int> moveSeq;          // tile numbers in the order they are to be moved
    int stepCount = -1;                // position in moveSeq of the step shown; -1 before the first

    void StartGuide(std::vector<NumberTile*> sliders_, std::vector<int> moveSeq_);
    // Shows the next step, or ends the guide after the last one.
    void NextStep();
    // Puts the highlight and the arrow on the expected tile where it stands now.
    void Place();
    // Removes the marks at once and forgets the lists; stepCount = 0.
    void Disable();

    bool running() const { return running_; }
    RectAction* highlight() const { return highlight_; }
    ArrowAction* arrow() const { return arrow_; }

private:
    eng::Node* markParent_;
    RectAction* highlight_ = nullptr;  // owned by markParent_
    ArrowAction* arrow_ = nullptr;
    bool running_ = false;
};
