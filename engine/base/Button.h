#pragma once
// eng::Button: a pressable box with press feedback and a click notification.
// It draws `sprite` (tinted by `color`) or, without a sprite, a rounded box of
// `color` with `radius` (transparent draws nothing); labels and icons are its
// children and shrink with it while it is pressed.
//
// Press, drag and release, one pointer event per step (UiRouter delivers them;
// "inside" is the button's box):
//
//   step  event                    pressed  shown scale      onClick
//   1     down inside              yes      pressedScale     -
//   2     move, still inside       yes      pressedScale     -
//   3     move outside             no       1                -
//   4     move back inside         yes      pressedScale     -
//   5     up inside                no       1                fires once
//   ---   other endings of a press:
//   5'    up outside               no       1                -
//   5''   cancel (scroll took it)  no       1                -
//   any   down while not interactable (own flag or a FadeGroup above): no
//         press at all, and the press is still taken so nothing behind reacts.
//
// The test ButtonPressTable mirrors this table row by row.

#include <string>

#include "engine/base/Event.h"
#include "engine/base/Graphic.h"

namespace eng {

// The press tracking that buttons and toggles share.
class Pressable : public Graphic {
public:
    explicit Pressable(std::string name = {});

    bool interactable = true;
    float pressedScale = 0.92f;

    bool pressed() const { return pressed_; }
    // Own flag, active in the hierarchy, and every FadeGroup above interactable.
    bool IsInteractable() const;
    // Acts as a completed press would (scripts, keys, tests); does nothing
    // when not interactable.
    void Click() {
        if (IsInteractable()) Clicked();
    }

    float ContentScale() const override { return pressed_ ? pressedScale : 1.f; }
    bool WantsPointer() const override { return true; }
    bool YieldsDragToScroll() const override { return true; }
    void PointerDown(Vec2 world) override;
    void PointerMove(Vec2 world) override;
    void PointerUp(Vec2 world) override;
    void PointerCancel() override;

protected:
    // A completed click: pressed and released inside while interactable.
    virtual void Clicked() = 0;

private:
    bool pressed_ = false;
    bool tracking_ = false;  // a press began on us and has not ended
};

class Button : public Pressable {
public:
    explicit Button(std::string name = {});

    std::string sprite;
    Corners radius;
    Event<> onClick;

    void Draw(Canvas& canvas) override;
    uint64_t ContentKey() const override;

protected:
    void Clicked() override { onClick.Invoke(); }
};

}  // namespace eng
