/*
 * A tween swings pulse_ between 0 and 1, and Draw turns it into the spread of the glow and the
 * strength of the fill.
 */
#include "play/RectAction.h"

#include "engine/base/LayerCache.h"

RectAction::RectAction() : eng::Graphic("GuideRect") {
    color = eng::Rgb(0xFFE082);
    pulseAnim_ = eng::Tweens::Float(0, 1, 0.6f, [this](float k) { pulse_ = k; })
                     ->SetLoops(-1, eng::LoopType::Yoyo)
                     ->SetEase(eng::Ease::InOutSine);
}

RectAction::~RectAction() {
    // The tween loops endlessly and its callback writes through this, so it must stop before the
    // object goes.
    if (pulseAnim_) pulseAnim_->Kill();
}

void RectAction::SetGuideRect(eng::Cell size_, eng::Vec2 pos) {
    // edgeLen is read only here, so set it first: 2 by 1 cells at 1.7 give 3.4 by 1.7.
    size = {edgeLen * static_cast<float>(size_.x), edgeLen * static_cast<float>(size_.y)};
    localPosition = eng::Vec3(pos);
}

uint64_t RectAction::ContentKey() const {
    return eng::MixKey(0, pulse_);
}

void RectAction::Draw(eng::Canvas& canvas) {
    const eng::Rect r = LocalRect();
    const float radius = 0.14f;
    // Outer glow rings fading out, a translucent fill, and a bright dashed-free frame.
    for (int i = 3; i >= 1; --i) {
        // The outermost ring, i = 3, sits 0.105 out at pulse 0 and 0.1575 at pulse 1.
        const float g = 0.035f * static_cast<float>(i) * (1 + 0.5f * pulse_);
        canvas.StrokeRoundedRect(r.Inset(-g), eng::Corners::All(radius + g), 0.04f,
                                 eng::Fade(color, 0.18f / static_cast<float>(i)));
    }
    canvas.FillRoundedRect(r.Inset(0.04f), eng::Corners::All(radius),
                           eng::Fade(color, 0.18f + 0.1f * pulse_));
    canvas.StrokeRoundedRect(r.Inset(0.02f), eng::Corners::All(radius), 0.06f, color);
}
