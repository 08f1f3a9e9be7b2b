/*
 * Runs a rewarded video from request to close. ShowADVideo puts up the loading overlay and asks
 * the network; the reports then arrive through OnOpened, OnRewarded and OnClosed, and the last two
 * take the overlay down if it is still up. Closing also asks the network to preload the next
 * video.
 */
#include "services/VideoAD.h"

#include "engine/base/Log.h"
#include "services/Common.h"
#include "services/AdBridge.h"
#include "services/AdsManager.h"
#include "services/InterTiming.h"
#include "services/ServicesConfig.h"
#include "services/TrackEvent.h"

bool VideoAD::VideoReady() {
    return Services::Network().VideoReady();
}

void VideoAD::SetRewardCallback(VideoCallback callback) {
    reward_ = std::move(callback);
    eng::LogInfo("--set reward callback");
}

void VideoAD::SetLoading(bool visible) {
    loading_ = visible;
    // Each change gets a new number, so a pending timeout can tell its own overlay from a later
    // one.
    ++loadingSerial_;
    if (ServiceUi* ui = Services::Ui())
        ui->SetLoadingVisible(visible);
    else
        ResetAD::Trace(visible ? "video loading overlay shown" : "video loading overlay hidden");
}

void VideoAD::ShowADVideo(const std::string& position) {
    SetLoading(true);
    // The overlay never outstays 10 s of real time, even when the network never answers.
    const int serial = loadingSerial_;
    Services::AfterReal(10.f, [serial] {
        VideoAD& self = VideoAD::Instance();
        // A second request 4 s after the first changes the serial: the first timeout does nothing
        // at 10 s, the second may act at 14 s.
        if (self.loadingSerial_ == serial && self.loading_) self.SetLoading(false);
    });
    const ServicesConfig& config = Services::Config();
    TrackEvent::Track("show_video", "ad_name",
                      Services::GetPlatform().ChannelName() + config.appVersion + "_1");
    InterTiming::Instance().ResetCounter();
    TrackEvent::Track("RewardedAdsPos", "Position", position);
    Services::Network().ShowVideo();
}

void VideoAD::OnOpened() {
    AdsManager::Instance().AdStarted();
    AdBridge::SetAding(true);
}

void VideoAD::OnRewarded() {
    if (loading_) SetLoading(false);
    // The action stays registered after the call and pays for later videos until it is replaced.
    if (reward_)
        reward_();
    else
        eng::LogInfo("--reward callback null ");
}

void VideoAD::OnClosed() {
    if (loading_) SetLoading(false);
    AdsManager::Instance().AdFinished();
    AdBridge::ClearAdingLater(0.5f);
    Services::Network().PreloadVideo();
}
