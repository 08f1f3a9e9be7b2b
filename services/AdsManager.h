#pragma once
// The game's handlers for the start and the end of any advert (interstitial or video).

#include "services/Callbacks.h"

class AdsManager {
public:
    static AdsManager& Instance();

    void SetAdStarted(PikoEvent handler) { started_ = std::move(handler); }
    void SetAdFinished(PikoEvent handler) { finished_ = std::move(handler); }

    void AdStarted() {
        if (started_) started_();
    }
    void AdFinished() {
        if (finished_) finished_();
    }

private:
    PikoEvent started_;
    PikoEvent finished_;
};
