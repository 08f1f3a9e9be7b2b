#pragma once
// Tweens: a value animated from where it is when the tween starts to a target
// over a duration, advanced by Frame::Step after the delayed calls.
//
//   moveAnim = eng::Tweens::MoveTo(*this, des, dist / 12)
//                  ->SetEase(eng::Ease::InSine)
//                  ->OnComplete([this] { moveAnim = nullptr; done(*this); });
//   eng::Tweens::LocalMoveX(block, 8, 0.4f)->OnStart(raise)->OnComplete(win);
//
// Timing: a tween counts scaled time (SetUpdate(TimeKind::Real) counts real
// time), first the delay, then the cycles. OnStart runs on the first frame
// after the delay, just before the first move; the start value is read then.
// OnUpdate runs on every frame the tween moves, the last one included, then
// OnComplete. The final frame sets the exact target. A zero-length tween
// completes on the next Step. Default ease: OutSine; default loops: one.
//
// Safety: callbacks may start, kill or complete any tween (their own
// included) and destroy the target node. A tween whose target node is
// destroyed is killed without callbacks.

#include <functional>
#include <memory>

#include "engine/base/Ease.h"
#include "engine/base/Math.h"
#include "engine/base/Routine.h"

namespace eng {

class Node;
class Tween;
using TweenPtr = std::shared_ptr<Tween>;

enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
public:
    // Reads the start value when the tween starts and returns the function that
    // sets the value at eased progress k (0 = start value, 1 = target).
    using Starter = std::function<std::function<void(float k)>()>;

    // A running tween; `target` (may be null) is the node it animates.
    static TweenPtr Create(Node* target, float duration, Starter starter);

    TweenPtr SetEase(Ease ease);
    TweenPtr SetDelay(float seconds);
    // count cycles in all (-1 forever); Yoyo runs every second cycle backwards.
    TweenPtr SetLoops(int count, LoopType type = LoopType::Restart);
    TweenPtr SetUpdate(TimeKind kind);
    TweenPtr OnStart(std::function<void()> fn);
    TweenPtr OnUpdate(std::function<void()> fn);
    TweenPtr OnComplete(std::function<void()> fn);

    // Stops the tween. With complete: first jumps to the end (starting it if it
    // had not started) and runs OnComplete. No-op on an inactive tween.
    void Kill(bool complete = false);

    bool IsActive() const { return active_; }
    bool IsStarted() const { return started_; }
    float Duration() const { return duration_; }  // one cycle
    float TotalDuration() const;                  // delay excluded; infinity for endless loops
    Node* Target() const { return target_; }
    TimeKind UpdateKind() const { return kind_; }

    // One frame of dt seconds (of the tween's own kind). Called by the frame.
    void Advance(double dt);
    // Whether the frame should skip it this Step (it was created during it).
    bool BornIn(long frame) const { return bornFrame_ == frame; }
    // Drops the callbacks and the starter (and so their captures).
    void ReleaseCallbacks();

private:
    Tween(Node* target, float duration, Starter starter);
    void Begin();
    void ApplyCycle(double t);
    void ApplyEnd();
    void Finish();
    void Deactivate();

    Node* target_;
    float duration_;
    Starter starter_;
    std::function<void(float)> apply_;
    std::function<void()> onStart_, onUpdate_, onComplete_;
    Ease ease_ = Ease::OutSine;
    LoopType loopType_ = LoopType::Restart;
    int loops_ = 1;
    TimeKind kind_ = TimeKind::Scaled;
    double delayLeft_ = 0;
    double elapsed_ = 0;  // within the current cycle
    int cycle_ = 0;
    long bornFrame_ = -1;
    bool active_ = true;
    bool started_ = false;
};

namespace Tweens {

TweenPtr MoveTo(Node& node, Vec3 to, float duration);  // world position
TweenPtr LocalMoveTo(Node& node, Vec3 to, float duration);
TweenPtr LocalMoveX(Node& node, float x, float duration);
TweenPtr LocalMoveY(Node& node, float y, float duration);
TweenPtr ScaleTo(Node& node, Vec3 to, float duration);  // local scale
TweenPtr FadeTo(Node& node, float alpha, float duration);
TweenPtr Float(float from, float to, float duration, std::function<void(float)> setter);

// Kills every active tween on the node; returns how many.
int KillTarget(Node& node, bool complete = false);
// Active tweens in the frame's list.
int ActiveCount();

}  // namespace Tweens

}  // namespace eng
