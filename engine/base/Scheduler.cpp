#include "engine/base/Scheduler.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/FrameHooks.h"
#include "engine/base/Log.h"

namespace eng {

namespace detail {

// A pending delayed call or live routine. `done` is set once it has run,
// ended or been cancelled; the scheduler drops done tasks after each Step.
struct Task {
    bool done = false;
    virtual ~Task() = default;
    virtual void Step(const Clock& clock) = 0;
    virtual void Cancel() = 0;
};

}  // namespace detail

namespace {

// Tolerance for float frame steps adding up to a whole delay.
constexpr double kTimeEpsilon = 1e-6;

double DeltaOf(const Clock& clock, TimeKind kind) {
    return kind == TimeKind::Real ? clock.unscaledDeltaTime() : clock.deltaTime();
}

struct DelayedCall final : detail::Task {
    double remaining;
    TimeKind kind;
    std::function<void()> fn;

    DelayedCall(double s, TimeKind k, std::function<void()> f) : remaining(s), kind(k), fn(std::move(f)) {}

    void Step(const Clock& clock) override {
        remaining -= DeltaOf(clock, kind);
        if (remaining > kTimeEpsilon) return;
        done = true;
        // Moved out first so the callback may cancel or reschedule freely and
        // its captures are released as soon as it returns.
        auto call = std::move(fn);
        call();
    }
    void Cancel() override {
        done = true;
        fn = nullptr;
    }
};

struct RoutineTask final : detail::Task {
    Routine::Handle h;
    bool running = false;

    explicit RoutineTask(Routine::Handle handle) : h(handle) {}
    ~RoutineTask() override { DestroyFrame(); }

    void DestroyFrame() {
        if (auto frame = std::exchange(h, {})) frame.destroy();
    }

    void Resume() {
        h.promise().wait = {};
        running = true;
        h.resume();
        running = false;
        if (done || h.done()) {  // cancelled from inside, or finished
            done = true;
            DestroyFrame();
        }
    }

    void Step(const Clock& clock) override {
        auto& wait = h.promise().wait;
        switch (wait.kind) {
            case detail::RoutineWait::Kind::Time:
                wait.remaining -= DeltaOf(clock, wait.time);
                if (wait.remaining > kTimeEpsilon) return;
                break;
            case detail::RoutineWait::Kind::Until:
                if (wait.until && !wait.until()) return;
                if (done) return;  // the predicate cancelled the routine
                break;
            case detail::RoutineWait::Kind::NextFrame:
            case detail::RoutineWait::Kind::None:  // a foreign awaiter: resume next frame
                break;
        }
        Resume();
    }

    void Cancel() override {
        if (done) return;
        done = true;
        // A routine cancelling itself is still on the stack: its frame goes
        // when it suspends (see Resume).
        if (!running) DestroyFrame();
    }
};

std::vector<std::shared_ptr<detail::Task>>& Tasks() {
    static std::vector<std::shared_ptr<detail::Task>> tasks;
    return tasks;
}

}  // namespace

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        LogError(std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        LogError("Routine ended by an unknown exception");
    }
}

void Handle::Cancel() {
    if (auto task = task_.lock()) task->Cancel();
}

bool Handle::Active() const {
    auto task = task_.lock();
    return task && !task->done;
}

Handle After(float seconds, std::function<void()> fn, TimeKind kind) {
    if (!fn) return {};
    double delay = seconds > 0 ? seconds : 0;  // also NaN -> 0: runs on the next Step
    auto task = std::make_shared<DelayedCall>(delay, kind, std::move(fn));
    Tasks().push_back(task);
    return Handle(task);
}

Handle StartRoutine(Routine routine) {
    if (!routine.Valid()) {
        LogWarning("StartRoutine: empty routine ignored");
        return {};
    }
    auto task = std::make_shared<RoutineTask>(routine.Release());
    Tasks().push_back(task);
    task->Resume();
    return Handle(task);
}

int PendingTasks() {
    return static_cast<int>(
        std::count_if(Tasks().begin(), Tasks().end(), [](const auto& t) { return !t->done; }));
}

namespace detail {

void StepScheduler(const Clock& clock) {
    // Work added during this pass (by the calls themselves) waits for the next Step.
    auto snapshot = Tasks();
    for (const auto& task : snapshot) {
        if (!task->done) task->Step(clock);
    }
    auto& tasks = Tasks();
    tasks.erase(std::remove_if(tasks.begin(), tasks.end(), [](const auto& t) { return t->done; }),
                tasks.end());
    // `snapshot` releases the dropped tasks here, outside any iteration.
}

void ResetScheduler() {
    auto tasks = std::move(Tasks());
    Tasks().clear();
    for (const auto& task : tasks) task->Cancel();
}

}  // namespace detail

}  // namespace eng
