/*
 * Counts frames towards the next advertising break and runs the break itself. Begin reads the
 * period and starts the counter, Tick advances it, and InterShowTiming resets it once both the
 * period and the network allow a break. The remaining steps follow as delayed calls, which find
 * the object through Instance() instead of a captured pointer.
 */
#include "services/InterTiming.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"
#include "services/AdBridge.h"
#include "services/ServicesConfig.h"
#include "services/TrackEvent.h"

namespace {

constexpr float kDefaultPeriod = 60.f;
constexpr const char* kCountKey = "countTime";

// The remote period, or the default when it is absent or not a usable number of seconds.
float PeriodFrom(const std::map<std::string, std::string>& remote) {
    auto it = remote.find("InterPeriod");
    if (it == remote.end()) return kDefaultPeriod;
    const char* text = it->second.c_str();
    char* end = nullptr;
    errno = 0;
    const float value = std::strtof(text, &end);
    // The whole text must parse: "45" gives 45, while "45s", "", "nan" and "-1" fall back to 60. A
    // value of 0 is accepted.
    if (end == text || *end != '\0' || errno != 0 || !std::isfinite(value) || value < 0) {
        eng::LogWarning("remote InterPeriod \"" + it->second + "\" is not a number of seconds; using 60");
        return kDefaultPeriod;
    }
    return value;
}

int FrameRate() {
    const int rate = Services::Config().targetFrameRate;
    return rate > 0 ? rate : 60;
}

}  // namespace

float InterTiming::Counter() const {
    return float(double(frames_) / FrameRate());
}

void InterTiming::Begin() {
    InterShowPeriod = PeriodFrom(Services::Config().remoteConfig);
    frames_ = 0;
    storedCount_ = Services::Store().GetFloat(kCountKey, 0.f);
    running_ = true;
}

void InterTiming::Tick() {
    if (!running_) return;
    ++frames_;
    const float counter = Counter();
    // Limits how often the store is written: from a stored 0 at 60 frames a second, the first
    // write comes at frame 1201.
    if (counter > storedCount_ + 20.f) {
        storedCount_ = counter;
        Services::Store().SetFloat(kCountKey, counter);
    }
}

bool InterTiming::InterShowTiming(const std::string& reason) {
    if (!running_) return false;
    interTimingName = reason;
    if (Counter() < InterShowPeriod || !Services::Network().InterstitialReady()) return false;

    // Reset before the overlay goes up, so a second request during the break finds the counter
    // near 0.
    frames_ = 0;
    storedCount_ = 0;
    Services::Store().SetFloat(kCountKey, 0.f);

    if (ServiceUi* ui = Services::Ui()) {
        if (beforeBreak) beforeBreak();
        ui->SetAdBreakVisible(true);
        isAdBreaking = true;
        Services::AfterReal(1.f, [] { InterTiming::Instance().ShowInterstitial(); });
    } else {
        ShowInterstitial();
    }
    return true;
}

void InterTiming::ShowInterstitial() {
    // Queued before the network is asked, so the overlay goes and afterBreak runs one second later
    // whatever the network does.
    Services::AfterReal(1.f, [] {
        InterTiming& self = InterTiming::Instance();
        if (ServiceUi* ui = Services::Ui()) ui->SetAdBreakVisible(false);
        if (self.afterBreak) self.afterBreak();
        self.isAdBreaking = false;
    });
    AdBridge::SetAding(true);
    Services::Network().ShowInterstitial();
    TrackEvent::Track("InterAdsPos", "Position", interTimingName);
    // The second spent under the overlay does not count towards the next period.
    frames_ = 0;
}
