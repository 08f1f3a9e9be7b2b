/*
 * Leads a hand over the number tiles in the order of moveSeq: each NextStep puts it on one tile
 * and announces that tile's index, and the call past the last step clears everything and announces
 * -1.
 */
#include "play/M3GameGuide.h"

#include "play/GuideHand.h"

void M3GameGuide::StartGuide(std::vector<NumberTile*> sliders_, std::vector<int> moveSeq_) {
    Disable();
    hand_ = &handParent_->Add<GuideHand>();
    sliders = std::move(sliders_);
    moveSeq = std::move(moveSeq_);
    // NextStep increments before it reads, so -1 makes the call below show step 0.
    stepCount = -1;
    running_ = true;
    NextStep();
}

void M3GameGuide::NextStep() {
    if (!running_) return;
    stepCount += 1;
    if (stepCount >= static_cast<int>(moveSeq.size())) {
        // Clears first, so a listener that calls NextStep on the -1 finds running_ false and
        // returns.
        Disable();
        SetGuideIndex.Invoke(-1);
        return;
    }
    const int i = moveSeq[static_cast<size_t>(stepCount)];
    for (NumberTile* tile : sliders) {
        if (tile->index() != i) continue;
        // Point at the tile's cell, not at its node: a slide still running
        // has not arrived there yet.
        eng::Vec3 at = tile->position();
        if (const auto* board = dynamic_cast<const M3Board*>(tile->parent());
            board && !tile->occupa.empty()) {
            const Cell c = tile->occupa[0];
            // The column is in x, so cell (2, 0) reads gridPos(0, 2).
            const eng::Vec2 p = board->gridPos(c.y, c.x);
            at = board->TransformPoint(eng::Vec3(p.x, p.y, 0));
        }
        hand_->localPosition = handParent_->InverseTransformPoint(at);
        SetGuideIndex.Invoke(i);
        return;
    }
}

void M3GameGuide::Disable() {
    if (hand_) hand_->Destroy();
    hand_ = nullptr;
    sliders.clear();
    moveSeq.clear();
    stepCount = 0;
    running_ = false;
}
