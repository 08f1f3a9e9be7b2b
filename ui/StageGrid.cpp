#include "ui/StageGrid.h"

StageGrid::StageGrid(std::string name) : eng::Graphic(std::move(name)) {
    color = eng::Color::Clear();
    raycastTarget = false;
}

void StageGrid::Draw(eng::Canvas&) {
    if (view == nullptr) return;
    // Content y of the window: from -scrollY (top) down by the view's height.
    // A row drawing out of it is clipped anyway; a button's shadow reaches a
    // little below its row, hence the small margin.
    const float top = -view->scrollY() + 8;
    const float bottom = -view->scrollY() - view->size.y - 8;
    for (size_t k = 0; k < rows_.size(); ++k) {
        const float rowTop = -static_cast<float>(k) * kRowPitch;
        const float rowBottom = rowTop - kRowPitch;
        rows_[k]->alpha = rowBottom < top && rowTop > bottom ? 1.f : 0.f;
    }
}
