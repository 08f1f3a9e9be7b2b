/*
 * Turns pointer events into clicks: a press begun while interactable is tracked until release or
 * cancel, and a release inside calls Clicked.
 */
#include "engine/base/Button.h"

#include "engine/base/FadeGroup.h"
#include "engine/base/LayerCache.h"
#include "engine/base/Sprites.h"

namespace eng {

Pressable::Pressable(std::string name) : Graphic(std::move(name)) {
    raycastTarget = true;
}

bool Pressable::IsInteractable() const {
    return interactable && activeInHierarchy() && InteractableInHierarchy(*this);
}

void Pressable::PointerDown(Vec2 world) {
    tracking_ = IsInteractable();
    pressed_ = tracking_;
}

void Pressable::PointerMove(Vec2 world) {
    if (tracking_) pressed_ = ContainsWorld(world);
}

void Pressable::PointerUp(Vec2 world) {
    // Interactability is asked again here, since it may have been lost during the press. Both
    // flags are cleared before Clicked, so a handler sees the press as over.
    bool click = tracking_ && ContainsWorld(world) && IsInteractable();
    tracking_ = pressed_ = false;
    if (click) Clicked();
}

void Pressable::PointerCancel() {
    tracking_ = pressed_ = false;
}

Button::Button(std::string name) : Pressable(std::move(name)) {
    color = Color::Clear();
}

uint64_t Button::ContentKey() const {
    return PictureKey(sprite, radius);
}

void Button::Draw(Canvas& canvas) {
    if (!sprite.empty()) {
        // The constructor makes color transparent, which for a sprite means untinted, not
        // invisible.
        Sprites::Draw(sprite, canvas, LocalRect(), color.a == 0 ? Color::White() : color);
        return;
    }
    if (color.a > 0) canvas.FillRoundedRect(LocalRect(), radius, color);
}

}  // namespace eng
