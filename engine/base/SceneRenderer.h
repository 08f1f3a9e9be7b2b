#pragma once
// Draws a node tree through a canvas. The tree's world frame is the layout
// canvas (720 x 1280 units, origin at the centre, y up); the canvas's view
// takes it to pixels.
//
// Order: depth first; a node before its children; siblings by
// Node::DrawOrderedChildren (child order, then drawOrder). Inactive nodes are
// skipped with their subtrees; alpha multiplies down the tree and a subtree
// at (near) zero alpha is skipped. A graphic's ContentScale scales it and its
// children about its centre; a graphic that clips children clips them to its box.

#include "engine/base/Canvas.h"
#include "engine/base/Node.h"

namespace eng {

struct RenderStats {
    int nodes = 0;     // nodes visited
    int graphics = 0;  // graphics drawn
};

// Draws root and its subtree; root's own local transform applies.
RenderStats DrawScene(Canvas& canvas, Node& root);

// The game's whole scene: DrawScene clipped to the layout canvas, so that a
// shape drifting past the canvas edge never paints the letterbox around it
// (a window or a phone screen of another shape than 9:16).
RenderStats DrawCanvasScene(Canvas& canvas, Node& root);

// The local -> world transform that DrawScene uses for a node (press
// feedback scales of the graphics above it included).
Affine2 WorldTransform(const Node& node);

}  // namespace eng
