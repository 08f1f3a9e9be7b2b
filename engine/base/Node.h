#pragma once
// A scene node: a name, a transform relative to its parent, activity, draw
// order and alpha. The renderer and the panels add drawable kinds as
// subclasses. A parent owns its children.
//
// Transform: a node's local point p maps to its parent as
//   localPosition + Rz(localRotation) * (localScale * p)     (degrees about z)
// and position() is localPosition carried through every parent up to the root.
//
// Destroy(): kills every tween on the node and its descendants, detaches the
// node at once (Find no longer sees it) and deletes it, or, inside a
// Frame::Step or a DeferNodeDeletion scope, deletes it when that ends, so a
// callback may destroy the very node whose method or tween is running.
// Deleting a node any other way also kills its tweens.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Math.h"

namespace eng {

class Tween;
struct LayerCache;

class Node {
public:
    explicit Node(std::string name = {});
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    std::string name;
    Vec3 localPosition;
    Vec3 localScale{1, 1, 1};
    float localRotation = 0;  // degrees about z, counter-clockwise
    bool activeSelf = true;
    int drawOrder = 0;  // siblings draw in child order, higher drawOrder later
    float alpha = 1;

    Node* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Node* child(int i) const;  // nullptr when out of range

    // Takes the child (keeping its local transform) and appends it to the
    // children. Throws std::invalid_argument for a null child.
    Node& AddChild(std::unique_ptr<Node> child);
    template <class T, class... A>
    T& Add(A&&... args) {
        static_assert(std::is_base_of_v<Node, T>, "Add creates scene nodes");
        auto node = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *node;
        AddChild(std::move(node));
        return ref;
    }
    // Removes the node from its parent and hands it over; nullptr for a root.
    std::unique_ptr<Node> Detach();
    // See the header comment. On a root (nobody in the tree owns it) only the
    // tweens are killed; its owner deletes it.
    void Destroy();
    bool destroyed() const { return destroyed_; }

    // Child path lookup by names, "BG/Tip_CH"; the first child of a name wins,
    // inactive children included. "" is the node itself; an empty segment
    // ("a//b", "/a") finds nothing.
    Node* Find(std::string_view path);
    const Node* Find(std::string_view path) const { return const_cast<Node*>(this)->Find(path); }
    template <class T>
    T* FindAs(std::string_view path) {
        return dynamic_cast<T*>(Find(path));
    }

    int siblingIndex() const;         // -1 for a root
    void SetSiblingIndex(int index);  // clamped to the children of the parent
    // The children in drawing order: by drawOrder, ties in child order.
    std::vector<Node*> DrawOrderedChildren() const;

    Vec3 position() const;
    void setPosition(Vec3 world);
    Vec3 TransformPoint(Vec3 local) const;         // this node's space -> world
    Vec3 InverseTransformPoint(Vec3 world) const;  // world -> this node's space
    Vec3 worldScale() const;                       // the product of the scales up the chain
    float worldRotation() const;                   // the sum of the rotations up the chain

    bool activeInHierarchy() const;
    void SetActive(bool active) { activeSelf = active; }

    float worldAlpha() const;  // alpha multiplied up the chain

    int tweenCount() const { return tweenCount_; }  // active tweens animating this node

    // Draws this subtree through an offscreen picture (LayerCache.h): the
    // renderer records it once and then copies it while nothing in it
    // changes. The renderer notices changes to the transforms, activity,
    // alpha, draw order, size, colour and Graphic::ContentKey of every node
    // in the subtree; anything else a node draws from needs MarkDirty().
    void CacheAsLayer(bool on);
    LayerCache* layerCache() const { return layerCache_.get(); }
    void MarkDirty() { ++contentVersion_; }
    uint64_t contentVersion() const { return contentVersion_; }

private:
    friend class Tween;
    Vec3 ToParent(Vec3 p) const;
    Vec3 FromParent(Vec3 p) const;
    void KillTweensInSubtree();

    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    int tweenCount_ = 0;  // active tweens whose target is this node
    std::unique_ptr<LayerCache> layerCache_;
    uint64_t contentVersion_ = 0;
    bool destroyed_ = false;
};

// While one of these lives (Frame::Step holds one), destroyed nodes are kept
// until the outermost scope ends. Touch dispatch can use it the same way.
class DeferNodeDeletion {
public:
    DeferNodeDeletion();
    ~DeferNodeDeletion();
    DeferNodeDeletion(const DeferNodeDeletion&) = delete;
    DeferNodeDeletion& operator=(const DeferNodeDeletion&) = delete;
};

}  // namespace eng
