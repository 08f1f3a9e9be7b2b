#pragma once
// Timed routines as C++20 coroutines. A function returning eng::Routine may
//   co_await eng::Wait(s);       // s seconds of scaled time
//   co_await eng::WaitReal(s);   // s seconds of real time (ignores timeScale)
//   co_await eng::NextFrame();   // the next Frame::Step
//   co_await eng::WaitUntil(f);  // the first Step on which f() is true
// A routine does nothing until eng::StartRoutine (Scheduler.h) runs it; it
// then runs at once up to its first await and resumes during Frame::Step.
// A Wait resumes on the first Step at which the waited time has passed, and
// never before the next Step; WaitUntil with a predicate already true goes on
// without waiting. An exception escaping a routine ends it with a log line.
// Pass a routine what it needs as parameters: a lambda coroutine must not
// capture, because its captures die with the lambda object while it waits.

#include <coroutine>
#include <functional>
#include <utility>

namespace eng {

enum class TimeKind { Scaled, Real };

namespace detail {
struct RoutineWait {
    enum class Kind { None, Time, NextFrame, Until } kind = Kind::None;
    double remaining = 0;
    TimeKind time = TimeKind::Scaled;
    std::function<bool()> until;
};
}  // namespace detail

class Routine {
public:
    struct promise_type {
        detail::RoutineWait wait;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    bool Valid() const { return bool(h_); }
    // Hands the coroutine over (the scheduler owns it from then on).
    Handle Release() { return std::exchange(h_, {}); }

private:
    explicit Routine(Handle h) : h_(h) {}
    Handle h_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
struct UntilAwaiter {
    std::function<bool()> pred;
    bool await_ready() const { return !pred || pred(); }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = RoutineWait{RoutineWait::Kind::Until, 0, TimeKind::Scaled, std::move(pred)};
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter Wait(float seconds) {
    return {{detail::RoutineWait::Kind::Time, seconds, TimeKind::Scaled, {}}};
}
inline detail::WaitAwaiter WaitReal(float seconds) {
    return {{detail::RoutineWait::Kind::Time, seconds, TimeKind::Real, {}}};
}
inline detail::WaitAwaiter NextFrame() {
    return {{detail::RoutineWait::Kind::NextFrame, 0, TimeKind::Scaled, {}}};
}
// An empty predicate counts as true.
inline detail::UntilAwaiter WaitUntil(std::function<bool()> pred) {
    return {std::move(pred)};
}

}  // namespace eng
