#pragma once
// Finds the layout faults a screenshot hides easily: two elements of the panel
// in front whose boxes overlap, and an element that sticks out of its card.
//
// The elements are the topmost sized graphics of the panel (a button with its
// caption and icon is one element); full-canvas backdrops are skipped, and a
// card ("panel", a dialog's "BG") is a frame whose own elements must lie
// inside it; a panel built on cards keeps every element on one. Boxes are the nodes' boxes in world space, so a label counts with
// the box it was laid out in, not only the ink of its text.

#include <string>
#include <vector>

#include "engine/base/Node.h"

namespace PanelOverlaps {

// One line per fault: "A overlaps B", "A sticks out of C" or "A floats off the
// card", node paths from `panel`.
std::vector<std::string> Find(const eng::Node& panel);

}  // namespace PanelOverlaps
