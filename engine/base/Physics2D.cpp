/*
 * Finds the topmost box under a point by scanning a global list of the living colliders, which
 * they join and leave in their constructor and destructor. Draw order is read from the node tree
 * at each query, so reordering nodes needs no update here.
 */
#include "engine/base/Physics2D.h"

#include <algorithm>
#include <vector>

namespace eng {

namespace {
std::vector<Collider2D*>& Registry() {
    static std::vector<Collider2D*> all;
    return all;
}

std::vector<const Node*> Chain(const Node& n) {
    std::vector<const Node*> c;
    for (const Node* p = &n; p; p = p->parent()) c.push_back(p);
    std::reverse(c.begin(), c.end());  // root first
    return c;
}
}  // namespace

bool DrawsAfter(const Node& a, const Node& b) {
    if (&a == &b) return false;
    auto ca = Chain(a), cb = Chain(b);
    if (ca.front() != cb.front()) return ca.front() > cb.front();
    size_t i = 1;
    while (i < ca.size() && i < cb.size() && ca[i] == cb[i]) ++i;
    if (i == ca.size()) return false;  // a is an ancestor of b
    if (i == cb.size()) return true;   // b is an ancestor of a
    // ca[i - 1] is the deepest shared ancestor; the branch met first in its drawing order lies
    // underneath.
    for (Node* child : ca[i - 1]->DrawOrderedChildren()) {
        if (child == ca[i]) return false;
        if (child == cb[i]) return true;
    }
    return false;
}

Collider2D::Collider2D(Node& owner, Vec2 s, int l, std::string t)
    : size(s), layer(l), tag(std::move(t)), owner_(&owner) {
    Registry().push_back(this);
}

Collider2D::~Collider2D() {
    std::erase(Registry(), this);
    detail::ForgetCollider(this);
}

bool Collider2D::Contains(Vec2 world) const {
    if (!enabled || !owner_->activeInHierarchy()) return false;
    Vec3 s = owner_->worldScale();
    // A flattened axis maps every world point to local 0, which could count as a hit anywhere.
    if (s.x == 0 || s.y == 0) return false;
    Vec2 p = owner_->InverseTransformPoint({world.x, world.y, 0}).xy() - offset;
    return std::fabs(p.x) <= size.x / 2 && std::fabs(p.y) <= size.y / 2;
}

namespace Physics2D {

Collider2D* OverlapPoint(Vec2 world, unsigned mask) {
    Collider2D* best = nullptr;
    for (Collider2D* c : Registry()) {
        // The range check must precede the shift, which is undefined for counts outside 0 to 31.
        if (c->layer < 0 || c->layer > 31 || !(mask & (1u << c->layer)) || !c->Contains(world)) continue;
        // The list runs oldest first, so on a shared node the later collider replaces the earlier.
        if (!best || &best->owner() == &c->owner() || DrawsAfter(c->owner(), best->owner())) best = c;
    }
    return best;
}

int ColliderCount() {
    return static_cast<int>(Registry().size());
}

}  // namespace Physics2D
}  // namespace eng
