#pragma once
// Pacing of advertising breaks. A break needs InterShowPeriod seconds on the break
// counter, which counts frames (1 / target frame rate each) rather than wall time and
// runs on while the game is paused. A break or a rewarded video sets it back to 0.
//
//   frame:    Tick() -> counter += 1/60; written to "countTime" when 20 above it
//   request:  InterShowTiming(reason)
//               counter not running          -> false
//               counter < period, no advert  -> false
//               otherwise counter = 0, break overlay for 1 s (when there is one),
//               then the interstitial        -> true

#include <string>

#include "services/Callbacks.h"

class InterTiming {
public:
    static InterTiming& Instance();

    // Whether a break was started for this reason (the game relies on no result).
    bool InterShowTiming(const std::string& interTimingName);

    // One frame of the counter; the services call it once per frame while started.
    void Tick();
    // Starts the counter at 0 and reads "InterPeriod" from the remote configuration.
    void Begin();
    // Back to 0 (a rewarded video was shown).
    void ResetCounter() { frames_ = 0; }

    // Seconds on the counter: frames counted since its last reset / the target frame rate.
    float Counter() const;
    bool Running() const { return running_; }

    float InterShowPeriod = 60;   // seconds of counter between breaks; remote key "InterPeriod"
    bool isAdBreaking = false;    // the break overlay is up
    std::string interTimingName;  // the reason of the last request
    AdBreakCallback beforeBreak;  // the game registers none
    AdBreakCallback afterBreak;

private:
    void ShowInterstitial();

    long frames_ = 0;  // whole frames, so 3600 frames are exactly 60 s at 60 frames a second
    bool running_ = false;
    float storedCount_ = 0;  // the last value written to "countTime"
};
