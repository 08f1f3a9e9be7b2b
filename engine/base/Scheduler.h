#pragma once
// Delayed calls and timed routines, advanced by Frame::Step after the clock.
//
//   eng::After(0.5f, [&] { ... });                 // once, 0.5 s of scaled time
//   eng::After(0.1f, fn, eng::TimeKind::Real);     // ignores Clock::timeScale
//   eng::Handle h = eng::StartRoutine(Guide());    // Guide() returns eng::Routine
//   h.Cancel();
//
// A delayed call runs on the first Step at which its time has passed (never
// during the call to After). Cancel() is safe at any time, from anywhere,
// including from inside the call or routine it cancels.

#include <functional>
#include <memory>

#include "engine/base/Routine.h"

namespace eng {

namespace detail {
struct Task;
}

// A weak reference to a delayed call or routine: it never keeps it alive, and
// a default-constructed Handle is inactive.
class Handle {
public:
    Handle() = default;
    explicit Handle(std::weak_ptr<detail::Task> task) : task_(std::move(task)) {}

    void Cancel();
    // True until the call has run, the routine has ended, or either was cancelled.
    bool Active() const;

private:
    std::weak_ptr<detail::Task> task_;
};

Handle After(float seconds, std::function<void()> fn, TimeKind kind = TimeKind::Scaled);

// Takes over the routine and runs it up to its first await. An empty routine
// gives an inactive handle.
Handle StartRoutine(Routine routine);

// Number of pending delayed calls and live routines.
int PendingTasks();

}  // namespace eng
