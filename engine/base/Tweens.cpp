/*
 * Builds the ready-made tweens for position, scale, alpha and plain floats. Each hands
 * Tween::Create a starter that returns the function applying the eased progress. The node versions
 * share NodeTween and differ just in how they read and write the value.
 */
#include <utility>

#include "engine/base/Node.h"
#include "engine/base/Tween.h"

namespace eng::Tweens {

namespace {

// k is exactly 0 or 1 at the ends, so the ends are set exactly.
float Lerp(float a, float b, float k) {
    // The end values are returned directly because a + (b - a) can miss b by a rounding error.
    // From 2 to 10, k = 0.25 gives 4.
    return k >= 1 ? b : k <= 0 ? a : a + (b - a) * k;
}

Vec3 Lerp(Vec3 a, Vec3 b, float k) {
    return k >= 1 ? b : k <= 0 ? a : a + (b - a) * k;
}

// A node tween reading its start with `get` and writing with `set`; the node
// outlives the tween because destroying it kills the tween.
template <class V, class Get, class Set>
TweenPtr NodeTween(Node& node, V to, float duration, Get get, Set set) {
    Node* n = &node;
    return Tween::Create(n, duration, [n, to, get, set] {
        // Runs when the tween begins, not when it is created: a node that drifts from 0 to 3
        // during the delay starts from 3.
        V from = get(*n);
        return std::function<void(float)>([n, from, to, set](float k) { set(*n, Lerp(from, to, k)); });
    });
}

}  // namespace

TweenPtr MoveTo(Node& node, Vec3 to, float duration) {
    return NodeTween(
        node, to, duration, [](Node& n) { return n.position(); }, [](Node& n, Vec3 v) { n.setPosition(v); });
}

TweenPtr LocalMoveTo(Node& node, Vec3 to, float duration) {
    return NodeTween(
        node, to, duration, [](Node& n) { return n.localPosition; },
        [](Node& n, Vec3 v) { n.localPosition = v; });
}

// Writes x alone, so it can run together with LocalMoveY on one node; LocalMoveTo would overwrite
// both.
TweenPtr LocalMoveX(Node& node, float x, float duration) {
    return NodeTween(
        node, x, duration, [](Node& n) { return n.localPosition.x; },
        [](Node& n, float v) { n.localPosition.x = v; });
}

TweenPtr LocalMoveY(Node& node, float y, float duration) {
    return NodeTween(
        node, y, duration, [](Node& n) { return n.localPosition.y; },
        [](Node& n, float v) { n.localPosition.y = v; });
}

TweenPtr ScaleTo(Node& node, Vec3 to, float duration) {
    return NodeTween(
        node, to, duration, [](Node& n) { return n.localScale; }, [](Node& n, Vec3 v) { n.localScale = v; });
}

TweenPtr FadeTo(Node& node, float alpha, float duration) {
    return NodeTween(
        node, alpha, duration, [](Node& n) { return n.alpha; }, [](Node& n, float v) { n.alpha = v; });
}

// `from` is fixed at creation, unlike in the node tweens. There is no target, so destroying a node
// does not end this tween: whatever the setter captures must outlive it, or the caller must kill
// it first.
TweenPtr Float(float from, float to, float duration, std::function<void(float)> setter) {
    return Tween::Create(nullptr, duration, [from, to, setter = std::move(setter)] {
        return std::function<void(float)>([from, to, setter](float k) {
            if (setter) setter(Lerp(from, to, k));
        });
    });
}

}  // namespace eng::Tweens
