#pragma once
// The return from the background. When the app leaves, AppPauseHandler asks the game two
// questions and notes whether an advert is open; when it comes back it shows the pause
// dialog only if all three answers were no:
//
//   not in play | dialog up | advert open  ->  on return
//   ------------+-----------+--------------+-------------------
//        no     |    no     |     no       |  ShowPause()
//       yes     |    any    |     any      |  nothing
//       any     |    yes    |     any      |  nothing
//       any     |    any    |     yes      |  nothing
//
// A return that follows no recorded departure does nothing. ApplicationMonitor pauses the
// music on departure and starts it again on return.

#include "services/Callbacks.h"

enum BGSceneState : int { UNPLAYING = 1, POPUPPANEL = 2, ADING = 4 };

class AppPauseHandler {
public:
    static AppPauseHandler& Instance();

    void SetOnUnPlaying(IsOnBGStat answer) { onUnPlaying_ = std::move(answer); }
    void SetOnPopUpPanel(IsOnBGStat answer) { onPopUpPanel_ = std::move(answer); }
    void SetShowPause(ShowBGPause action) { showPause_ = std::move(action); }

    void OnApplicationPause(bool paused);

    int State() const { return state_; }  // the bits recorded at the last departure

private:
    IsOnBGStat onUnPlaying_;
    IsOnBGStat onPopUpPanel_;
    ShowBGPause showPause_;
    int state_ = 0;
    bool away_ = false;
};

class ApplicationMonitor {
public:
    static ApplicationMonitor& Instance();

    void SetBGMPause(PikoEvent handler) { pause_ = std::move(handler); }
    void SetBGMStart(PikoEvent handler) { start_ = std::move(handler); }

    void OnApplicationPause(bool paused);

private:
    PikoEvent pause_;
    PikoEvent start_;
};
