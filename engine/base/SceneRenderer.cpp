/*
 * Walks a node tree and paints it, composing transform and alpha from parent to child. DrawNode
 * decides whether a node is drawn and works out its state; DrawContents paints it and hands its
 * children back to DrawNode. A node with a layer cache goes through Canvas::DrawCached instead,
 * keyed by a hash of its subtree, so a new property that affects drawing has to feed Fingerprint
 * too.
 */
#include "engine/base/SceneRenderer.h"

#include "engine/base/CanvasFrame.h"
#include "engine/base/Graphic.h"
#include "engine/base/LayerCache.h"

namespace eng {

namespace {

Affine2 LocalTransform(const Node& n) {
    return Affine2::TRS(n.localPosition.xy(), n.localRotation, {n.localScale.x, n.localScale.y});
}

uint64_t MixColor(uint64_t h, Color c) {
    return MixKey(h, (uint64_t(c.r) << 24) | (uint64_t(c.g) << 16) | (uint64_t(c.b) << 8) | c.a);
}

// Everything the renderer can see change in a cached subtree. The root's own
// transform and alpha are left out: they reach the picture's key through the
// canvas state.
uint64_t Fingerprint(const Node& node, bool root) {
    // An inactive node contributes this flag alone, so changes inside a hidden subtree leave the
    // key as it was.
    uint64_t h = MixKey(0, static_cast<uint64_t>(node.activeSelf));
    if (!node.activeSelf) return h;
    if (!root) {
        h = MixKey(h, node.alpha);
        h = MixKey(h, node.localPosition.x), h = MixKey(h, node.localPosition.y);
        h = MixKey(h, node.localRotation);
        h = MixKey(h, node.localScale.x), h = MixKey(h, node.localScale.y);
    }
    h = MixKey(h, static_cast<uint64_t>(static_cast<int64_t>(node.drawOrder)));
    h = MixKey(h, node.contentVersion());
    if (const auto* g = dynamic_cast<const Graphic*>(&node)) {
        h = MixKey(h, g->size.x), h = MixKey(h, g->size.y);
        h = MixColor(h, g->color);
        h = MixKey(h, g->ContentScale());
        h = MixKey(h, g->ContentKey());
    }
    h = MixKey(h, static_cast<uint64_t>(node.children().size()));
    for (const auto& child : node.children()) h = MixKey(h, Fingerprint(*child, false));
    return h;
}

void DrawNode(Canvas& canvas, Node& node, const Affine2& parent, float parentAlpha, RenderStats& stats);

void DrawContents(Canvas& canvas, Node& node, Affine2 m, float alpha, RenderStats& stats) {
    ++stats.nodes;
    auto* g = dynamic_cast<Graphic*>(&node);
    bool clip = false;
    if (g) {
        // Multiplied on the right, so it scales in the node's own space; m then goes to the
        // children, which inherit it.
        if (float k = g->ContentScale(); k != 1.f) m = m * Affine2::Scale({k, k});
        canvas.SetTransform(m);
        canvas.SetAlpha(alpha);
        g->Draw(canvas);
        ++stats.graphics;
        if (g->ClipsChildren()) {
            // Set again because Draw may have left another transform, and LocalRect is in this
            // node's space.
            canvas.SetTransform(m);
            canvas.PushClip(g->LocalRect());
            clip = true;
        }
    }
    for (Node* child : node.DrawOrderedChildren()) DrawNode(canvas, *child, m, alpha, stats);
    if (clip) canvas.PopClip();
}

void DrawNode(Canvas& canvas, Node& node, const Affine2& parent, float parentAlpha, RenderStats& stats) {
    if (!node.activeSelf) return;
    float alpha = parentAlpha * node.alpha;
    // 0.002 of 255 is about half a colour step. The product counts: 0.1 under a parent at 0.01
    // gives 0.001 and skips the subtree.
    if (alpha <= 0.002f) return;
    Affine2 m = parent * LocalTransform(node);
    LayerCache* cache = node.layerCache();
    if (!cache) {
        DrawContents(canvas, node, m, alpha, stats);
        return;
    }
    canvas.SetTransform(m);
    canvas.SetAlpha(alpha);
    // The callback is DrawContents, not DrawNode, which would find the same cache and recurse
    // without end.
    canvas.DrawCached(*cache, Fingerprint(node, true), [&] { DrawContents(canvas, node, m, alpha, stats); });
}

}  // namespace

RenderStats DrawScene(Canvas& canvas, Node& root) {
    RenderStats stats;
    Affine2 parent;
    // Starting from the parent's world state puts a subtree drawn alone where the full scene would
    // put it.
    if (root.parent()) parent = WorldTransform(*root.parent());
    DrawNode(canvas, root, parent, root.parent() ? root.parent()->worldAlpha() : 1.f, stats);
    canvas.SetTransform({});
    canvas.SetAlpha(1);
    return stats;
}

RenderStats DrawCanvasScene(Canvas& canvas, Node& root) {
    canvas.SetTransform({});
    canvas.PushClip({-kCanvasWidth / 2, -kCanvasHeight / 2, kCanvasWidth, kCanvasHeight});
    RenderStats stats = DrawScene(canvas, root);
    canvas.PopClip();
    return stats;
}

// Has to multiply in the same order as DrawNode and DrawContents: ancestors, local transform, then
// the node's own ContentScale.
Affine2 WorldTransform(const Node& node) {
    Affine2 m = LocalTransform(node);
    if (auto* g = dynamic_cast<const Graphic*>(&node); g && g->ContentScale() != 1.f)
        m = m * Affine2::Scale({g->ContentScale(), g->ContentScale()});
    return node.parent() ? WorldTransform(*node.parent()) * m : m;
}

}  // namespace eng
