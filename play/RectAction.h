#pragma once
// RectAction: the guide's highlight on the place where the guided block must
// end up; a glowing rounded frame drawn at an explicit size.

#include "engine/base/Graphic.h"
#include "engine/base/Tween.h"

class RectAction : public eng::Graphic {
public:
    RectAction();
    ~RectAction() override;

    float edgeLen = 1.7f;  // the drawn size of one cell; the guide sets it

    // size.x columns by size.y rows, centred on pos (its parent's frame).
    void SetGuideRect(eng::Cell size_, eng::Vec2 pos);
    void Draw(eng::Canvas& canvas) override;
    uint64_t ContentKey() const override;  // the glow's breathing

private:
    float pulse_ = 0;  // 0..1, a slow breathing of the glow
    eng::TweenPtr pulseAnim_;
};
