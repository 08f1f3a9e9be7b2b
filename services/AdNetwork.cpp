/*
 * Plays the part of an advert provider by calling the listener directly, and chooses a network by
 * name. Showing and ending are guarded by an open flag per advert kind, so a second show or a
 * second close does nothing. With the automatic settings, the whole sequence of reports happens
 * inside the Show call.
 */
#include "services/AdNetwork.h"

#include "engine/base/Log.h"

void ScriptedAdNetwork::ShowInterstitial() {
    if (!interstitialReady || interstitialOpen_) return;
    ++interstitialsShown;
    // Set before the listener runs, so closing from within OnInterstitialOpened works and the
    // automatic close below then finds nothing open.
    interstitialOpen_ = true;
    if (listener_) listener_->OnInterstitialOpened();
    if (closeInterstitialAtOnce) CloseInterstitial();
}

void ScriptedAdNetwork::CloseInterstitial() {
    if (!interstitialOpen_) return;
    interstitialOpen_ = false;
    if (listener_) listener_->OnInterstitialClosed();
}

void ScriptedAdNetwork::ShowVideo() {
    if (!videoReady || videoOpen_) return;
    ++videosShown;
    videoOpen_ = true;
    if (listener_) listener_->OnVideoOpened();
    if (videoOutcome != VideoOutcome::Wait) FinishVideo(videoOutcome == VideoOutcome::Reward);
}

void ScriptedAdNetwork::FinishVideo(bool rewarded) {
    if (!videoOpen_) return;
    videoOpen_ = false;
    // A reward is reported before the close, so the listener knows the outcome by the time
    // OnVideoClosed arrives.
    if (rewarded && listener_) listener_->OnVideoRewarded();
    if (listener_) listener_->OnVideoClosed();
}

std::shared_ptr<AdNetwork> MakeAdNetwork(std::string_view name) {
    if (name == "scripted" || name == "scripted-skip") {
        auto network = std::make_shared<ScriptedAdNetwork>();
        network->closeInterstitialAtOnce = true;
        network->videoOutcome = name == "scripted" ? ScriptedAdNetwork::VideoOutcome::Reward
                                                   : ScriptedAdNetwork::VideoOutcome::Skip;
        return network;
    }
    if (!name.empty() && name != "none")
        eng::LogWarning("unknown advertising network \"" + std::string(name) + "\"; running without adverts");
    return std::make_shared<NoAdNetwork>();
}
