#pragma once
// M3GameGuide: the walk-through of the number-tile mode. Given the board's
// tiles and the tile numbers in the order they are to be moved, it points a
// hand at the next tile and announces that tile's number through
// SetGuideIndex, which the controller keeps as the one tile a touch may pick.
// Each accepted touch calls NextStep. The game itself never starts it.
//
// After the last number it switches itself off (the hand goes, the lists
// empty) and announces -1, so no tile stays locked in.

#include <vector>

#include "core/M3Board.h"
#include "engine/base/Event.h"
#include "engine/base/Node.h"

class M3GameGuide {
public:
    // The hand is made as a child of handParent (the play area) while a guide runs.
    explicit M3GameGuide(eng::Node& handParent) : handParent_(&handParent) {}
    ~M3GameGuide() { Disable(); }
    M3GameGuide(const M3GameGuide&) = delete;
    M3GameGuide& operator=(const M3GameGuide&) = delete;

    eng::Event<int> SetGuideIndex;  // the number of the tile now allowed; -1 when the guide ends

    std::vector<NumberTile*> sliders;  // the board's tiles, not owned
    std::vector<int> moveSeq;          // tile numbers in the order they are to be moved
    int stepCount = -1;                // position in moveSeq of the step shown; -1 before the first

    void StartGuide(std::vector<NumberTile*> sliders_, std::vector<int> moveSeq_);
    // Shows the next step, or ends the guide after the last one.
    void NextStep();
    // Removes the hand at once and forgets the lists; stepCount = 0.
    void Disable();

    bool running() const { return running_; }
    eng::Node* hand() const { return hand_; }

private:
    eng::Node* handParent_;
    eng::Node* hand_ = nullptr;  // owned by handParent_
    bool running_ = false;
};
