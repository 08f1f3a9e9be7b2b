// The result-panel layout check of the screenshot tools: overlapping elements,
// an element off its card and one floating beside the card are each reported;
// a button's own caption and a full-screen dimmer are not.

#include "tools/shotkit/PanelOverlaps.h"

#include <gtest/gtest.h>

#include "engine/base/Button.h"
#include "engine/base/FadeGroup.h"
#include "engine/base/Label.h"
#include "engine/base/Sprite.h"

namespace {

template <class T>
T& Box(eng::Node& parent, const std::string& name, float x, float y, float w, float h) {
    auto& n = parent.Add<T>(name);
    n.size = {w, h};
    n.localPosition = {x, y, 0};
    return n;
}

TEST(PanelOverlaps, ReportsOverlapsElementsOffTheCardAndFloatingOnes) {
    eng::FadeGroup root("GameOver");
    Box<eng::Graphic>(root, "Dim", 0, 0, 720, 1280);
    auto& card = Box<eng::RoundRect>(root, "panel", 0, -30, 600, 720);
    auto& next = Box<eng::Button>(card, "nextBtn", 0, -170, 300, 110);
    Box<eng::Label>(next, "Text", 0, 0, 280, 90);  // part of its button
    Box<eng::Label>(card, "stepsText", 0, 10, 300, 56);
    EXPECT_TRUE(PanelOverlaps::Find(root).empty());

    Box<eng::Label>(card, "bestText", 0, -20, 300, 50);  // on stepsText
    Box<eng::Sprite>(card, "newRecord", 280, 0, 110, 110);  // past the card's right edge
    auto& q = root.Add<eng::Node>("qBtn");
    Box<eng::Button>(q, "shareBtn", 70, 500, 96, 96);  // beside the card, over the panel behind
    const std::vector<std::string> want{"panel/newRecord sticks out of panel", "panel/stepsText overlaps panel/bestText",
                                        "qBtn/shareBtn floats off the card"};
    std::vector<std::string> got = PanelOverlaps::Find(root);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, want);

    Box<eng::Label>(card, "hidden", 0, 10, 300, 56).SetActive(false);  // not drawn, not counted
    EXPECT_EQ(PanelOverlaps::Find(root).size(), want.size());
}

}  // namespace
