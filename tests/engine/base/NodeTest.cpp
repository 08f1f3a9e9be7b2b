/*
 * Checks the node tree: lookup by path, world transforms, ownership and deferred deletion. Parents
 * own their children, and the tests hold plain references into the tree, so a reference is good
 * only until its node is deleted. Detach hands ownership to the caller, while Destroy ends the
 * node's life at once or when a DeferNodeDeletion scope closes.
 */
#include "engine/base/Node.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Log.h"

using eng::Node;
using eng::Vec3;

namespace {
// root
//   BG
//     Tip_CH (inactive)
//     Tip_EN
//   BG   (a second one: Find takes the first)
struct Tree {
    // Members are initialised in declaration order, so root must come before the references that
    // are built from it.
    Node root{"root"};
    Node& bg = root.Add<Node>("BG");
    Node& tipCh = bg.Add<Node>("Tip_CH");
    Node& tipEn = bg.Add<Node>("Tip_EN");
    Node& bg2 = root.Add<Node>("BG");
    Tree() { tipCh.SetActive(false); }
};

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}
}  // namespace

TEST(Node, FindFollowsNamePaths) {
    Tree t;
    struct Row {
        const char* path;
        Node* expected;
    };
    const Row rows[] = {
        {"BG/Tip_CH", &t.tipCh}, {"BG/Tip_EN", &t.tipEn}, {"BG", &t.bg},
        {"", &t.root},           {"Tip_CH", nullptr},     {"BG//Tip_CH", nullptr},
        {"/BG", nullptr},        {"BG/", nullptr},        {"BG/Tip_CH/x", nullptr},
    };
    // Only direct children match the first name, so "Tip_CH" alone is not found from the root. An
    // empty path gives the node itself, but an empty name between, before or after slashes matches
    // nothing.
    for (const Row& r : rows) EXPECT_EQ(t.root.Find(r.path), r.expected) << '"' << r.path << '"';
    EXPECT_FALSE(t.tipCh.activeInHierarchy());
    t.bg.SetActive(false);
    EXPECT_FALSE(t.tipEn.activeInHierarchy());
    // The parent's switch hides the child without touching the child's own flag.
    EXPECT_TRUE(t.tipEn.activeSelf);
}

TEST(Node, WorldPositionAppliesParentPositionRotationAndScale) {
    Node root;
    root.localPosition = {10, 0, 0};
    root.localRotation = 90;
    root.localScale = {2, 2, 1};
    Node& mid = root.Add<Node>("mid");
    mid.localPosition = {1, 0, 0};  // 2 units along the parent's rotated x: world (10, 2)
    ExpectNear(mid.position(), {10, 2, 0});
    Node& leaf = mid.Add<Node>("leaf");
    leaf.localPosition = {0, 1, 0};
    // The offset (0, 1) is doubled to (0, 2) and turned 90 degrees to (-2, 0); added to mid's (10,
    // 2) it gives (8, 2).
    ExpectNear(leaf.position(), {8, 2, 0});

    leaf.setPosition({3, 4, 1});
    ExpectNear(leaf.position(), {3, 4, 1});
    ExpectNear(leaf.InverseTransformPoint(leaf.TransformPoint({1, 1, 0})), {1, 1, 0});
    EXPECT_EQ(leaf.worldScale(), (Vec3{2, 2, 1}));
    EXPECT_EQ(leaf.worldRotation(), 90);

    root.localScale = {0, 0, 0};  // a flattened parent gives finite positions
    leaf.setPosition({1, 1, 0});
    EXPECT_TRUE(std::isfinite(leaf.localPosition.x));
}

TEST(Node, OwnershipDetachDestroyAndOrder) {
    Tree t;
    // taken now owns the node; t.tipEn stays usable only because taken, and then bg2, keeps it
    // alive.
    std::unique_ptr<Node> taken = t.tipEn.Detach();
    ASSERT_EQ(taken.get(), &t.tipEn);
    EXPECT_EQ(taken->parent(), nullptr);
    EXPECT_EQ(t.root.Find("BG/Tip_EN"), nullptr);
    Node& back = t.bg2.AddChild(std::move(taken));
    EXPECT_EQ(back.parent(), &t.bg2);
    // The root has no parent that could give up ownership.
    EXPECT_EQ(t.root.Detach(), nullptr);

    // Takes Tip_CH along with it, so neither t.bg nor t.tipCh may be used from here on.
    t.bg.Destroy();
    EXPECT_TRUE(t.bg2.destroyed() == false);
    EXPECT_EQ(t.root.Find("BG"), &t.bg2) << "the first BG is gone, the second is found";

    eng::LogCapture log;
    // A root is not destroyed, only logged about: the lines below go on adding children to it.
    t.root.Destroy();
    EXPECT_TRUE(log.Contains("root"));
    EXPECT_THROW(t.root.AddChild(nullptr), std::invalid_argument);

    Node& a = t.root.Add<Node>("a");
    Node& b = t.root.Add<Node>("b");
    Node& c = t.root.Add<Node>("c");
    a.drawOrder = 1;
    // The higher drawOrder puts a last although it was added before b and c; equal orders keep
    // sibling order.
    EXPECT_EQ(t.root.DrawOrderedChildren(), (std::vector<Node*>{&t.bg2, &b, &c, &a}));
    c.SetSiblingIndex(0);
    EXPECT_EQ(c.siblingIndex(), 0);
    EXPECT_EQ(t.root.child(1), &t.bg2);
    // An index past the end is clamped to the last place.
    c.SetSiblingIndex(99);
    EXPECT_EQ(t.root.child(t.root.childCount() - 1), &c);
}

TEST(Node, DestroyInsideADeferScopeDetachesNowDeletesLater) {
    Node root;
    bool deleted = false;
    struct Watched : Node {
        bool* flag;
        explicit Watched(bool* f) : Node("w"), flag(f) {}
        ~Watched() override { *flag = true; }
    };
    {
        eng::DeferNodeDeletion scope;
        // The node leaves the tree at once, but its destructor, which sets the flag, runs only
        // when the scope closes.
        root.Add<Watched>(&deleted).Destroy();
        EXPECT_EQ(root.Find("w"), nullptr);
        EXPECT_FALSE(deleted);
    }
    EXPECT_TRUE(deleted);
}
