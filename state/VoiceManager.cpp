#include "state/VoiceManager.h"

#include <chrono>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "services/AdsManager.h"
#include "services/Background.h"
#include "state/GameSounds.h"
#include "state/PlayerPre.h"

namespace {
VoiceManager* live = nullptr;
}

VoiceManager* VoiceManager::Instance() {
    return live;
}

SoundLoading VoiceManager::DefaultLoading() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return SoundLoading::OnePerFrame;  // std::async would wait for a thread that never comes
#else
    return SoundLoading::Worker;
#endif
}

VoiceManager::VoiceManager(eng::AudioDevice& device, SoundMaker maker, SoundLoading loading)
    : maker_(maker ? std::move(maker) : SoundMaker(&GameSounds::Synthesize)),
      loadingKind_(loading),
      device_(device) {
    live = this;
}

VoiceManager::~VoiceManager() {
    if (live == this) live = nullptr;
    // The future of std::async waits for the worker: it never outlives the manager.
}

void VoiceManager::Start() {
    const int stored = PlayerPre::GetVoiceState();
    _isVoice = stored != 0;
    eng::LogInfo("sound " + std::string(_isVoice ? "on" : "off") + " (stored Voice " +
                 std::to_string(stored) + ")");

    bgAudioSource = device_.CreatePlayer();
    normalAudioSource = device_.CreatePlayer();

    audioClips.clear();
    static constexpr const char* kSounds[] = {BGM, Sound_PassLevel, Sound_Sliding, Sound_Button, Sound_Gift, Sound_Over};
    if (loadingKind_ == SoundLoading::OnePerFrame) {
        // The music last: the effects, small and quick, are heard first.
        toMake_.assign(std::begin(kSounds), std::end(kSounds));  // made from the back
        made_.clear();
    } else {
        // The worker gets its own copy of the maker and the names: it shares nothing with
        // the main thread but the future it fills.
        loading_ = std::async(std::launch::async, [maker = maker_] {
            std::map<std::string, eng::AudioBufferPtr> sounds;
            for (const char* name : kSounds) sounds[name] = maker(name);
            return sounds;
        });
    }

    // The services may outlive this manager: each handler checks that it still lives.
    auto guarded = [this, alive = std::weak_ptr<int>(alive_)](void (VoiceManager::*call)()) {
        return [this, alive, call] {
            if (!alive.expired()) (this->*call)();
        };
    };
    AdsManager::Instance().SetAdStarted(guarded(&VoiceManager::MyAdStarted));
    AdsManager::Instance().SetAdFinished(guarded(&VoiceManager::MyAdFinished));
    ApplicationMonitor::Instance().SetBGMPause(guarded(&VoiceManager::Stop));
    ApplicationMonitor::Instance().SetBGMStart(guarded(&VoiceManager::BGMDelayPlay));

    setIsVoice(stored == 1);
    PlayBgSound(BGM);
}

void VoiceManager::Update() {
    if (loading_.valid() && loading_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        TakeSounds(loading_.get());
    if (!toMake_.empty()) {
        made_[toMake_.back()] = maker_(toMake_.back());
        toMake_.pop_back();
        if (toMake_.empty()) TakeSounds(std::move(made_));
    }
}

void VoiceManager::WaitForSounds() {
    if (loading_.valid()) TakeSounds(loading_.get());
    while (!toMake_.empty()) Update();
}

void VoiceManager::TakeSounds(std::map<std::string, eng::AudioBufferPtr> sounds) {
    audioClips = std::move(sounds);
    for (const auto& [name, clip] : audioClips)
        if (!clip) eng::LogError("sound \"" + name + "\" could not be made");
    eng::LogDebug("sounds ready");
    if (musicWanted_) PlayBgSound(musicName_);
    musicWanted_ = false;
}

void VoiceManager::setIsVoice(bool on) {
    _isVoice = on;
    if (bgAudioSource) bgAudioSource->SetEnabled(on);
    if (normalAudioSource) normalAudioSource->SetEnabled(on);
    // The music was stopped while the sound was off (a trip to the background, whose
    // return starts it only when the sound is on): turning the sound on brings it back.
    if (on && bgAudioSource && music_ && !bgAudioSource->IsPlaying()) PlaySound(*bgAudioSource, music_, true);
}

void VoiceManager::SetVoice(bool on) {
    setIsVoice(on);
    PlayerPre::SetVoiceState(on ? 1 : 0);
}

eng::AudioBufferPtr VoiceManager::Clip(const std::string& soundName) const {
    auto it = audioClips.find(soundName);
    if (it != audioClips.end() && it->second) return it->second;
    eng::LogError("no sound loaded as \"" + soundName + "\"");
    return nullptr;
}

void VoiceManager::PlayBgSound(const std::string& soundName) {
    if (!bgAudioSource) return;
    if (!SoundsReady()) {
        musicName_ = soundName, musicWanted_ = true;
        return;
    }
    auto clip = Clip(soundName);
    if (!clip) return;
    music_ = clip;
    PlaySound(*bgAudioSource, clip, true);
}

void VoiceManager::PlayNormalSound(const std::string& soundName, bool force) {
    // A disabled player would keep the effect and sound it when the switch comes on.
    if (!normalAudioSource || !_isVoice) return;
    if (!force && normalAudioSource->IsPlaying()) return;
    if (!SoundsReady()) return;  // an effect asked for in the first frames stays silent
    auto clip = Clip(soundName);
    if (clip) PlaySound(*normalAudioSource, clip, false);
}

void VoiceManager::PlaySound(eng::AudioPlayer& player, eng::AudioBufferPtr clip, bool loop) {
    player.Play(std::move(clip), loop);
}

eng::AudioBufferPtr VoiceManager::LoadSound(const std::string& soundName) {
    return GameSounds::Load(std::string(Sound_Prefix) + soundName);
}

void VoiceManager::ChangeVolume(eng::AudioPlayer& player, float volume) {
    player.SetVolume(volume);
}

void VoiceManager::Pause() {
    if (bgAudioSource) bgAudioSource->Pause();
    if (normalAudioSource) normalAudioSource->Pause();
}

void VoiceManager::Resume() {
    if (bgAudioSource) bgAudioSource->Resume();
    if (normalAudioSource) normalAudioSource->Resume();
}

void VoiceManager::Stop() {
    musicWanted_ = false;
    if (bgAudioSource) bgAudioSource->Stop();
    if (normalAudioSource) normalAudioSource->Stop();
}

void VoiceManager::BGMPlay() {
    if (!_isVoice) return;
    if (!SoundsReady()) musicWanted_ = !musicName_.empty();
    if (bgAudioSource && music_) PlaySound(*bgAudioSource, music_, true);
    if (normalAudioSource) normalAudioSource->Resume();
}

void VoiceManager::BGMDelayPlay() {
    std::weak_ptr<int> alive = alive_;
    eng::After(
        0.1f,
        [this, alive] {
            if (!alive.expired()) BGMPlay();
        },
        eng::TimeKind::Real);
}
