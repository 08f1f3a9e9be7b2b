/*
 * Walks a panel's node tree depth first, gathers its outermost sized graphics as boxes in world
 * space and turns layout faults into lines of text. The walk goes no deeper at a graphic that is
 * not a card. A card gets a list of its own, compared pair by pair before the card itself joins
 * its parent's list as one box. Find compares the outermost list last, so faults within cards come
 * first.
 */
#include "tools/shotkit/PanelOverlaps.h"

#include <algorithm>

#include "engine/base/Canvas.h"
#include "engine/base/Graphic.h"

namespace PanelOverlaps {
namespace {

constexpr float kSlack = 1;  // layout units two boxes may share (rounding, touching edges)

struct Element {
    std::string path;
    eng::Rect box;
    bool card = false;
};

// Takes the extremes of the four transformed corners, so a rotated or scaled node yields the
// upright box around it. Corners lie half the size from the node's origin: a 100 x 40 node starts
// from x -50 and 50, y -20 and 20.
eng::Rect WorldBox(const eng::Graphic& g) {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (float sx : {-0.5f, 0.5f})
        for (float sy : {-0.5f, 0.5f}) {
            const eng::Vec3 p = g.TransformPoint(eng::Vec3(g.size.x * sx, g.size.y * sy, 0));
            left = std::min(left, p.x), right = std::max(right, p.x);
            bottom = std::min(bottom, p.y), top = std::max(top, p.y);
        }
    return {left, bottom, right - left, top - bottom};
}

// Boxes that are apart give a negative width or height. Both must exceed the slack: x spans 0 to
// 10 and 9 to 20 share one unit, which does not count.
bool Overlap(const eng::Rect& a, const eng::Rect& b) {
    const float w = std::min(a.Right(), b.Right()) - std::max(a.x, b.x);
    const float h = std::min(a.Top(), b.Top()) - std::max(a.y, b.y);
    return w > kSlack && h > kSlack;
}

bool Inside(const eng::Rect& inner, const eng::Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.Right() <= outer.Right() + kSlack && inner.y >= outer.y - kSlack &&
           inner.Top() <= outer.Top() + kSlack;
}

bool IsCard(const eng::Node& n) {
    return n.name == "panel" || n.name == "BG";
}

// `card` is the nearest enclosing card, null outside of cards; nodes without a size hand it on
// unchanged.
void Walk(const eng::Node& node, const std::string& path, const Element* card, std::vector<Element>& out,
          std::vector<std::string>& faults) {
    for (const auto& owned : node.children()) {
        const eng::Node* child = owned.get();
        // A hidden node takes its whole subtree out of the comparison.
        if (!child->activeSelf || child->alpha <= 0) continue;
        const std::string childPath = path.empty() ? child->name : path + "/" + child->name;
        const auto* g = dynamic_cast<const eng::Graphic*>(child);
        if (!g || g->size.x <= 0 || g->size.y <= 0) {
            Walk(*child, childPath, card, out, faults);
            continue;
        }
        const eng::Rect box = WorldBox(*g);
        if (box.w >= 720 && box.h >= 1280) continue;  // a backdrop or a dimmer
        if (card && !Inside(box, card->box)) faults.push_back(childPath + " sticks out of " + card->path);
        if (IsCard(*child)) {
            // Lives on the stack for the recursive call only; the elements collected in `inner`
            // keep no pointer to it.
            const Element self{childPath, box, true};
            std::vector<Element> inner;
            Walk(*child, childPath, &self, inner, faults);
            for (size_t i = 0; i < inner.size(); ++i)
                for (size_t j = i + 1; j < inner.size(); ++j)
                    if (Overlap(inner[i].box, inner[j].box))
                        faults.push_back(inner[i].path + " overlaps " + inner[j].path);
            out.push_back(self);
            continue;
        }
        out.push_back({childPath, box});
    }
}

}  // namespace

std::vector<std::string> Find(const eng::Node& panel) {
    std::vector<Element> top;
    std::vector<std::string> faults;
    Walk(panel, "", nullptr, top, faults);
    // A panel built on a card keeps its elements on it: one floating beside the
    // card lands on whatever the panel behind shows there.
    const bool onCards = std::any_of(top.begin(), top.end(), [](const Element& e) { return e.card; });
    for (const Element& e : top)
        if (onCards && !e.card) faults.push_back(e.path + " floats off the card");
    for (size_t i = 0; i < top.size(); ++i)
        for (size_t j = i + 1; j < top.size(); ++j)
            if (Overlap(top[i].box, top[j].box)) faults.push_back(top[i].path + " overlaps " + top[j].path);
    return faults;
}

}  // namespace PanelOverlaps
