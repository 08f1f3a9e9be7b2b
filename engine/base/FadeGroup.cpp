/*
 * Both walks start at the node itself and climb the parents, stopping at the first FadeGroup whose
 * flag is off; no group means true.
 */
#include "engine/base/FadeGroup.h"

namespace eng {

bool InteractableInHierarchy(const Node& node) {
    for (const Node* n = &node; n; n = n->parent())
        if (auto g = dynamic_cast<const FadeGroup*>(n); g && !g->interactable) return false;
    return true;
}

bool RaycastsInHierarchy(const Node& node) {
    for (const Node* n = &node; n; n = n->parent())
        if (auto g = dynamic_cast<const FadeGroup*>(n); g && !g->blocksRaycasts) return false;
    return true;
}

}  // namespace eng
