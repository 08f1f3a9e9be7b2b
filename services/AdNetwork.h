#pragma once
// The advertising back end behind the break pacing and the rewarded videos. The shipped
// game has none (NoAdNetwork: nothing is ever ready); tests and end-to-end scripts use
// ScriptedAdNetwork. A network reports what happens to its adverts through the listener
// the services set, always on the main thread.

#include <memory>
#include <string>
#include <string_view>

class AdNetworkListener {
public:
    virtual ~AdNetworkListener() = default;
    virtual void OnInterstitialOpened() = 0;
    virtual void OnInterstitialClosed() = 0;
    virtual void OnVideoOpened() = 0;
    virtual void OnVideoRewarded() = 0;  // the video paid out
    virtual void OnVideoClosed() = 0;
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    virtual bool InterstitialReady() = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool VideoReady() = 0;
    virtual void ShowVideo() = 0;
    virtual void PreloadVideo() = 0;
    // Whether a rewarded video can ever be ready (false: offering one would only disappoint).
    virtual bool CanEverAnswer() const { return true; }

    void SetListener(AdNetworkListener* listener) { listener_ = listener; }

protected:
    AdNetworkListener* listener_ = nullptr;  // not owned; the services outlive their network's use
};

// The shipped game's network: never ready, shows nothing, reports nothing.
class NoAdNetwork : public AdNetwork {
public:
    bool InterstitialReady() override { return false; }
    void ShowInterstitial() override {}
    bool VideoReady() override { return false; }
    void ShowVideo() override {}
    void PreloadVideo() override {}
    bool CanEverAnswer() const override { return false; }
};

// A network that does what it is told, for tests and scripted runs. Adverts are ready
// when the flags say so; showing one reports it opened at once. A video then waits for
// FinishVideo() unless `videoOutcome` settles it on the spot; an interstitial waits for
// CloseInterstitial() unless `closeInterstitialAtOnce`.
class ScriptedAdNetwork : public AdNetwork {
public:
    enum class VideoOutcome { Wait, Reward, Skip };

    bool interstitialReady = true;
    bool videoReady = true;
    VideoOutcome videoOutcome = VideoOutcome::Wait;
    bool closeInterstitialAtOnce = false;

    int interstitialsShown = 0;
    int videosShown = 0;
    int preloads = 0;

    bool InterstitialReady() override { return interstitialReady; }
    void ShowInterstitial() override;
    bool VideoReady() override { return videoReady; }
    void ShowVideo() override;
    void PreloadVideo() override { ++preloads; }

    void CloseInterstitial();
    // Ends the video that is showing: paid out (watched to the end) or closed early.
    void FinishVideo(bool rewarded);

private:
    bool interstitialOpen_ = false;
    bool videoOpen_ = false;
};

// The network for a name given on the command line: "none" (the default),
// "scripted" (ready adverts, videos pay out at once) or "scripted-skip" (ready adverts,
// videos closed before their end). An unknown name is logged and gives "none".
std::shared_ptr<AdNetwork> MakeAdNetwork(std::string_view name);
