#pragma once
// eng::Graphic: the base of every node that draws or takes the pointer.
// A graphic is a box of `size` layout units centred on its node (the pivot is
// the centre); it draws in that local frame (see SceneRenderer.h) and is hit
// where the box is (see UiInput.h).
//
// Kinds: Sprite, RoundRect, Label, Button, Toggle, ScrollView. Plain Nodes
// group graphics and draw nothing themselves.

#include "engine/base/Canvas.h"
#include "engine/base/Color.h"
#include "engine/base/Node.h"

namespace eng {

class Graphic : public Node {
public:
    explicit Graphic(std::string name = {});
    ~Graphic() override;

    Vec2 size{100, 100};
    Color color = Color::White();  // fill or tint, by kind
    bool raycastTarget = false;    // takes pointer hits (and so hides the play area's blocks drawn under it)

    Rect LocalRect() const { return Rect::Centered({0, 0}, size); }
    // The box in world (layout) units, assuming no rotation on the way up.
    Rect WorldRect() const;
    // Whether a world point lies on the graphic (its node transform, not any
    // press feedback scale, decides).
    bool ContainsWorld(Vec2 world) const;

    // Draws the graphic in its local frame; the canvas transform and alpha are set.
    virtual void Draw(Canvas& canvas) {}
    virtual bool HitLocal(Vec2 local) const { return LocalRect().Contains(local); }
    // An extra scale about the centre for the graphic and its children, for
    // feedback that must not disturb localScale (a pressed button).
    virtual float ContentScale() const { return 1; }
    // Sums up whatever else the picture is drawn from (beyond size, colour and
    // transform), so a cached layer holding this graphic notices a change.
    virtual uint64_t ContentKey() const { return 0; }
    // Children are clipped to the box (scroll views).
    virtual bool ClipsChildren() const { return false; }

    // --- pointer, called by UiRouter on the graphic that took the press ----
    virtual bool WantsPointer() const { return false; }
    // A press on a child of a scroll view that moves far enough becomes a
    // drag of the scroll view (the child gets PointerCancel).
    virtual bool YieldsDragToScroll() const { return false; }
    virtual void PointerDown(Vec2 world) {}
    virtual void PointerMove(Vec2 world) {}
    virtual void PointerUp(Vec2 world) {}
    virtual void PointerCancel() {}
};

namespace detail {
// Called as a graphic goes away, so that no pointer router keeps a press or a
// capture on it. The router defines it; a graphic needs to know no router.
void ForgetGraphic(Graphic* g);
}  // namespace detail

}  // namespace eng
