#pragma once
// eng::ScrollView: a vertical scroll view. Its box is the viewport (children
// are clipped to it); the items go under content(), whose local y = 0 is the
// top edge of the viewport when the view is scrolled to the top, items
// running down into negative y. contentHeight tells how far they reach.
//
// A drag moves the content with the pointer; a release while moving starts a
// fling that slows by `decelerationRate` per second (the fraction of speed
// kept after one second) and stops at either end. Scrolling runs on real
// time, so it works while the game clock is paused.
//
// verticalNormalizedPosition: 1 = top, 0 = bottom, as the stage grid uses it;
// content that fits the viewport stays at the top and reads 1.

#include "engine/base/Graphic.h"
#include "engine/base/Scheduler.h"

namespace eng {

class ScrollView : public Graphic {
public:
    explicit ScrollView(std::string name = {});
    ~ScrollView() override;

    float contentHeight = 0;
    float decelerationRate = 0.135f;
    bool inertia = true;

    Node& content() { return *content_; }
    float scrollY() const { return scrollY_; }  // 0 at the top, grows as the content moves up
    float maxScroll() const;
    void SetScrollY(float y);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);  // clamped to 0..1
    float velocity() const { return velocity_; }  // layout units per second, + moves content up
    void StopMovement();

    bool ClipsChildren() const override { return true; }
    bool WantsPointer() const override { return true; }
    void PointerDown(Vec2 world) override;
    void PointerMove(Vec2 world) override;
    void PointerUp(Vec2 world) override;
    void PointerCancel() override;

private:
    Routine Fling();
    void Place();
    float LocalY(Vec2 world) const;

    Node* content_;
    float scrollY_ = 0, velocity_ = 0;
    bool dragging_ = false;
    float lastY_ = 0;
    struct Sample {
        double t;
        float y;
    };
    std::vector<Sample> samples_;  // recent pointer positions for the release speed
    Handle fling_;
};

}  // namespace eng
