/*
 * Checks which handler calls the dispatcher makes for the pointer events of each frame, and in
 * what order. Two recording handlers write into one shared log, and the fixture's frame helper
 * empties that log, runs a single frame and hands back what was written. Events therefore have to
 * be queued or routed before the helper is called, and each expectation covers exactly one frame.
 * The first tests compare call texts for presses, releases and switching off and on. The later
 * ones add colliders and a button, to check which collider a down carries and who receives the
 * press.
 */
#include "play/InputController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Button.h"
#include "engine/base/CanvasFrame.h"
#include "engine/base/Physics2D.h"
#include "engine/base/UiInput.h"
#include "tests/play/FrameDriver.h"

namespace {

using eng::PointerPhase;

// Writes "A.down@10,20" style lines into a shared log.
class Recorder : public InputHandler {
public:
    // Keeps a reference to the log, not a copy, so the log must outlive the recorder and several
    // recorders can interleave their lines in it.
    Recorder(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void HandleTouchDown(eng::Vec2 p, eng::Collider2D* hit) override {
        Note("down", p);
        hits.push_back(hit);
    }
    // One entry per down, with nullptr for a press on nothing, so the size also counts the downs.
    // Frame() does not clear it; tests that read it do so themselves.
    std::vector<eng::Collider2D*> hits;
    void HandleTouchMove(eng::Vec2 p) override { Note("move", p); }
    void HandleTouchUp(eng::Vec2 p) override { Note("up", p); }

private:
    void Note(const char* what, eng::Vec2 p) {
        // The casts drop any fraction, so 10.9 is logged as 10. Tests that compare whole lines use
        // whole-number points.
        log_.push_back(name_ + "." + what + "@" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    }
    std::string name_;
    std::vector<std::string>& log_;
};

class InputControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        frames::Start();
        // The order here is the order of calls the tests expect within a frame: A before B.
        dispatcher.handles = {&a, &b};
        dispatcher.Enable();
    }
    // The calls made by the next frame.
    std::vector<std::string> Frame() {
        // Without this the result would also hold the calls of earlier frames. The log is returned
        // as a copy, so a kept result survives the next call.
        log.clear();
        frames::Step();
        return log;
    }

    // Declaration order matters: the recorders bind to the log, so it comes first, and the
    // dispatcher comes last so that it is destroyed before the handlers it points to.
    std::vector<std::string> log;
    Recorder a{"A", log}, b{"B", log};
    InputController dispatcher;
};

using Calls = std::vector<std::string>;

// Mirrors the frame table in InputController.h, one labelled row per frame.
TEST_F(InputControllerTest, FollowsTheFrameTable) {
    struct Row {
        const char* label;
        std::vector<eng::PointerEvent> events;
        Calls expected;
    };
    const eng::Vec2 p{10, 20}, q{30, 40};
    auto finger = [](PointerPhase ph, eng::Vec2 at, int id = 1) {
        return eng::PointerEvent{ph, at, id, eng::PointerSource::Touch};
    };
    auto mouse = [](PointerPhase ph, eng::Vec2 at) {
        return eng::PointerEvent{ph, at, 0, eng::PointerSource::Mouse};
    };
    const std::vector<Row> rows = {
        {"idle: nothing", {}, {}},
        {"tap began: every handler in order",
         {finger(PointerPhase::Down, p)},
         {"A.down@10,20", "B.down@10,20"}},
        {"finger still: a move anyway", {}, {"A.move@10,20", "B.move@10,20"}},
        {"second finger: nothing of its own",
         {finger(PointerPhase::Down, q, 2)},
         {"A.move@10,20", "B.move@10,20"}},
        {"first finger moves", {finger(PointerPhase::Move, q)}, {"A.move@30,40", "B.move@30,40"}},
        {"both lift: only the first counts",
         {finger(PointerPhase::Up, q), finger(PointerPhase::Up, q, 2)},
         {"A.up@30,40", "B.up@30,40"}},
        {"all fingers gone", {}, {}},
        {"mouse pressed", {mouse(PointerPhase::Down, p)}, {"A.down@10,20", "B.down@10,20"}},
        {"held 1", {}, {"A.move@10,20", "B.move@10,20"}},
        {"held 2", {}, {"A.move@10,20", "B.move@10,20"}},
        {"held 3", {}, {"A.move@10,20", "B.move@10,20"}},
        {"mouse released", {mouse(PointerPhase::Up, p)}, {"A.up@10,20", "B.up@10,20"}},
        {"mouse idle", {}, {}},
    };
    // The rows form one continuous sequence, not separate cases: "finger still" expects moves only
    // because the row before left the finger down. Reordering or removing a row changes what the
    // later ones should see. All events of a row are queued before its single frame.
    for (const Row& row : rows) {
        for (const auto& e : row.events) eng::Input::Main().Queue(e);
        EXPECT_EQ(Frame(), row.expected) << row.label;
    }
    EXPECT_FALSE(dispatcher.pressOpen());
}

TEST_F(InputControllerTest, QuickTapComesAsDownThenUpInLaterFrame) {
    // Down and up are both queued before the first frame. The second Frame() adds no event, so its
    // up can only be the one held back from the first.
    frames::Finger(PointerPhase::Down, {5, 5});
    frames::Finger(PointerPhase::Up, {5, 5});
    EXPECT_EQ(Frame(), (Calls{"A.down@5,5", "B.down@5,5"}));
    EXPECT_EQ(Frame(), (Calls{"A.up@5,5", "B.up@5,5"}));
}

TEST_F(InputControllerTest, DisabledMakesNoCallsAndReenablingResumes) {
    dispatcher.Disable();
    frames::Mouse(PointerPhase::Down, {1, 1});
    EXPECT_EQ(Frame(), Calls{});
    frames::Mouse(PointerPhase::Up, {1, 1});
    EXPECT_EQ(Frame(), Calls{});
    EXPECT_FALSE(dispatcher.enabled());

    // The mouse went down and up while the dispatcher was off. No handler got that down, so no up
    // is owed after switching on again.
    dispatcher.Enable();
    EXPECT_EQ(Frame(), Calls{}) << "the routine starts on the next frame";
    frames::Finger(PointerPhase::Down, {2, 2});
    EXPECT_EQ(Frame(), (Calls{"A.down@2,2", "B.down@2,2"}));
}

// A press the handlers have seen stays open across Disable(). If it ended meanwhile, they get its
// up at 4,4, the last point they were told, not at 9,9 where the release really happened.
TEST_F(InputControllerTest, APressCutByDisablingEndsWithAnUpMadeAtItsLastPlace) {
    struct Row {
        const char* label;
        std::vector<eng::PointerEvent> whileOff;  // after the press went down at 1,1 and moved to 4,4
        Calls backOn;                             // the first frame after Enable
        Calls after;                              // the frame after
    };
    auto mouse = [](PointerPhase ph, eng::Vec2 at) {
        return eng::PointerEvent{ph, at, 0, eng::PointerSource::Mouse};
    };
    const std::vector<Row> rows = {
        {"released while off", {mouse(PointerPhase::Up, {9, 9})}, {"A.up@4,4", "B.up@4,4"}, {}},
        {"still held: the same press goes on", {}, {"A.move@4,4", "B.move@4,4"}, {"A.move@4,4", "B.move@4,4"}},
        {"released and pressed again while off: the new press is not this area's",
         {mouse(PointerPhase::Up, {9, 9}), mouse(PointerPhase::Down, {7, 7})},
         {"A.up@4,4", "B.up@4,4"},
         {}},
    };
    for (const Row& row : rows) {
        // The "still held" row finishes with the mouse down, so the pointer is reset to keep that
        // press out of the next row.
        frames::Start();
        dispatcher.Enable();
        frames::Mouse(PointerPhase::Down, {1, 1});
        Frame();
        frames::Mouse(PointerPhase::Move, {4, 4});
        Frame();
        dispatcher.Disable();
        // One frame per event, so the release and the new press of the last row arrive in separate
        // frames.
        for (const auto& e : row.whileOff) {
            eng::Input::Main().Queue(e);
            Frame();
        }
        dispatcher.Enable();
        EXPECT_EQ(Frame(), row.backOn) << row.label;
        // A second frame shows that the made-up up is not repeated and that the press at 7,7
        // brings no moves.
        EXPECT_EQ(Frame(), row.after) << row.label;
    }
}

// Here the new press arrives after Enable(), so it is delivered, in the same frame as the owed up.
// Both handlers get the up before either gets the down.
TEST_F(InputControllerTest, ADownAfterAMissedReleaseComesAfterTheMadeUp) {
    frames::Finger(PointerPhase::Down, {1, 1});
    Frame();
    dispatcher.Disable();
    frames::Finger(PointerPhase::Up, {1, 1});
    Frame();
    dispatcher.Enable();
    frames::Finger(PointerPhase::Down, {6, 6});
    EXPECT_EQ(Frame(), (Calls{"A.up@1,1", "B.up@1,1", "A.down@6,6", "B.down@6,6"}));
}

TEST_F(InputControllerTest, ADownCarriesTheOneLookupOfItsPressToEveryHandler) {
    eng::CanvasFrame::SetMain(eng::CanvasFrame::Fit({720, 1280}));
    eng::Node block("Block");
    block.localPosition = {100, 100, 0};
    // Both colliders sit on the same node with the same size, so only the layer mask decides which
    // is found: 1u << 9 picks the first, 1u << 3 the second.
    eng::Collider2D onLayer9(block, {50, 50}, 9, "Slider");
    eng::Collider2D onLayer3(block, {50, 50}, 3);
    const eng::Vec2 on = eng::CanvasFrame::Main().LayoutToScreen({100, 100});
    const eng::Vec2 off = eng::CanvasFrame::Main().LayoutToScreen({-200, 0});
    struct Row {
        const char* label;
        unsigned layers;
        eng::Vec2 at;
        eng::Collider2D* hit;
    };
    const Row rows[] = {
        {"on the block, its layer", 1u << 9, on, &onLayer9},
        {"on the block, another layer", 1u << 3, on, &onLayer3},
        {"beside the block", 1u << 9, off, nullptr},
        {"no layers: no lookup", 0, on, nullptr},
    };
    for (const Row& row : rows) {
        dispatcher.hitLayers = row.layers;
        a.hits.clear(), b.hits.clear();
        // With zero move steps a tap is two frames, one for the down and one for the up, so each
        // handler gains exactly one entry in hits.
        frames::Tap(row.at);
        EXPECT_EQ(a.hits, std::vector<eng::Collider2D*>{row.hit}) << row.label;
        EXPECT_EQ(b.hits, a.hits) << row.label << ": the same lookup for every handler";
    }
}

TEST_F(InputControllerTest, HandlerMayDisableTheDispatcherMidFrame) {
    struct Stopper : InputHandler {
        InputController* d = nullptr;
        void HandleTouchDown(eng::Vec2, eng::Collider2D*) override { d->Disable(); }
        void HandleTouchMove(eng::Vec2) override {}
        void HandleTouchUp(eng::Vec2) override {}
    } stopper;
    stopper.d = &dispatcher;
    // The stopper goes first, so the dispatcher is already disabled when A's turn comes. A still
    // gets this down, but not the up of the next frame.
    dispatcher.handles = {&stopper, &a};
    frames::Finger(PointerPhase::Down, {3, 3});
    EXPECT_EQ(Frame(), Calls{"A.down@3,3"}) << "the frame's calls finish";
    frames::Finger(PointerPhase::Up, {3, 3});
    EXPECT_EQ(Frame(), Calls{});
}

// A press is hit-tested once, as it arrives at the router: the topmost of a
// button and a block gets all of it, and the block the play area is handed
// is the one under the press then, whatever happens before the frame.
TEST_F(InputControllerTest, APressGoesWholeToTheTopmostThingUnderItFoundOnce) {
    eng::CanvasFrame::SetMain(eng::CanvasFrame::Fit({720, 1280}));
    dispatcher.hitLayers = 1u << 9;
    eng::Node root("Scene");
    eng::Node& block = root.Add<eng::Node>("Block");
    block.localPosition = {100, 100, 0};
    eng::Collider2D collider(block, {50, 50}, 9, "Slider");
    // The button lies exactly over the block and is added after it. With the block's draw order at
    // 0 the button wins the press; at 1 the block does.
    eng::Button& button = root.Add<eng::Button>("Undo_Btn");
    button.localPosition = {100, 100, 0};
    button.size = {50, 50};
    int clicks = 0;
    button.onClick.Subscribe([&clicks] { ++clicks; });
    eng::UiRouter router(root);
    auto screen = [](eng::Vec2 layout) { return eng::CanvasFrame::Main().LayoutToScreen(layout); };
    // Goes straight to the router, so the hit test happens during this call, while the handlers
    // hear of it only at the next Frame(). Scene changes made between the two are what the last
    // cases rely on.
    auto route = [&](PointerPhase ph, eng::Vec2 layout) {
        router.Route({ph, screen(layout), 0, eng::PointerSource::Mouse});
    };

    struct Row {
        const char* label;
        int blockDrawOrder;
        eng::Vec2 at;
        bool handlersDown;
        eng::Collider2D* hit;
        int clicks;
    };
    const Row rows[] = {
        {"the button drawn over the block takes the press", 0, {100, 100}, false, nullptr, 1},
        {"the block drawn over the button takes the press", 1, {100, 100}, true, &collider, 0},
        {"beside both: the play area, on nothing", 0, {300, 300}, true, nullptr, 0},
    };
    for (const Row& row : rows) {
        block.drawOrder = row.blockDrawOrder;
        clicks = 0;
        a.hits.clear();
        route(PointerPhase::Down, row.at);
        const Calls down = Frame();
        route(PointerPhase::Up, row.at);
        Frame();
        EXPECT_EQ(!down.empty(), row.handlersDown) << row.label;
        // An empty list means no down reached the handler; a list holding nullptr means a down
        // came but landed on nothing.
        EXPECT_EQ(a.hits, row.handlersDown ? std::vector<eng::Collider2D*>{row.hit}
                                           : std::vector<eng::Collider2D*>{})
            << row.label;
        EXPECT_EQ(clicks, row.clicks) << row.label;
    }

    // The rest of a block's press stays the play area's, even released on the button.
    block.drawOrder = 1;
    route(PointerPhase::Down, {100, 100});
    Frame();
    // Puts the button back on top in mid-press, so a fresh hit test at the move or the release
    // would find the button instead of the block.
    block.drawOrder = 0;
    route(PointerPhase::Move, {110, 100});
    const Calls moved = Frame();
    EXPECT_EQ(moved.size(), 2u);
    // EXPECT does not stop the test, so the emptiness check has to come first to keep moved[0]
    // valid. Only the prefix is compared, because the logged point is in screen pixels.
    EXPECT_TRUE(!moved.empty() && moved[0].rfind("A.move@", 0) == 0) << "the play area's move";
    route(PointerPhase::Up, {110, 100});
    Frame();
    EXPECT_EQ(clicks, 0) << "the button never saw the press";

    // No second lookup at the frame: a block moved away (and the finger with
    // it) before the frame still comes with the down; a block destroyed by
    // then comes as nothing, never as a dangling collider.
    eng::Node& far = root.Add<eng::Node>("Far");
    far.localPosition = {400, 100, 0};
    eng::Collider2D farCollider(far, {50, 50}, 9, "Slider");
    a.hits.clear();
    route(PointerPhase::Down, {400, 100});
    // By the time the frame runs, neither the press point nor the pointer's new place has a block
    // under it. Any later lookup would give nullptr, so finding farCollider proves the one made at
    // the press was kept.
    far.localPosition = {600, 600, 0};
    route(PointerPhase::Move, {300, 300});
    Frame();
    route(PointerPhase::Up, {300, 300});
    Frame();
    EXPECT_EQ(a.hits, std::vector<eng::Collider2D*>{&farCollider}) << "the press point's block, looked up once";

    a.hits.clear();
    {
        eng::Node& doomed = root.Add<eng::Node>("Doomed");
        doomed.localPosition = {200, 200, 0};
        // Held by a unique_ptr so that the collider can be destroyed between the routed press and
        // the frame, while its node stays in the scene.
        auto gone = std::make_unique<eng::Collider2D>(doomed, eng::Vec2{50, 50}, 9, "Slider");
        route(PointerPhase::Down, {200, 200});
        gone.reset();
    }
    Frame();
    route(PointerPhase::Up, {200, 200});
    Frame();
    // The down itself is still delivered, once, with nullptr in place of the destroyed collider.
    EXPECT_EQ(a.hits, std::vector<eng::Collider2D*>{nullptr});
}

}  // namespace
