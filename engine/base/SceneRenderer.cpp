#include "engine/base/SceneRenderer.h"

#include "engine/base/Graphic.h"

namespace eng {

namespace {

Affine2 LocalTransform(const Node& n) {
    return Affine2::TRS(n.localPosition.xy(), n.localRotation, {n.localScale.x, n.localScale.y});
}

void DrawNode(Canvas& canvas, Node& node, const Affine2& parent, float parentAlpha, RenderStats& stats) {
    if (!node.activeSelf) return;
    float alpha = parentAlpha * node.alpha;
    if (alpha <= 0.002f) return;
    ++stats.nodes;
    Affine2 m = parent * LocalTransform(node);
    auto* g = dynamic_cast<Graphic*>(&node);
    bool clip = false;
    if (g) {
        if (float k = g->ContentScale(); k != 1.f) m = m * Affine2::Scale({k, k});
        canvas.SetTransform(m);
        canvas.SetAlpha(alpha);
        g->Draw(canvas);
        ++stats.graphics;
        if (g->ClipsChildren()) {
            canvas.SetTransform(m);
            canvas.PushClip(g->LocalRect());
            clip = true;
        }
    }
    for (Node* child : node.DrawOrderedChildren()) DrawNode(canvas, *child, m, alpha, stats);
    if (clip) canvas.PopClip();
}

}  // namespace

RenderStats DrawScene(Canvas& canvas, Node& root) {
    RenderStats stats;
    Affine2 parent;
    if (root.parent()) parent = WorldTransform(*root.parent());
    DrawNode(canvas, root, parent, root.parent() ? root.parent()->worldAlpha() : 1.f, stats);
    canvas.SetTransform({});
    canvas.SetAlpha(1);
    return stats;
}

Affine2 WorldTransform(const Node& node) {
    Affine2 m = LocalTransform(node);
    if (auto* g = dynamic_cast<const Graphic*>(&node); g && g->ContentScale() != 1.f)
        m = m * Affine2::Scale({g->ContentScale(), g->ContentScale()});
    return node.parent() ? WorldTransform(*node.parent()) * m : m;
}

}  // namespace eng
