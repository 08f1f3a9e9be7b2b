/*
 * Steps the clock frame by frame and checks what ran and when. After schedules plain calls, and
 * StartRoutine runs coroutines that wait on time, frames or a condition. The handles both return
 * tell whether the work is still pending and can cancel it. Exact frame numbers matter, at 60
 * frames per second, so a change in when a step fires its work breaks these tests.
 */
#include "engine/base/Scheduler.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "tests/engine/base/FrameFixture.h"

using eng::Clock;

using ClockTest = FrameTest;
using SchedulerTest = FrameTest;

TEST_F(ClockTest, ScaledTimeStopsAtScaleZeroRealTimeGoesOn) {
    Clock& c = Clock::Main();
    Step(0.1f);
    c.timeScale = 0;
    Step(0.25f);
    EXPECT_FLOAT_EQ(c.deltaTime(), 0);
    EXPECT_FLOAT_EQ(c.unscaledDeltaTime(), 0.25f);
    EXPECT_NEAR(c.time(), 0.1, 1e-6);
    EXPECT_NEAR(c.unscaledTime(), 0.35, 1e-6);
    c.timeScale = 2;
    Step(0.1f);
    // 0.1 from the first step, nothing while paused, then 0.1 at double speed: 0.1 + 0 + 0.2 =
    // 0.3.
    EXPECT_NEAR(c.time(), 0.3, 1e-6);
    Step(-1.f);  // a bad step is an empty frame, not time running backwards
    EXPECT_NEAR(c.unscaledTime(), 0.45, 1e-6);
    EXPECT_EQ(c.frameCount(), 4);

    eng::Frame::Reset();
    EXPECT_EQ(c.frameCount(), 0);
    EXPECT_EQ(c.time(), 0);
    EXPECT_EQ(c.timeScale, 1);
}

TEST_F(SchedulerTest, DelayedCallRunsOnceOnTheFrameItsTimeHasPassed) {
    int ran = 0;
    eng::Handle h = eng::After(0.5f, [&] { ++ran; });
    EXPECT_TRUE(h.Active());
    Run(0.5f - kFrame);
    EXPECT_EQ(ran, 0);
    Step(kFrame);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(h.Active());
    Run(1);
    EXPECT_EQ(ran, 1);

    eng::After(0, [&] { ++ran; });
    EXPECT_EQ(ran, 1) << "never during After itself";
    Step(kFrame);
    EXPECT_EQ(ran, 2);
}

TEST_F(SchedulerTest, ScaledCallsWaitWhilePausedRealCallsDoNot) {
    std::vector<std::string> ran;
    eng::After(0.2f, [&] { ran.push_back("scaled"); });
    eng::After(
        0.2f, [&] { ran.push_back("real"); }, eng::TimeKind::Real);
    Clock::Main().timeScale = 0;
    Run(1);
    EXPECT_EQ(ran, std::vector<std::string>{"real"});
    Clock::Main().timeScale = 1;
    Run(0.2f);
    EXPECT_EQ(ran, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(SchedulerTest, CancelFromAnywhere) {
    // Each call adds a different amount, so the total tells which ones ran: 1 for self, 10 for the
    // call it schedules, 100 for the cancelled one.
    int ran = 0;
    eng::Handle later = eng::After(0.3f, [&] { ran += 100; });
    eng::Handle self;
    self = eng::After(0.1f, [&] {
        ++ran;
        self.Cancel();                         // already running: harmless
        later.Cancel();                        // another pending call
        eng::After(0.1f, [&] { ran += 10; });  // scheduled from a call: counts from this frame
    });
    eng::Handle{}.Cancel();  // an empty handle is inert
    // self runs at 0.1 s and its new call is due 0.1 s later, so after 11 frames the total is 1
    // and the 12th makes it 11.
    Run(0.2f - kFrame);
    EXPECT_EQ(ran, 1);
    Run(kFrame);
    EXPECT_EQ(ran, 11);
    Run(1);
    EXPECT_EQ(ran, 11);
    EXPECT_FALSE(later.Active());
    EXPECT_EQ(eng::PendingTasks(), 0);
}

namespace {

struct Trace {
    std::vector<std::string> lines;
    void Mark(const std::string& what) {
        lines.push_back(what + "@" + std::to_string(Clock::Main().frameCount()));
    }
};

// Both parameters are references, and the coroutine frame keeps them as such, so the trace and the
// flag must outlive the routine.
eng::Routine Steps(Trace& t, const bool& go) {
    t.Mark("begin");
    co_await eng::Wait(0.1f);  // 6 frames at 60 per second
    t.Mark("scaled");
    co_await eng::WaitReal(0.05f);  // 3 frames of real time, paused or not
    t.Mark("real");
    co_await eng::NextFrame();
    t.Mark("next");
    co_await eng::WaitUntil([&] { return go; });
    t.Mark("until");
}

// Sets `*alive` while its frame exists.
struct Alive {
    bool* flag;
    explicit Alive(bool* f) : flag(f) { *flag = true; }
    ~Alive() { *flag = false; }
};

eng::Routine Forever(bool* alive, int* ticks) {
    Alive a(alive);
    for (;;) {
        ++*ticks;
        co_await eng::NextFrame();
    }
}

// The await comes first so that the exception is thrown in a later frame, from the scheduler's
// step, not inside StartRoutine.
eng::Routine Throws() {
    co_await eng::NextFrame();
    throw std::runtime_error("broken step");
}

}  // namespace

TEST_F(SchedulerTest, RoutineWaitsOnScaledRealFrameAndCondition) {
    Trace t;
    bool go = false;
    eng::Handle h = eng::StartRoutine(Steps(t, go));
    EXPECT_EQ(t.lines, std::vector<std::string>{"begin@0"}) << "runs at once up to its first await";
    Run(6 * kFrame);
    Clock::Main().timeScale = 0;  // the real-time wait does not care
    Run(6 * kFrame);
    EXPECT_EQ(t.lines, (std::vector<std::string>{"begin@0", "scaled@6", "real@9", "next@10"}));
    // The condition was still false in frames 11 and 12, so the next step, frame 13, is the first
    // that can pass it.
    go = true;
    Step(kFrame);
    EXPECT_EQ(t.lines.back(), "until@13");
    EXPECT_FALSE(h.Active());
}

TEST_F(SchedulerTest, CancelDestroysTheRoutineFrame) {
    bool alive = false;
    int ticks = 0;
    eng::Handle h = eng::StartRoutine(Forever(&alive, &ticks));
    Run(3 * kFrame);
    // One tick when started and one for each of the 3 frames.
    EXPECT_EQ(ticks, 4);
    EXPECT_TRUE(alive);
    h.Cancel();
    EXPECT_FALSE(alive);
    EXPECT_FALSE(h.Active());
    Run(3 * kFrame);
    EXPECT_EQ(ticks, 4);

    eng::StartRoutine(Forever(&alive, &ticks));
    eng::Frame::Reset();  // drops it without resuming
    EXPECT_FALSE(alive);
}

TEST_F(SchedulerTest, RoutineCancellingItselfEndsAtItsNextAwait) {
    eng::Handle h;
    int after = 0;
    // No captures: they would live in the lambda object, while parameters are copied into the
    // coroutine frame. The first await also lets StartRoutine return and h be assigned before
    // me->Cancel() uses it.
    auto selfCancel = [](eng::Handle* me, int* after) -> eng::Routine {
        co_await eng::NextFrame();
        me->Cancel();
        ++*after;  // the current step still finishes
        co_await eng::NextFrame();
        ++*after;
    };
    h = eng::StartRoutine(selfCancel(&h, &after));
    Run(5 * kFrame);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(h.Active());
}

TEST_F(SchedulerTest, ThrowingRoutineEndsWithALogLine) {
    eng::LogCapture log;
    eng::Handle h = eng::StartRoutine(Throws());
    Step(kFrame);
    EXPECT_FALSE(h.Active());
    EXPECT_TRUE(log.Contains("broken step"));
    // An empty Routine has nothing to run, so its handle is inactive from the start.
    EXPECT_FALSE(eng::StartRoutine(eng::Routine{}).Active());
}
