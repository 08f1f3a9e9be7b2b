/*
 * Builds a sliding stage from a Level record and tells which piece covers which cell.
 * GenRandomSlider copies the record, clears the old blocks, creates the new nodes and hands their
 * top-left cells to StartState; from then on the queries read positions back through CellsOf.
 * LayoutGrid has to run before that, since CellCorner and the on-board tests use what it stores.
 */
#include "core/SliderBoard.h"

#include <algorithm>
#include <string>

#include "core/BlockTemplates.h"
#include "engine/base/Log.h"

namespace {

std::string CellText(Cell c) {
    std::string text = "(";
    text += std::to_string(c.x);
    text += ", ";
    text += std::to_string(c.y);
    text += ")";
    return text;
}

}  // namespace

void SliderBoard::LayoutGrid(Cell size_, float cell, float space) {
    const int R = size_.x, C = size_.y;
    gridPos = Grid2D<eng::Vec2>(R, C);
    // y points up, so the top-left corner has a negative x and a positive y. For 6 x 6 cells of
    // 100 with a space of 10 the grid is 650 wide, and the start is (-325, 325) plus pivotOffset.
    startPos = eng::Vec2(-(C * cell + (C - 1) * space) / 2, (R * cell + (R - 1) * space) / 2) + pivotOffset;
    cellPitch_ = cell + space;
    for (int i = 0; i < R; ++i)
        for (int j = 0; j < C; ++j) gridPos(i, j) = CellCorner(Cell(i, j));
}

eng::Vec2 SliderBoard::CellCorner(Cell c) const {
    // A Cell's x is the row and its y the column, hence the swap. With a pitch of 110, cell (1, 2)
    // lies 220 right of and 110 below startPos.
    return startPos + eng::Vec2(cellPitch_ * static_cast<float>(c.y), -cellPitch_ * static_cast<float>(c.x));
}

bool SliderBoard::Taken(Cell c) const {
    if (!gridPos.Inside(c)) return false;
    auto covers = [this, c](const DirSlider* piece) {
        const std::vector<Cell> cells = CellsOf(*piece);
        return std::find(cells.begin(), cells.end(), c) != cells.end();
    };
    return std::any_of(sliders.begin(), sliders.end(), covers) ||
           std::any_of(obstacles.begin(), obstacles.end(), covers);
}

Grid2D<bool> SliderBoard::Occupancy() const {
    Grid2D<bool> taken(gridPos.rows(), gridPos.columns(), false);
    for (int r = 0; r < taken.rows(); ++r)
        for (int c = 0; c < taken.columns(); ++c) taken(r, c) = Taken(Cell(r, c));
    return taken;
}

DirSlider* SliderBoard::SliderAt(int index) const {
    // The lower bound matters too: obstacles carry index -1, get nullptr here, and so are not
    // movable for IsMovable.
    if (index < 0 || index >= static_cast<int>(sliders.size())) return nullptr;
    return sliders[index];
}

int SliderBoard::PieceOf(const DirSlider& piece) const {
    // IsMovable compares addresses, so a piece of another board with the same index fails here and
    // ends as -1 below. With 5 movable blocks the second obstacle is entry 6.
    if (IsMovable(piece)) return piece.index();
    const auto at = std::find(obstacles.begin(), obstacles.end(), &piece);
    if (at == obstacles.end()) return -1;
    return static_cast<int>(sliders.size() + size_t(at - obstacles.begin()));
}

void SliderBoard::GenRandomSlider() {
    PlayContext* context = playContext();
    const Level* level = stageRecord ? stageRecord : context ? context->CurrentLevel() : nullptr;
    if (!level) {
        eng::LogError("Board: no stage record to build; the board stays empty");
        ClearSlider();
        StartState({});
        return;
    }
    // A value copy shares nothing with the loaded records, so play never changes them.
    const std::vector<SliderData> sliderData = level->sliders;
    const std::vector<SliderData> obstacleData = level->obstacles;
    ClearSlider();
    std::vector<Cell> starts, obstacleStarts;  // the top-left cells the blocks start on
    // Without sliders the obstacles are not built either, and StartState gets an empty list.
    if (!sliderData.empty()) {
        for (const std::vector<SliderData>* list : {&sliderData, &obstacleData})
            for (const SliderData& d : *list)
                if (const DirSlider* block = CreateSliderBlock(d))
                    (IsMovable(*block) ? starts : obstacleStarts).push_back(LeftUp(d.occupa));
    }
    // Movable blocks go first, whichever list they came from, because PieceOf numbers the entries
    // in that order.
    starts.insert(starts.end(), obstacleStarts.begin(), obstacleStarts.end());
    StartState(starts);
}

DirSlider* SliderBoard::CreateSliderBlock(const SliderData& data) {
    if (data.occupa.empty()) {
        eng::LogError("Board: a block of prefabIndex " + std::to_string(data.prefabIndex) +
                      " covers no cell; skipped");
        return nullptr;
    }
    PlayContext* context = playContext();
    const BlockTemplate* tpl =
        context ? FindBlockTemplate(context->Templates(), Number(mode()), data.prefabIndex) : nullptr;

    DirSlider& block = sliderCanvas->Add<DirSlider>();
    const bool movable = data.prefabIndex <= 9;
    block.prefabIndex = data.prefabIndex;
    if (tpl) {
        block.blockTemplate = *tpl;
        block.length = tpl->length;
        block.name = tpl->name;
        // UNBLOCK paints its escape block by tier.
        if (data.prefabIndex == 0 && mode() == Mode::Unblock) {
            const auto& tets = context->Templates().escapeSliderTets;
            const int level = context->level();
            // A level outside the list leaves the template's own colour.
            if (level >= 0 && level < static_cast<int>(tets.size())) block.blockTemplate->color = tets[level];
        }
    } else {
        // Outside what the templates cover: keep the block so the stage stays as
        // its data says, with the length the record gives.
        block.length = data.length > 0 ? data.length : static_cast<int32_t>(data.occupa.size());
        block.name = "block" + std::to_string(data.prefabIndex);
        eng::LogWarning("Board: no block template for prefabIndex " + std::to_string(data.prefabIndex) +
                        " in mode " + std::to_string(Number(mode())) + "; built without a picture");
    }
    if (movable) {
        // The index is read before the push, so it equals the block's place in the list, which
        // SliderAt relies on.
        block.set_index(static_cast<int32_t>(sliders.size()));
        sliders.push_back(&block);
    } else {
        obstacles.push_back(&block);
    }
    block.dir = data.dir;
    block.SetShape(data.occupa);
    for (const Cell& c : data.occupa)
        if (!gridPos.Inside(c)) eng::LogWarning("Board: cell " + CellText(c) + " lies off the board; ignored");
    block.localPosition = eng::Vec3(CellCorner(LeftUp(data.occupa)));
    block.localScale = eng::Vec3(sliderScal, sliderScal, 1);
    return &block;
}

void SliderBoard::ClearSlider() {
    for (DirSlider* s : sliders) s->Destroy();
    for (DirSlider* s : obstacles) s->Destroy();
    // Emptying the lists also restarts the numbering at 0 for the next stage.
    sliders.clear();
    obstacles.clear();
}
