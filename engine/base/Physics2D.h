#pragma once
// A 2D point hit test over box colliders, the way a play area finds the block
// under a finger (once per press, as the press's hit test asks it; see
// UiInput.h):
//
//   class DirSlider : public eng::Node { eng::Collider2D collider{*this, {2.56f, 1.28f}, 9, "Slider"}; };
//   if (eng::Collider2D* hit = eng::Physics2D::OverlapPoint(world, 1 << 9); hit && hit->tag == "Slider") ...
//
// A Collider2D belongs to a node (usually as a member of it) and is a box of
// `size` centred at `offset` in the node's local frame. It registers itself
// when made and unregisters when destroyed, so no dangling entry can remain.

#include <string>

#include "engine/base/Node.h"

namespace eng {

class Collider2D {
public:
    Collider2D(Node& owner, Vec2 size, int layer = 0, std::string tag = {});
    ~Collider2D();
    Collider2D(const Collider2D&) = delete;
    Collider2D& operator=(const Collider2D&) = delete;

    Node& owner() const { return *owner_; }
    Vec2 size;
    Vec2 offset;
    int layer;  // 0..31
    std::string tag;
    bool enabled = true;

    // Whether the world point lies in the box (owner active in the hierarchy, enabled).
    bool Contains(Vec2 world) const;

private:
    Node* owner_;
};

namespace Physics2D {

// The topmost enabled collider under the world point whose layer is in the
// mask (bit n = layer n), or nullptr. Topmost = drawn last (SceneRenderer's
// order); among colliders of one node, the one registered last.
Collider2D* OverlapPoint(Vec2 world, unsigned layerMask = ~0u);
int ColliderCount();

}  // namespace Physics2D

namespace detail {
// Lets the pointer forget a dying collider that a press is still carrying (Input.cpp).
void ForgetCollider(const Collider2D* c);
}  // namespace detail

// Whether a is drawn after b in the tree they share (a descendant draws after
// its ancestor; siblings by Node::DrawOrderedChildren). Nodes in different
// trees compare by their roots' addresses, which is arbitrary but consistent.
bool DrawsAfter(const Node& a, const Node& b);

}  // namespace eng
