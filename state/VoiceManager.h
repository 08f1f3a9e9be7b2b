#pragma once
// The game's sound: one looping music track and short effects on two players. Sound is
// one switch for everything, stored as "Voice": when it is off both players are disabled
// and nothing is heard (the music keeps its place and is heard again when it comes on).
//
// Effects:   PlayNormalSound(name, force)
//   switch off                          -> nothing
//   effect still sounding, not forced   -> nothing (the walk-through's slides)
//   otherwise                           -> the effect from its start, cutting any other
//
// The application root owns the one VoiceManager and calls Start() once the services
// have started (Start registers its advert and background handlers with them).
//
// The sounds are synthesised on a worker thread that Start() sets going, so the first
// frame does not wait for them. Until they are ready effects are skipped (silent) and
// the music is only noted: Update(), once a frame, takes the finished sounds on the
// main thread and starts the music if it is still wanted then (not stopped by a trip
// to the background meanwhile). The worker touches nothing but its own results.
// Where there are no threads (the web page), Update() makes one sound a frame
// instead, so no frame waits for all six.

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Audio.h"

// How the six sounds are made without holding up a frame.
enum class SoundLoading {
    Worker,      // on a worker thread
    OnePerFrame, // one per Update, on the main thread (no threads)
};

class VoiceManager {
public:
    static constexpr const char* Sound_Prefix = "Sounds/";
    static constexpr const char* BGM = "BGM";
    static constexpr const char* Sound_PassLevel = "pass the level";
    static constexpr const char* Sound_Sliding = "slide";
    static constexpr const char* Sound_Button = "button";
    static constexpr const char* Sound_Over = "over";
    static constexpr const char* Sound_Gift = "gift";

    // The live VoiceManager; null when there is none.
    static VoiceManager* Instance();

    // Builds one sound by its name ("BGM", "button", ...); runs on the worker thread.
    using SoundMaker = std::function<eng::AudioBufferPtr(std::string_view name)>;

    // What the platform offers: a worker thread, or no threads.
    static SoundLoading DefaultLoading();

    // `maker` defaults to the game's own synthesiser.
    explicit VoiceManager(eng::AudioDevice& device, SoundMaker maker = {},
                          SoundLoading loading = DefaultLoading());
    ~VoiceManager();
    VoiceManager(const VoiceManager&) = delete;
    VoiceManager& operator=(const VoiceManager&) = delete;

    // The start of the sound component: reads "Voice", creates the players, sets the six
    // sounds going on the worker, registers with the services and asks for the music.
    void Start();
    // Once a frame: takes the sounds when the worker has finished them (or makes the next).
    void Update();
    // Blocks until the sounds are taken (tests and tools that need them at once).
    void WaitForSounds();
    bool SoundsReady() const { return !loading_.valid() && toMake_.empty(); }

    bool isVoice() const { return _isVoice; }
    // Sets the switch and enables or disables both players.
    void setIsVoice(bool on);
    // The player's switch: setIsVoice and "Voice" stored as 1 or 0.
    void SetVoice(bool on);

    void PlayBgSound(const std::string& soundName);
    void PlayNormalSound(const std::string& soundName, bool force);
    static void PlaySound(eng::AudioPlayer& player, eng::AudioBufferPtr clip, bool loop);
    eng::AudioBufferPtr LoadSound(const std::string& soundName);
    static void ChangeVolume(eng::AudioPlayer& player, float volume);

    void Pause();
    void Resume();
    void Stop();
    // When the switch is on: the music from its beginning, the effects player resumed.
    void BGMPlay();
    // BGMPlay 0.1 s of real time later (the game's clock is stopped on return from the
    // background, when the pause dialog is up).
    void BGMDelayPlay();
    void MyAdStarted() {}
    void MyAdFinished() {}

    std::map<std::string, eng::AudioBufferPtr> audioClips;
    std::unique_ptr<eng::AudioPlayer> bgAudioSource;
    std::unique_ptr<eng::AudioPlayer> normalAudioSource;

private:
    eng::AudioBufferPtr Clip(const std::string& soundName) const;
    void TakeSounds(std::map<std::string, eng::AudioBufferPtr> sounds);

    SoundMaker maker_;
    SoundLoading loadingKind_;
    std::future<std::map<std::string, eng::AudioBufferPtr>> loading_;  // valid while the worker runs
    std::vector<std::string> toMake_;                        // OnePerFrame: the sounds still to make
    std::map<std::string, eng::AudioBufferPtr> made_;        // ... and those made so far
    std::string musicName_;     // the track asked for before the sounds were ready
    bool musicWanted_ = false;  // ... and whether it should start when they are

    eng::AudioDevice& device_;
    bool _isVoice = false;
    eng::AudioBufferPtr music_;                              // what the music player plays
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // delayed calls check it still lives
};
