/*
 * Plays a list of timed keys by handing each to the tween list or the scheduler and keeping what
 * it gets back. A watching routine polls those until none is active, then resets the state and
 * fires onComplete. Stop ends the same run early. The keys survive both, so Play can be called
 * again.
 */
#include "engine/base/Timeline.h"

#include <algorithm>

namespace eng {

Timeline& Timeline::Tween(float at, std::function<TweenPtr()> make) {
    keys_.push_back({std::max(0.f, at), std::move(make), nullptr});
    return *this;
}

Timeline& Timeline::Call(float at, std::function<void()> fn) {
    keys_.push_back({std::max(0.f, at), nullptr, std::move(fn)});
    return *this;
}

void Timeline::Clear() {
    Stop();
    keys_.clear();
}

void Timeline::Play() {
    Stop();
    playing_ = true;
    for (const Key& k : keys_) {
        if (k.make) {
            TweenPtr t = k.make();
            if (!t) continue;
            t->SetDelay(k.at)->SetUpdate(kind_);
            running_.push_back(std::move(t));
        } else if (k.call) {
            calls_.push_back({After(k.at, k.call, kind_), k.call});
        }
    }
    watch_ = StartRoutine(Watch());
}

Routine Timeline::Watch() {
    co_await WaitUntil([this] {
        bool tweensDone =
            std::none_of(running_.begin(), running_.end(), [](auto& t) { return t->IsActive(); });
        bool callsDone = std::none_of(calls_.begin(), calls_.end(), [](auto& c) { return c.first.Active(); });
        return tweensDone && callsDone;
    });
    // The state is reset before onComplete so that a subscriber may call Play: its Stop then
    // returns at once instead of cancelling this routine while it runs.
    playing_ = false;
    running_.clear();
    calls_.clear();
    onComplete.Invoke();
}

void Timeline::Stop(bool complete) {
    if (!playing_) return;
    playing_ = false;
    watch_.Cancel();
    // Moved to locals because the calls and tween callbacks below may start the timeline again and
    // refill the members.
    auto calls = std::move(calls_);
    auto tweens = std::move(running_);
    calls_.clear();
    running_.clear();
    for (auto& [h, fn] : calls) {
        bool pending = h.Active();
        h.Cancel();
        if (complete && pending) fn();
    }
    for (auto& t : tweens) t->Kill(complete);
    if (complete) onComplete.Invoke();
}

}  // namespace eng
