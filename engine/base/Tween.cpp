#include "engine/base/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Frame.h"
#include "engine/base/FrameHooks.h"
#include "engine/base/Node.h"

namespace eng {

namespace {

// Tolerance for float frame steps adding up to a whole duration.
constexpr double kTimeEpsilon = 1e-6;

// At exit the list goes before nodes that outlive it; killing what is left
// first keeps those nodes from reaching back into it.
struct TweenList {
    std::vector<TweenPtr> tweens;
    ~TweenList() {
        for (const auto& t : tweens) t->Kill(false);
    }
};

std::vector<TweenPtr>& ActiveTweens() {
    static TweenList list;
    return list.tweens;
}

}  // namespace

Tween::Tween(Node* target, float duration, Starter starter)
    : target_(target), duration_(duration > 0 ? duration : 0), starter_(std::move(starter)) {
    if (target_) ++target_->tweenCount_;
    if (Frame::InStep()) bornFrame_ = Clock::Main().frameCount();
}

TweenPtr Tween::Create(Node* target, float duration, Starter starter) {
    TweenPtr tween(new Tween(target, duration, std::move(starter)));
    ActiveTweens().push_back(tween);
    return tween;
}

TweenPtr Tween::SetEase(Ease ease) {
    ease_ = ease;
    return shared_from_this();
}

TweenPtr Tween::SetDelay(float seconds) {
    delayLeft_ = seconds > 0 ? seconds : 0;
    return shared_from_this();
}

TweenPtr Tween::SetLoops(int count, LoopType type) {
    loops_ = count < 0 ? -1 : std::max(count, 1);
    loopType_ = type;
    return shared_from_this();
}

TweenPtr Tween::SetUpdate(TimeKind kind) {
    kind_ = kind;
    return shared_from_this();
}

TweenPtr Tween::OnStart(std::function<void()> fn) {
    onStart_ = std::move(fn);
    return shared_from_this();
}

TweenPtr Tween::OnUpdate(std::function<void()> fn) {
    onUpdate_ = std::move(fn);
    return shared_from_this();
}

TweenPtr Tween::OnComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return shared_from_this();
}

float Tween::TotalDuration() const {
    if (loops_ < 0) return std::numeric_limits<float>::infinity();
    return duration_ * static_cast<float>(loops_);
}

void Tween::Deactivate() {
    active_ = false;
    if (target_) --target_->tweenCount_;
    target_ = nullptr;  // never touched again: the node may go at any time now
}

void Tween::Begin() {
    started_ = true;
    if (starter_) apply_ = starter_();
    if (onStart_) onStart_();
}

// Callbacks can end the tween at any point, so each step below checks
// `active_` before touching the target again.
void Tween::ApplyCycle(double t) {
    bool backwards = loopType_ == LoopType::Yoyo && cycle_ % 2 == 1;
    float k = Evaluate(ease_, static_cast<float>(backwards ? 1 - t : t));
    if (apply_) apply_(k);
}

void Tween::ApplyEnd() {
    // A finite Yoyo with an even number of cycles ends where it began.
    int last = loops_ < 0 ? cycle_ : loops_ - 1;
    bool backwards = loopType_ == LoopType::Yoyo && last % 2 == 1;
    if (apply_) apply_(backwards ? 0.f : 1.f);
}

void Tween::Finish() {
    ApplyEnd();
    if (!active_) return;
    if (onUpdate_) onUpdate_();
    if (!active_) return;
    Deactivate();
    if (onComplete_) onComplete_();
}

void Tween::Advance(double dt) {
    if (!active_) return;
    if (delayLeft_ > 0) {
        delayLeft_ -= dt;
        if (delayLeft_ > kTimeEpsilon) return;
        dt = std::max(0.0, -delayLeft_);  // what is left of the frame moves the tween
        delayLeft_ = 0;
    }
    if (!started_) {
        Begin();
        if (!active_) return;
    }
    if (duration_ <= 0) {
        if (loops_ >= 0) {
            Finish();
        } else {  // an endless zero-length tween just holds its target
            if (apply_) apply_(1.f);
            if (active_ && onUpdate_) onUpdate_();
        }
        return;
    }
    elapsed_ += dt;
    while (elapsed_ >= duration_ - kTimeEpsilon) {
        if (loops_ >= 0 && cycle_ + 1 >= loops_) {
            Finish();
            return;
        }
        elapsed_ = std::max(0.0, elapsed_ - duration_);
        ++cycle_;
    }
    ApplyCycle(elapsed_ / duration_);
    if (active_ && onUpdate_) onUpdate_();
}

void Tween::Kill(bool complete) {
    if (!active_) return;
    if (!complete) {
        Deactivate();
        return;
    }
    if (!started_) {
        Begin();
        if (!active_) return;
    }
    ApplyEnd();
    if (!active_) return;
    Deactivate();
    if (onComplete_) onComplete_();
}

void Tween::ReleaseCallbacks() {
    starter_ = nullptr;
    apply_ = nullptr;
    onStart_ = onUpdate_ = onComplete_ = nullptr;
}

namespace Tweens {

int KillTarget(Node& node, bool complete) {
    if (node.tweenCount() == 0) return 0;
    auto snapshot = ActiveTweens();
    int killed = 0;
    for (const auto& t : snapshot) {
        if (t->IsActive() && t->Target() == &node) {
            t->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

int ActiveCount() {
    const auto& list = ActiveTweens();
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [](const auto& t) { return t->IsActive(); }));
}

}  // namespace Tweens

namespace detail {

namespace {
void DropInactive() {
    auto& list = ActiveTweens();
    auto split = std::stable_partition(list.begin(), list.end(), [](const auto& t) { return t->IsActive(); });
    std::vector<TweenPtr> dead(std::make_move_iterator(split), std::make_move_iterator(list.end()));
    list.erase(split, list.end());
    // Captures are released only now, with the list consistent again: their
    // destructors may start or kill tweens.
    for (const auto& t : dead) t->ReleaseCallbacks();
}
}  // namespace

void StepTweens(const Clock& clock) {
    // Tweens started by the callbacks of this pass move from the next Step on.
    auto snapshot = ActiveTweens();
    long frame = clock.frameCount();
    for (const auto& t : snapshot) {
        if (!t->IsActive() || t->BornIn(frame)) continue;
        t->Advance(t->UpdateKind() == TimeKind::Real ? clock.unscaledDeltaTime() : clock.deltaTime());
    }
    DropInactive();
}

void ResetTweens() {
    for (const auto& t : ActiveTweens()) t->Kill(false);
    DropInactive();
}

void KillTweensOf(Node& node) {
    Tweens::KillTarget(node);
}

}  // namespace detail

}  // namespace eng
