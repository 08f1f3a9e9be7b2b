#include "play/GameGuide.h"

#include <algorithm>
#include <memory>

#include "engine/base/Log.h"
#include "engine/base/Physics2D.h"
#include "state/GameManager.h"
#include "state/PlayerPre.h"
#include "state/Prefs.h"

namespace {


}  // namespace

GameGuide::GameGuide(GameManager& game, eng::Node& overlayParent, const BoardCamera& camera)
    : game_(game), overlayParent_(overlayParent), camera_(camera) {}

GameGuide::~GameGuide() {
    DestroyOverlay();
}

void GameGuide::SetEnabled(bool on) {
    if (on) {
        enabled_ = true;
        guiding = true;
    } else if (enabled_) {
        enabled_ = false;
        Disable();
    }
}

void GameGuide::StartGuide(const SliderBoard& board, std::vector<HintStep> bestSteps_, float /*rectScale*/) {
    game_.inGuide = true;
    // A guide started again over a running one replaces its overlay.
    DestroyOverlay();
    arrow = &overlayParent_.Add<ArrowAction>();
    guideRect = &overlayParent_.Add<RectAction>();
    // Both draw above the board, the arrow over the highlight.
    guideRect->drawOrder = 10;
    arrow->drawOrder = 11;
    board_ = &board;
    sliders = board.sliders;
    gridPos = board.gridPos;
    bestSteps = std::move(bestSteps_);
    gridSize = board.gridSize;
    stepCount = -1;
}

void GameGuide::NextStep() {
    stepCount += 1;
    if (stepCount >= static_cast<int>(bestSteps.size())) {
        SetEnabled(false);
        return;
    }
    const HintStep s = bestSteps[static_cast<size_t>(stepCount)];
    curSlider = nullptr;
    for (DirSlider* b : sliders)
        if (b && b->index() == s.x) {
            curSlider = b;
            break;
        }
    if (!curSlider || !board_) {
        // The solvers never name a missing block; should a step do so, the walk
        // through ends rather than point at nothing.
        eng::LogError("Guide: step " + std::to_string(stepCount) + " names no block " + std::to_string(s.x) +
                      "; the guide ends");
        SetEnabled(false);
        return;
    }
    src = GetSliderPivot(*curSlider);
    const Cell lead = board_->TopLeftOf(*curSlider);
    const int r0 = lead.x, c0 = lead.y;
    des = src + eng::Vec2(static_cast<float>(s.z - c0) * gridSize, -static_cast<float>(s.y - r0) * gridSize);

    eng::Vec2 direction;
    if (r0 < s.y) direction = {0, -1};
    if (s.y < r0) direction = {0, 1};
    if (s.z < c0) direction = {-1, 0};
    if (c0 < s.z) direction = {1, 0};
    if (arrow) arrow->SetMoveAction(src, direction);

    if (guideRect) guideRect->SetGuideRect(Extent(*curSlider), des);

    SetGuideIndex.Invoke(s);
}

void GameGuide::PreStep() {
    if (stepCount == 0) return;
    stepCount -= 2;
    NextStep();
}

eng::Vec2 GameGuide::BoardPosition(const DirSlider& slider) const {
    return overlayParent_.InverseTransformPoint(slider.position()).xy();
}

Cell GameGuide::Extent(const DirSlider& slider) {
    // By orientation, length and lead cells: (length, lead cells) with several
    // lead cells, (1, length) upright, (length, 1) lying.
    const int leads = slider.LeadCount();
    Cell size;
    if (leads > 1)
        size = Cell(slider.length, leads);
    else if (slider.dir == BlockOrientation::Vertical)
        size = Cell(1, slider.length);
    else
        size = Cell(slider.length, 1);
    // A block without an orientation (an ESCAPE block recorded with None)
    // keeps one lead cell whatever its height, so the rule above would
    // shrink a 2 x 2 block to one row: such blocks take the box of their cells,
    // which is what the rule gives for every oriented block.
    if (slider.dir == BlockOrientation::None && !slider.shape.empty()) {
        int rows = 0, cols = 0;
        for (const Cell& c : slider.shape) {
            rows = std::max(rows, c.x + 1);
            cols = std::max(cols, c.y + 1);
        }
        size = Cell(cols, rows);
    }
    return size;
}

eng::Vec2 GameGuide::GetSliderPivot(const DirSlider& slider) {
    const Cell size = Extent(slider);
    const eng::Vec2 extent(gridSize * static_cast<float>(size.x), -gridSize * static_cast<float>(size.y));
    src = BoardPosition(slider) + extent / 2;
    return src;
}

void GameGuide::DestroyOverlay() {
    if (arrow) arrow->Destroy();
    if (guideRect) guideRect->Destroy();
    arrow = nullptr;
    guideRect = nullptr;
}

void GameGuide::Disable() {
    DestroyOverlay();
    sliders.clear();
    bestSteps.clear();
    stepCount = 0;
    guiding = false;
    game_.inGuide = false;
    curSlider = nullptr;
    SetGuideIndex.Invoke(HintStep(-1, -1, -1));
}

void GameGuide::HandleTouchDown(eng::Vec2 /*touch*/, eng::Collider2D* hit) {
    if (!guiding || !arrow) return;
    if (hit && hit->tag == "Slider" && dynamic_cast<DirSlider*>(&hit->owner())) arrow->SetActive(false);
}

void GameGuide::HandleTouchUp(eng::Vec2 /*touch*/) {
    if (!guiding) return;
    if (arrow && !arrow->activeSelf) {
        arrow->SetActive(true);
        if (curSlider) arrow->SetSrc(GetSliderPivot(*curSlider));
    }
    curSlider = nullptr;
}

void ModeGameGuide::StartGuide(const SliderBoard& board, std::vector<HintStep> bestSteps_, float rectScale) {
    Prefs::Store().SetInt(PlayerPre::GuideKey(mode_), 1);
    GameGuide::StartGuide(board, std::move(bestSteps_), rectScale);
    if (guideRect) guideRect->edgeLen = rectSize * rectScale;
    NextStep();
}
