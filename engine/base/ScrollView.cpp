/*
 * Scrolls a content node inside a clipped viewport by drag and fling. The pointer handlers apply
 * changes in local y through SetScrollY, which clamps and places the content, and they keep timed
 * samples. PointerUp turns those samples into a speed, and Fling carries on with it frame by
 * frame.
 */
#include "engine/base/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Clock.h"

namespace eng {

namespace {
constexpr double kSampleWindow = 0.1;  // seconds of movement that set the release speed
constexpr float kStopSpeed = 5;        // layout units per second
}  // namespace

ScrollView::ScrollView(std::string name) : Graphic(std::move(name)) {
    raycastTarget = true;
    content_ = &Add<Node>("Content");
    Place();
}

ScrollView::~ScrollView() {
    // The routine uses this object and fling_ is only a weak reference, so it must be cancelled
    // explicitly.
    fling_.Cancel();
}

float ScrollView::maxScroll() const {
    return std::max(0.f, contentHeight - size.y);
}

void ScrollView::Place() {
    // Local y = 0 is the box centre: with size.y 800 and scrollY_ 100 the content sits at 500. A
    // changed size takes effect at the next SetScrollY.
    content_->localPosition = {0, size.y / 2 + scrollY_, 0};
}

void ScrollView::SetScrollY(float y) {
    scrollY_ = std::clamp(y, 0.f, maxScroll());
    Place();
}

float ScrollView::verticalNormalizedPosition() const {
    float m = maxScroll();
    return m <= 0 ? 1.f : 1.f - scrollY_ / m;
}

void ScrollView::SetVerticalNormalizedPosition(float v) {
    if (std::isnan(v)) return;
    SetScrollY((1.f - std::clamp(v, 0.f, 1.f)) * maxScroll());
}

void ScrollView::StopMovement() {
    velocity_ = 0;
    fling_.Cancel();
}

float ScrollView::LocalY(Vec2 world) const {
    return InverseTransformPoint({world.x, world.y, 0}).y;
}

void ScrollView::PointerDown(Vec2 world) {
    StopMovement();
    dragging_ = true;
    lastY_ = LocalY(world);
    samples_.assign(1, {Clock::Main().unscaledTime(), lastY_});
}

void ScrollView::PointerMove(Vec2 world) {
    if (!dragging_) return;
    float y = LocalY(world);
    SetScrollY(scrollY_ + (y - lastY_));
    // Follows the pointer even when the scroll was clamped, so reversing a drag past an end moves
    // the content at once.
    lastY_ = y;
    double now = Clock::Main().unscaledTime();
    samples_.push_back({now, y});
    // The sample just added has age 0 and stays. After a pause longer than the window it is alone,
    // so the release speed is 0.
    std::erase_if(samples_, [now](const Sample& s) { return now - s.t > kSampleWindow; });
}

void ScrollView::PointerUp(Vec2 world) {
    if (!dragging_) return;
    PointerMove(world);
    dragging_ = false;
    velocity_ = 0;
    if (samples_.size() >= 2) {
        double dt = samples_.back().t - samples_.front().t;
        if (dt > 1e-4) velocity_ = static_cast<float>((samples_.back().y - samples_.front().y) / dt);
    }
    if (inertia && std::fabs(velocity_) > kStopSpeed) fling_ = StartRoutine(Fling());
}

void ScrollView::PointerCancel() {
    dragging_ = false;
}

Routine ScrollView::Fling() {
    while (std::fabs(velocity_) > kStopSpeed) {
        co_await NextFrame();
        float dt = Clock::Main().unscaledDeltaTime();
        float before = scrollY_;
        SetScrollY(scrollY_ + velocity_ * dt);
        // Raising to dt makes the slowdown independent of frame rate: at 0.135, 1000 units/s
        // becomes 135 after one second. The 0.999 cap keeps the speed falling, so the loop ends.
        velocity_ *= std::pow(std::clamp(decelerationRate, 0.f, 0.999f), dt);
        if (scrollY_ == before && dt > 0) velocity_ = 0;  // ran into an end
    }
    velocity_ = 0;
}

}  // namespace eng
