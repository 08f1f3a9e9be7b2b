#pragma once
// Sound output. The game hands finished PCM buffers to players; a backend (SDL audio,
// or the in-memory device below) mixes and plays them. Players are created by an
// AudioDevice and live as long as their owner keeps them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// Mono 16-bit PCM. Immutable once built, so players can share one buffer.
struct AudioBuffer {
    int sampleRate = 44100;
    std::vector<int16_t> samples;

    float Duration() const { return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0.f; }
};
using AudioBufferPtr = std::shared_ptr<const AudioBuffer>;

// One voice. Contract, in the order of the calls a game makes:
//   Play(buffer, loop)  starts the buffer from its beginning, cutting what was playing;
//                       a null or empty buffer stops the player.
//   Pause() / Resume()  hold and continue at the same sample.
//   Stop()              ends playback; IsPlaying() is false afterwards.
//   SetEnabled(false)   silences the player and holds its position; Play while disabled
//                       arms the buffer, which sounds once the player is enabled again.
// IsPlaying() is true while a buffer is armed and not finished, paused or not, enabled
// or not (a disabled looping player "is playing", it is just not heard).
class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;

    virtual void Play(AudioBufferPtr buffer, bool loop) = 0;
    virtual void Stop() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual bool IsPlaying() const = 0;
    virtual bool IsPaused() const = 0;

    virtual void SetVolume(float volume) = 0;  // clamped to 0..1
    virtual float Volume() const = 0;

    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual std::unique_ptr<AudioPlayer> CreatePlayer() = 0;
};

// A device that plays into nothing but keeps time and records every call, for tests and
// for headless runs. Time moves only through Advance(), which the owner calls per frame.
// The device must outlive the players it created.
class MemoryAudioDevice : public AudioDevice {
public:
    class Player;

    std::unique_ptr<AudioPlayer> CreatePlayer() override;

    // Moves every live player on by this many seconds of audible playback (disabled or
    // paused players hold still; a finished one-shot buffer stops its player).
    void Advance(float seconds);

    // Every call on every player, oldest first: "<player#> Play <samples> loop|once", ...
    const std::vector<std::string>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

private:
    friend class Player;
    void Record(int id, const std::string& call);
    void Forget(Player* player);

    std::vector<Player*> players_;
    std::vector<std::string> calls_;
    int nextId_ = 0;
};

class MemoryAudioDevice::Player : public AudioPlayer {
public:
    Player(MemoryAudioDevice& device, int id) : device_(&device), id_(id) {}
    ~Player() override;

    void Play(AudioBufferPtr buffer, bool loop) override;
    void Stop() override;
    void Pause() override;
    void Resume() override;
    bool IsPlaying() const override { return buffer_ != nullptr; }
    bool IsPaused() const override { return paused_; }
    void SetVolume(float volume) override;
    float Volume() const override { return volume_; }
    void SetEnabled(bool enabled) override;
    bool Enabled() const override { return enabled_; }

    // Test view: what is armed, where playback stands, whether it loops.
    const AudioBufferPtr& Buffer() const { return buffer_; }
    double Position() const { return position_; }  // seconds into the buffer
    bool Looping() const { return loop_; }
    bool Audible() const { return buffer_ && enabled_ && !paused_ && volume_ > 0.f; }
    int Id() const { return id_; }

private:
    friend class MemoryAudioDevice;
    void Advance(float seconds);

    MemoryAudioDevice* device_;
    int id_;
    AudioBufferPtr buffer_;
    bool loop_ = false;
    bool paused_ = false;
    bool enabled_ = true;
    float volume_ = 1.f;
    double position_ = 0;
};

}  // namespace eng
