/*
 * Walks the player through moveSeq one tile at a time. NextStep advances stepCount, has Place
 * position the marks, then announces the tile number. Place reads the board afresh and leaves
 * stepCount alone, so it can be repeated after a slide. Disable serves both as the reset before a
 * new guide and as the ending.
 */
#include "play/TileWalkThrough.h"

#include <cmath>

void TileWalkThrough::StartGuide(std::vector<NumberTile*> sliders_, std::vector<int> moveSeq_) {
    Disable();
    highlight_ = &markParent_->Add<RectAction>();
    arrow_ = &markParent_->Add<ArrowAction>();
    sliders = std::move(sliders_);
    moveSeq = std::move(moveSeq_);
    // NextStep adds one before reading, so -1 leads to index 0; an empty moveSeq ends at once and
    // announces -1.
    stepCount = -1;
    running_ = true;
    NextStep();
}

void TileWalkThrough::NextStep() {
    if (!running_) return;
    stepCount += 1;
    if (stepCount >= static_cast<int>(moveSeq.size())) {
        // Disabled before the announcement, so a listener already sees running() as false and can
        // start a new guide that this call will not tear down.
        Disable();
        SetGuideIndex.Invoke(-1);
        return;
    }
    Place();
    SetGuideIndex.Invoke(moveSeq[static_cast<size_t>(stepCount)]);
}

void TileWalkThrough::Place() {
    if (!running_ || stepCount < 0 || stepCount >= static_cast<int>(moveSeq.size())) return;
    const int i = moveSeq[static_cast<size_t>(stepCount)];
    for (NumberTile* tile : sliders) {
        if (tile->index() != i) continue;
        const auto* board = dynamic_cast<const M3Board*>(tile->parent());
        const std::optional<Cell> onLayout = board ? board->CellOf(*tile) : std::nullopt;
        if (!onLayout) return;
        // The tile's cell, not its node: a slide still running has not arrived there yet.
        const Cell c = *onLayout;
        auto at = [&](Cell cell) {
            const eng::Vec2 p = board->gridPos(cell.y, cell.x);
            return markParent_->InverseTransformPoint(board->TransformPoint(eng::Vec3(p.x, p.y, 0))).xy();
        };
        const eng::Vec2 here = at(c);
        const eng::Vec2 gap = at(board->nullGrid);
        const float cell = board->sliderSize * board->sliderScal;
        highlight_->edgeLen = cell * 1.04f;
        highlight_->SetGuideRect(Cell(1, 1), here);
        // The arrow sits on the tile's edge by the gap, clear of its number,
        // and runs into the gap, a quarter of a cell each time.
        eng::Vec2 toward = gap - here;
        const float length = std::sqrt(toward.x * toward.x + toward.y * toward.y);
        // A zero distance would divide by zero, so the direction stays zero then.
        toward = length > 0 ? toward * (1 / length) : eng::Vec2(0, 0);
        const float k = cell / 2.4f;
        arrow_->localScale = eng::Vec3(k, k, 1);
        arrow_->moveDis = cell / 4;
        arrow_->speed = arrow_->moveDis / 0.4f;
        // With a cell of 2.4 the scale is 1, the start lies 0.96 from the tile's centre and the
        // run is 0.6 long.
        arrow_->SetMoveAction(here + toward * (cell * 0.4f), toward);
        return;
    }
}

void TileWalkThrough::Disable() {
    if (highlight_) highlight_->Destroy();
    if (arrow_) arrow_->Destroy();
    highlight_ = nullptr;
    arrow_ = nullptr;
    sliders.clear();
    moveSeq.clear();
    stepCount = 0;
    running_ = false;
}
