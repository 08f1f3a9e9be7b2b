/*
 * Checks point queries against box colliders attached to nodes. A query keeps the active colliders
 * on the masked layers that contain the point and returns the one drawn last. The later steps
 * change the same board, so their order matters.
 */
#include "engine/base/Physics2D.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {
struct Block : Node {
    Block(std::string n, Vec2 size, int layer, std::string tag)
        : Node(std::move(n)), collider(*this, size, layer, tag) {}
    // Held as a member, so the collider goes away together with its block.
    Collider2D collider;
};
}  // namespace

TEST(Physics2D, OverlapPointFindsTheTopmostColliderOnTheLayers) {
    Node board("Board");
    board.localScale = {100, 100, 1};                                 // board units to layout units
    Block& wall = board.Add<Block>("Wall", Vec2{10, 10}, 3, "Wall");  // drawn first, under the blocks
    Block& a = board.Add<Block>("A", Vec2{2.56f, 1.28f}, 9, "Slider");
    a.localPosition = {1, 0, 0};
    Block& b = board.Add<Block>("B", Vec2{2.56f, 2.56f}, 9, "Slider");
    // In layout units A spans x from -28 to 228 and B from 22 to 278, so x = 100 hits both and x =
    // -20 only A.
    b.localPosition = {1.5f, 0, 0};

    struct Case {
        const char* label;
        Vec2 world;
        unsigned mask;
        Node* expect;
    } cases[] = {
        {"overlap: the later sibling", {100, 0}, 1u << 9, &b},
        {"only the first block covers it", {-20, 0}, 1u << 9, &a},
        {"the layer mask filters", {100, 0}, 1u << 3, &wall},
        {"all layers: the last drawn", {100, 0}, ~0u, &b},
        {"outside every box", {900, 900}, ~0u, nullptr},
    };
    for (const Case& c : cases) {
        Collider2D* hit = Physics2D::OverlapPoint(c.world, c.mask);
        EXPECT_EQ(hit ? &hit->owner() : nullptr, c.expect) << c.label;
    }
    a.drawOrder = 1;
    EXPECT_EQ(&Physics2D::OverlapPoint({100, 0}, 1u << 9)->owner(), &a) << "drawOrder decides";
    a.SetActive(false);
    EXPECT_EQ(&Physics2D::OverlapPoint({100, 0}, 1u << 9)->owner(), &b) << "inactive blocks are not hit";
    EXPECT_EQ(Physics2D::OverlapPoint({100, 0}, 1u << 9)->tag, "Slider");

    // Compared as a difference, so colliders other than b's do not matter.
    int before = Physics2D::ColliderCount();
    b.Destroy();
    EXPECT_EQ(Physics2D::ColliderCount(), before - 1) << "a destroyed block leaves no collider behind";
    // A also covers x = 150 but is still inactive, so nothing is hit.
    EXPECT_EQ(Physics2D::OverlapPoint({150, 0}, 1u << 9), nullptr);
}
