#pragma once
// eng::Timeline: a short scripted animation (a panel's entry, a gift box
// opening) as a list of keys, each a tween started at a time offset or a call
// made at one. Play starts every key afresh; Stop kills what runs.
//
//   eng::Timeline t;
//   t.Tween(0.0f, [&] { return eng::Tweens::ScaleTo(box, {1.2f, 1.2f, 1}, 0.2f); })
//    .Tween(0.2f, [&] { return eng::Tweens::FadeTo(lid, 0, 0.3f); })
//    .Call(0.5f, [&] { ShowReward(); });
//   t.onComplete.Subscribe([&] { ... });
//   t.Play();
//
// The tweens are made when Play runs (with their key time added to their
// delay), so they read their start values when they start. The timeline is
// complete when every call has run and every tween has ended.

#include <functional>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Tween.h"

namespace eng {

class Timeline {
public:
    Timeline() = default;
    ~Timeline() { Stop(); }
    Timeline(const Timeline&) = delete;
    Timeline& operator=(const Timeline&) = delete;

    Timeline& Tween(float at, std::function<TweenPtr()> make);
    Timeline& Call(float at, std::function<void()> fn);
    // Real time keeps the animation running while the game clock is paused.
    Timeline& SetUpdate(TimeKind kind) {
        kind_ = kind;
        return *this;
    }
    void Clear();

    void Play();
    // Stops every key. With complete: runs the pending calls and takes the
    // tweens to their ends first, then fires onComplete.
    void Stop(bool complete = false);
    bool isPlaying() const { return playing_; }
    Event<> onComplete;

private:
    Routine Watch();
    struct Key {
        float at;
        std::function<TweenPtr()> make;
        std::function<void()> call;
    };
    std::vector<Key> keys_;
    std::vector<TweenPtr> running_;
    std::vector<std::pair<Handle, std::function<void()>>> calls_;
    Handle watch_;
    TimeKind kind_ = TimeKind::Scaled;
    bool playing_ = false;
};

}  // namespace eng
