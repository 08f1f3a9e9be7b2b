/*
 * Keeps a tree in which parents own their children and children point back without owning.
 * Positions, scale, alpha and activity are worked out on request by walking those back pointers to
 * the root, so a change to a parent shows in the next query. Destroying a node stops the subtree's
 * tweens and detaches it, then deletes it or parks it in a shared list that is emptied when the
 * outermost deferral scope ends.
 */
#include "engine/base/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/base/FrameHooks.h"
#include "engine/base/LayerCache.h"
#include "engine/base/Log.h"

namespace eng {

namespace {

// Number of open DeferNodeDeletion scopes; above zero, Destroy parks nodes instead of deleting
// them.
int deferDepth = 0;

std::vector<std::unique_ptr<Node>>& DestroyedNodes() {
    static std::vector<std::unique_ptr<Node>> nodes;
    return nodes;
}

float Divide(float v, float by) {
    return by != 0 ? v / by : 0;  // a zero scale flattens: no point maps back
}

}  // namespace

Node::Node(std::string name_) : name(std::move(name_)) {}

// Switching on twice keeps the picture already held; switching off discards it.
void Node::CacheAsLayer(bool on) {
    if (!on)
        layerCache_.reset();
    else if (!layerCache_)
        layerCache_ = std::make_unique<LayerCache>();
}

Node::~Node() {
    // Children go first, newest first, each already cut from this node so
    // their destructors never see a half-destroyed parent.
    while (!children_.empty()) {
        auto last = std::move(children_.back());
        children_.pop_back();
        last->parent_ = nullptr;
    }
    if (tweenCount_ > 0) detail::KillTweensOf(*this);
}

Node* Node::child(int i) const {
    return i >= 0 && i < childCount() ? children_[i].get() : nullptr;
}

Node& Node::AddChild(std::unique_ptr<Node> child) {
    if (!child) throw std::invalid_argument("Node::AddChild: null child for '" + name + "'");
    child->parent_ = this;
    children_.push_back(std::move(child));
    return *children_.back();
}

std::unique_ptr<Node> Node::Detach() {
    if (!parent_) return nullptr;
    auto& siblings = parent_->children_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    // Ownership must leave the vector before the erase, or erasing the entry would delete this
    // very node.
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

void Node::KillTweensInSubtree() {
    if (tweenCount_ > 0) detail::KillTweensOf(*this);
    for (const auto& c : children_) c->KillTweensInSubtree();
}

void Node::Destroy() {
    if (destroyed_) return;
    // Done while the subtree is whole and before any deferral: a parked node's destructor runs
    // later, and its tweens would keep animating it until then.
    KillTweensInSubtree();
    if (!parent_) {
        LogWarning("Node::Destroy on root node '" + name + "': tweens killed, its owner deletes it");
        return;
    }
    destroyed_ = true;
    auto self = Detach();
    if (deferDepth > 0) DestroyedNodes().push_back(std::move(self));
    // else: `self` deletes the node here
}

// Takes one segment per pass: "BG/Tip_CH" looks for "BG" here, then "Tip_CH" below it. There is no
// backtracking, so if the first "BG" lacks that child, a second "BG" is not tried.
Node* Node::Find(std::string_view path) {
    Node* node = this;
    while (node && !path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) return nullptr;
        Node* next = nullptr;
        for (const auto& c : node->children_) {
            if (c->name == part) {
                next = c.get();
                break;
            }
        }
        if (next && slash != std::string_view::npos && path.empty()) return nullptr;  // trailing '/'
        node = next;
    }
    return node;
}

int Node::siblingIndex() const {
    if (!parent_) return -1;
    const auto& s = parent_->children_;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return static_cast<int>(i);
    return -1;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    int from = siblingIndex();
    // The target is the index after the move, so the last valid one is size - 1: in A, B, C,
    // moving A to 1 gives B, A, C.
    int to = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
    if (from == to) return;
    auto self = std::move(s[from]);
    s.erase(s.begin() + from);
    s.insert(s.begin() + to, std::move(self));
}

std::vector<Node*> Node::DrawOrderedChildren() const {
    std::vector<Node*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    // The sort must be stable, as equal drawOrder values have to stay in child order.
    std::stable_sort(out.begin(), out.end(), [](Node* a, Node* b) { return a->drawOrder < b->drawOrder; });
    return out;
}

// Scales, then rotates, then moves: with scale 2, rotation 90 and position (10, 0), the point (1,
// 0) becomes (2, 0), then (0, 2), then (10, 2).
Vec3 Node::ToParent(Vec3 p) const {
    float sx = p.x * localScale.x, sy = p.y * localScale.y, sz = p.z * localScale.z;
    if (localRotation == 0) return localPosition + Vec3{sx, sy, sz};
    float r = localRotation * std::numbers::pi_v<float> / 180;
    float c = std::cos(r), s = std::sin(r);
    return localPosition + Vec3{c * sx - s * sy, s * sx + c * sy, sz};
}

// Undoes the steps of ToParent in reverse order, turning by the negative angle: (10, 2) in that
// example goes back through (0, 2) and (2, 0) to (1, 0).
Vec3 Node::FromParent(Vec3 p) const {
    Vec3 d = p - localPosition;
    if (localRotation != 0) {
        float r = localRotation * std::numbers::pi_v<float> / 180;
        float c = std::cos(r), s = std::sin(r);
        d = {c * d.x + s * d.y, -s * d.x + c * d.y, d.z};
    }
    return {Divide(d.x, localScale.x), Divide(d.y, localScale.y), Divide(d.z, localScale.z)};
}

Vec3 Node::TransformPoint(Vec3 local) const {
    Vec3 p = ToParent(local);
    return parent_ ? parent_->TransformPoint(p) : p;
}

// The recursion climbs first, so the root's transform is undone first and this node's own last.
Vec3 Node::InverseTransformPoint(Vec3 world) const {
    return FromParent(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Vec3 Node::position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Node::setPosition(Vec3 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Vec3 Node::worldScale() const {
    Vec3 s = localScale;
    for (Node* p = parent_; p; p = p->parent_)
        s = {s.x * p->localScale.x, s.y * p->localScale.y, s.z * p->localScale.z};
    return s;
}

float Node::worldRotation() const {
    float r = localRotation;
    for (Node* p = parent_; p; p = p->parent_) r += p->localRotation;
    return r;
}

bool Node::activeInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->activeSelf) return false;
    return true;
}

float Node::worldAlpha() const {
    float a = alpha;
    for (Node* p = parent_; p; p = p->parent_) a *= p->alpha;
    return a;
}

DeferNodeDeletion::DeferNodeDeletion() {
    ++deferDepth;
}

DeferNodeDeletion::~DeferNodeDeletion() {
    if (--deferDepth == 0) detail::FlushDestroyedNodes();
}

namespace detail {

void FlushDestroyedNodes() {
    // A destructor may destroy further nodes; keep going until none are left.
    auto& nodes = DestroyedNodes();
    while (!nodes.empty()) {
        // The batch is moved out before it is destroyed, so a destructor that adds to the list or
        // flushes it again never touches the vector being cleared.
        auto batch = std::move(nodes);
        nodes.clear();
        batch.clear();
    }
}

}  // namespace detail

}  // namespace eng
