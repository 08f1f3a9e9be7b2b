#pragma once
// eng::FadeGroup: a node whose alpha fades everything under it and whose two
// flags gate the pointer for its whole subtree:
//   interactable   false: buttons and toggles under it ignore presses (they
//                  still catch them, so nothing behind reacts either);
//   blocksRaycasts false: nothing under it is hit at all; presses fall through
//                  to what lies behind (a hidden panel).
// Panels show themselves with alpha 1 + both flags on, and hide with alpha 0 +
// both off.

#include "engine/base/Node.h"

namespace eng {

class FadeGroup : public Node {
public:
    explicit FadeGroup(std::string name = {}) : Node(std::move(name)) {}

    bool interactable = true;
    bool blocksRaycasts = true;

    // alpha 1 and both flags on, or alpha 0 and both off.
    void Show(bool visible) {
        alpha = visible ? 1.f : 0.f;
        interactable = blocksRaycasts = visible;
    }
};

// Whether every FadeGroup from node up to the root is interactable.
bool InteractableInHierarchy(const Node& node);
// Whether every FadeGroup from node up to the root blocks raycasts (lets the
// node be hit).
bool RaycastsInHierarchy(const Node& node);

}  // namespace eng
