/*
 * Remembers at departure, as bits in state_, what should hold back the pause dialog on return, and
 * forwards pauses and resumes to separate handlers.
 */
#include "services/Background.h"

#include "engine/base/Log.h"
#include "services/AdBridge.h"

void AppPauseHandler::OnApplicationPause(bool paused) {
    if (paused) {
        // Cleared so bits from an earlier departure cannot linger; UNPLAYING with ADING gives 1 +
        // 4 = 5.
        state_ = 0;
        if (onUnPlaying_ && onUnPlaying_()) state_ |= UNPLAYING;
        if (onPopUpPanel_ && onPopUpPanel_()) state_ |= POPUPPANEL;
        if (AdBridge::Ading()) state_ |= ADING;
        away_ = true;
        return;
    }
    if (!away_) return;
    away_ = false;
    eng::LogInfo("back from the background, BGSceneState " + std::to_string(state_));
    if (state_ == 0 && showPause_) showPause_();
}

void ApplicationMonitor::OnApplicationPause(bool paused) {
    PikoEvent& handler = paused ? pause_ : start_;
    if (handler) handler();
}
