/*
 * Creates tweens on nodes and plain floats, steps the clock and checks values, callbacks and
 * lifetimes. A tween is made by a Tweens function, adjusted through chained setters and advanced
 * by the frame steps, even if its pointer is dropped. A held pointer stays usable after the end,
 * when IsActive turns false. Node tweens end with their node, and callbacks may start or kill
 * tweens and destroy nodes. Many checks look one frame before the due time and again at it.
 */
#include "engine/base/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Node.h"
#include "engine/base/Scheduler.h"
#include "tests/engine/base/FrameFixture.h"

using eng::Ease;
using eng::Node;
using eng::Vec3;

using TweenTest = FrameTest;

TEST(Ease, CurvesMatchTheStandardFormulas) {
    struct Row {
        const char* name;
        Ease ease;
        float atQuarter, atHalf;
    };
    // Expected values are written out from the formulas. For OutBounce, 0.25 lies on the first
    // parabola, 7.5625 x 0.0625 = 0.473, and 0.5 on the second, 7.5625 x 0.0455 squared + 0.75 =
    // 0.766.
    const Row rows[] = {
        {"Linear", Ease::Linear, 0.25f, 0.5f},
        {"InSine", Ease::InSine, 1 - std::cos(0.25f * 1.5707964f), 1 - std::cos(0.7853982f)},
        {"OutSine", Ease::OutSine, std::sin(0.25f * 1.5707964f), std::sin(0.7853982f)},
        {"InOutSine", Ease::InOutSine, (1 - std::cos(0.7853982f)) / 2, 0.5f},
        {"OutBounce", Ease::OutBounce, 7.5625f * 0.0625f,
         7.5625f * (0.5f - 1.5f / 2.75f) * (0.5f - 1.5f / 2.75f) + 0.75f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Exact comparison, not NEAR: a tween has to land on its end value without a rounding
        // error.
        EXPECT_EQ(eng::Evaluate(r.ease, 0), 0);
        EXPECT_EQ(eng::Evaluate(r.ease, 1), 1);
        EXPECT_NEAR(eng::Evaluate(r.ease, 0.25f), r.atQuarter, 1e-5);
        EXPECT_NEAR(eng::Evaluate(r.ease, 0.5f), r.atHalf, 1e-5);
        EXPECT_EQ(eng::Evaluate(r.ease, 2), 1) << "progress is clamped";
        EXPECT_EQ(eng::Evaluate(r.ease, NAN), 0);
    }
}

TEST_F(TweenTest, EveryEaseReachesTheTargetExactlyAtItsDuration) {
    for (Ease ease : {Ease::Linear, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::OutBounce}) {
        SCOPED_TRACE(static_cast<int>(ease));
        eng::Frame::Reset();
        Node block;
        block.localPosition = {1, 2, 0};
        auto t = eng::Tweens::LocalMoveX(block, 8, 0.4f)->SetEase(ease);
        // 23 of the 24 frames: close to the end, but still strictly between 1 and 8.
        Run(0.4f - kFrame);
        EXPECT_TRUE(t->IsActive());
        EXPECT_LT(block.localPosition.x, 8);
        EXPECT_GT(block.localPosition.x, 1);
        Step(kFrame);
        EXPECT_FALSE(t->IsActive());
        EXPECT_EQ(block.localPosition, (Vec3{8, 2, 0}));
    }
}

TEST_F(TweenTest, DefaultEaseIsOutSine) {
    Node n;
    eng::Tweens::LocalMoveY(n, 1, 1);
    Run(0.5f);
    // sin(pi / 4) is about 0.707, while Linear would give 0.5. The returned pointer was dropped,
    // yet the tween ran.
    EXPECT_NEAR(n.localPosition.y, std::sin(0.7853982f), 1e-4);
}

TEST_F(TweenTest, CallbacksRunStartUpdatesCompleteAndDelayReadsStartLate) {
    Node n;
    std::vector<std::string> calls;
    float startX = -1;
    auto t = eng::Tweens::LocalMoveTo(n, {10, 0, 0}, 0.1f)
                 ->SetDelay(0.2f)
                 ->SetEase(Ease::Linear)
                 ->OnStart([&] {
                     calls.push_back("start");
                     startX = n.localPosition.x;
                 })
                 ->OnUpdate([&] { calls.push_back("update"); })
                 ->OnComplete([&] { calls.push_back("complete"); });
    Run(0.2f - kFrame);
    EXPECT_TRUE(calls.empty());
    n.localPosition.x = 4;  // moved during the delay: the tween starts from here
    Step(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "update"}));
    EXPECT_EQ(startX, 4);
    Run(0.1f - kFrame);
    EXPECT_TRUE(t->IsActive());
    // The tween runs from 4 to 10. Five of its six frames are done, so one sixth of the 6 units
    // remains: 10 - 1 = 9.
    EXPECT_NEAR(n.localPosition.x, 10 - 6 * kFrame / 0.1f, 1e-3);
    Step(kFrame);                 // delay + duration = 0.3 s
    // Updates run in frames 12 to 18, both included, which makes 7.
    ASSERT_EQ(calls.size(), 9u);  // start, 7 updates, complete
    EXPECT_EQ(calls[7], "update");
    EXPECT_EQ(calls[8], "complete");
    EXPECT_EQ(n.localPosition.x, 10);
    EXPECT_FLOAT_EQ(t->Duration(), 0.1f);
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    float v = -1;
    auto yoyo = eng::Tweens::Float(0, 1, 0.5f, [&](float x) { v = x; })
                    ->SetEase(Ease::Linear)
                    ->SetLoops(2, eng::LoopType::Yoyo);
    Run(0.25f);
    EXPECT_NEAR(v, 0.5f, 1e-4);
    // By 0.75 s the second cycle is halfway from 1 back to 0, so a finished yoyo of two loops ends
    // at its start value, not its target.
    Run(0.5f);
    EXPECT_NEAR(v, 0.5f, 1e-4) << "on its way back";
    Run(0.25f);
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(yoyo->IsActive());

    Node n;
    int completes = 0;
    auto restart =
        eng::Tweens::ScaleTo(n, {2, 2, 2}, 0.5f)->SetEase(Ease::Linear)->SetLoops(3)->OnComplete([&] {
            ++completes;
        });
    Run(0.75f);
    EXPECT_NEAR(n.localScale.x, 1.5f, 1e-4) << "second cycle again from the start value";
    Run(0.75f);
    EXPECT_EQ(n.localScale, (Vec3{2, 2, 2}));
    EXPECT_EQ(completes, 1);

    // -1 means endless, hence the infinite total. The tween is still running when n goes out of
    // scope, and the node's destruction ends it.
    auto forever = eng::Tweens::FadeTo(n, 0, 0.1f)->SetLoops(-1, eng::LoopType::Yoyo);
    Run(10);
    EXPECT_TRUE(forever->IsActive());
    EXPECT_TRUE(std::isinf(forever->TotalDuration()));
}

TEST_F(TweenTest, KillWithAndWithoutComplete) {
    Node n;
    std::vector<std::string> calls;
    auto stopped = eng::Tweens::LocalMoveX(n, 5, 1)->OnComplete([&] { calls.push_back("stopped"); });
    Run(0.5f);
    float mid = n.localPosition.x;
    // A plain Kill leaves the node where it is and skips OnComplete, so "stopped" must not show up
    // in calls.
    stopped->Kill();
    Run(1);
    EXPECT_EQ(n.localPosition.x, mid);
    EXPECT_FALSE(stopped->IsActive());

    // Completed before it even started: it starts, lands on the target, completes once.
    auto completed = eng::Tweens::LocalMoveY(n, 3, 1)
                         ->SetDelay(1)
                         ->OnStart([&] { calls.push_back("start"); })
                         ->OnComplete([&] { calls.push_back("complete"); });
    completed->Kill(true);
    // The second kill finds the tween already ended and must not report completion again.
    completed->Kill(true);
    Run(3);
    EXPECT_EQ(n.localPosition.y, 3);
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "complete"}));
    EXPECT_EQ(eng::Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, RealTimeTweensIgnoreThePause) {
    Node n;
    auto scaled = eng::Tweens::LocalMoveX(n, 1, 0.2f);
    float real = 0;
    auto unscaled =
        eng::Tweens::Float(0, 1, 0.2f, [&](float v) { real = v; })->SetUpdate(eng::TimeKind::Real);
    eng::Clock::Main().timeScale = 0;
    Run(0.2f);
    EXPECT_EQ(n.localPosition.x, 0);
    EXPECT_TRUE(scaled->IsActive());
    EXPECT_EQ(real, 1);
    EXPECT_FALSE(unscaled->IsActive());
}

TEST_F(TweenTest, TimingFromCreation) {
    // Zero length: completes on the next step, not when created.
    Node n;
    auto instant = eng::Tweens::LocalMoveX(n, 3, 0);
    EXPECT_TRUE(instant->IsActive());
    EXPECT_EQ(n.localPosition.x, 0);
    Step(kFrame);
    EXPECT_EQ(n.localPosition.x, 3);
    EXPECT_FALSE(instant->IsActive());

    // Started by a delayed call at 0.2 s, a 0.8 s tween ends at 1.0 s, not a frame early.
    eng::TweenPtr exit;
    // Delayed calls run before tweens in the same frame, so the new tween must not count that
    // frame as time passed; otherwise it would end after 59 frames instead of 60.
    eng::After(0.2f, [&] { exit = eng::Tweens::LocalMoveY(n, -16.8f, 0.8f); });
    Run(1 - kFrame);
    ASSERT_TRUE(exit);
    EXPECT_TRUE(exit->IsActive());
    Step(kFrame);
    EXPECT_FALSE(exit->IsActive());
    EXPECT_NEAR(eng::Clock::Main().time(), 1 + kFrame, 1e-5);
}

TEST_F(TweenTest, MoveToReachesAWorldTargetUnderATransformedParent) {
    Node root;
    root.localPosition = {5, 5, 0};
    root.localRotation = 90;
    root.localScale = {2, 2, 1};
    Node& block = root.Add<Node>("block");
    // The target is (-4, -3) from the parent, and that offset must be unrotated and halved to get
    // the local position. Using (1, 2) as a local value would end elsewhere.
    eng::Tweens::MoveTo(block, {1, 2, 0}, 0.3f);
    Run(0.3f);
    EXPECT_NEAR(block.position().x, 1, 1e-4);
    EXPECT_NEAR(block.position().y, 2, 1e-4);
}

namespace {
// A piece that records its own destruction.
struct Piece : Node {
    // Points outside the node so that the result can be read after the deletion; the bool must
    // still exist when the destructor writes to it.
    bool* deleted;
    int moves = 0;
    Piece(std::string n, bool* d) : Node(std::move(n)), deleted(d) {}
    ~Piece() override { *deleted = true; }
};
}  // namespace

TEST_F(TweenTest, DestroyingTheTargetKillsItsTweensAndThoseOfItsChildren) {
    Node root;
    bool deleted = false;
    Piece& piece = root.Add<Piece>("piece", &deleted);
    Node& shadow = piece.Add<Node>("shadow");
    // Shared by both tweens: being killed with the node must not count as completion.
    bool completed = false;
    auto own = eng::Tweens::LocalMoveX(piece, 9, 1)->OnComplete([&] { completed = true; });
    auto child = eng::Tweens::FadeTo(shadow, 0, 1)->OnComplete([&] { completed = true; });
    Run(0.5f);
    piece.Destroy();  // outside a step: deleted at once
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(own->IsActive());
    EXPECT_FALSE(child->IsActive());
    Run(1);
    EXPECT_FALSE(completed);

    // Deleted through its owner rather than Destroy: the same.
    auto owned = std::make_unique<Node>("owned");
    // Destroy is not called here, so the node's destruction alone has to kill the tween.
    auto orphan = eng::Tweens::ScaleTo(*owned, {0, 0, 0}, 1);
    owned.reset();
    EXPECT_FALSE(orphan->IsActive());
    Run(1);
}

TEST_F(TweenTest, CompletionMayStartATweenOrDestroyItsOwnNode) {
    Node root;
    bool deleted = false;
    Piece& piece = root.Add<Piece>("piece", &deleted);
    eng::TweenPtr second;
    eng::Tweens::LocalMoveX(piece, 1, 0.1f)->OnComplete([&] {
        second = eng::Tweens::LocalMoveX(piece, 2, 0.1f)->OnComplete([&piece] {
            piece.Destroy();
            piece.moves++;  // still safe: deletion waits for the end of the frame
        });
    });
    Run(0.1f);
    ASSERT_TRUE(second);
    // Still 1: the second tween was created in this frame and first moves in the next one.
    EXPECT_EQ(piece.localPosition.x, 1);
    Run(0.1f - kFrame);
    EXPECT_TRUE(second->IsActive());
    EXPECT_FALSE(deleted);
    // The sixth frame completes the tween, its callback calls Destroy, and the node is deleted
    // before Step returns.
    Step(kFrame);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(root.Find("piece"), nullptr);
    EXPECT_EQ(root.childCount(), 0);
}

TEST_F(TweenTest, CallbacksMayKillOtherTweensOfTheSameFrame) {
    Node a, b;
    eng::TweenPtr tb;
    bool bUpdated = false;
    // tb is captured by reference and filled in below, before the first step. ta was created first
    // and updates first, so tb is killed before its turn in that frame.
    auto ta = eng::Tweens::LocalMoveX(a, 1, 1)->OnUpdate([&] { tb->Kill(); });
    tb = eng::Tweens::LocalMoveX(b, 1, 1)->OnUpdate([&] { bUpdated = true; });
    Step(kFrame);
    EXPECT_FALSE(bUpdated);
    EXPECT_EQ(b.localPosition.x, 0);
    ta->Kill(true);
    EXPECT_EQ(a.localPosition.x, 1);
}

TEST_F(TweenTest, FrameRunsDelayedCallsBeforeTweens) {
    std::vector<std::string> order;
    // Created before the call, yet expected after it: the order comes from the frame's phases, not
    // from creation.
    eng::Tweens::Float(0, 1, 1, [&](float) { order.push_back("tween"); });
    eng::After(0, [&] { order.push_back("call"); });
    Step(kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"call", "tween"}));
}
