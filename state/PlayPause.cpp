/*
 * Keeps the pause reasons as bits of one mask; each change ends in Apply, which sets the clock
 * from it.
 */
#include "state/PlayPause.h"

#include "engine/base/Clock.h"

PlayPause& PlayPause::Main() {
    static PlayPause pause(eng::Clock::Main());
    return pause;
}

void PlayPause::Hold(PauseReason r) {
    held_ |= static_cast<unsigned>(r);
    Apply();
}

void PlayPause::Release(PauseReason r) {
    held_ &= ~static_cast<unsigned>(r);
    Apply();
}

void PlayPause::Run() {
    // With HintSolving and KeyHelp held, 2 + 8 = 10 becomes 8: still paused.
    held_ &= static_cast<unsigned>(PauseReason::KeyHelp);
    Apply();
}

void PlayPause::Reset() {
    held_ = 0;
    Apply();
}

void PlayPause::Apply() {
    clock_->timeScale = paused() ? 0.f : 1.f;
}
