#pragma once
// Rewarded videos. The reward action runs once for each pay-out the network reports; a
// video closed before its end pays nothing.

#include <string>

#include "services/Callbacks.h"

class VideoAD {
public:
    static VideoAD& Instance();

    bool VideoReady();
    // Replaces the previous reward action.
    void SetRewardCallback(VideoCallback callback);
    // Shows the loading overlay (hidden again after 10 s at the latest), resets the break
    // counter, sends "show_video" and "RewardedAdsPos", and asks the network for a video.
    void ShowADVideo(const std::string& position);

    bool LoadingVisible() const { return loading_; }

    // The network's reports.
    void OnOpened();
    void OnRewarded();
    void OnClosed();

private:
    void SetLoading(bool visible);

    VideoCallback reward_;
    bool loading_ = false;
    int loadingSerial_ = 0;
};
