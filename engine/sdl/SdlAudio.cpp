/*
 * Mixes mono voices into one SDL output stream. Callers change a player's state under the device
 * lock, and SDL holds the same lock while its audio thread runs Callback, which has Mix add up the
 * registered players. A player is registered by CreatePlayer and removes itself when destroyed,
 * through a reference to the device, so the device must outlive its players.
 */
#include "engine/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>

#include "engine/base/Log.h"

namespace eng::sdl {

namespace {
// Voices advance one sample per output frame with no resampling, so buffers are expected at this
// rate.
constexpr int kRate = 44100;

// Holds the device lock for one scope.
class Locked {
public:
    explicit Locked(uint32_t device) : device_(device) {
        if (device_) SDL_LockAudioDevice(device_);
    }
    ~Locked() {
        if (device_) SDL_UnlockAudioDevice(device_);
    }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    uint32_t device_;
};
}  // namespace

// A voice of the mix. Everything the callback reads is changed under the lock.
class SdlAudioDevice::Player : public AudioPlayer {
public:
    explicit Player(SdlAudioDevice& device) : device_(device) {}
    ~Player() override {
        // Under the lock the callback cannot be halfway through this voice while it is taken off
        // the list.
        Locked lock(device_.device_);
        std::erase(device_.players_, this);
    }

    void Play(AudioBufferPtr buffer, bool loop) override {
        Locked lock(device_.device_);
        // Turning empty buffers away here also protects MixInto, where a looping empty buffer
        // would wrap to 0 and read past its end.
        if (!buffer || buffer->samples.empty()) {
            StopLocked();
            return;
        }
        buffer_ = std::move(buffer);
        loop_ = loop;
        paused_ = false;
        position_ = 0;
    }
    void Stop() override {
        Locked lock(device_.device_);
        StopLocked();
    }
    void Pause() override {
        Locked lock(device_.device_);
        // An idle player cannot be paused. A paused one keeps its buffer, so IsPlaying still
        // returns true for it.
        if (buffer_) paused_ = true;
    }
    void Resume() override {
        Locked lock(device_.device_);
        paused_ = false;
    }
    bool IsPlaying() const override {
        Locked lock(device_.device_);
        return buffer_ != nullptr;
    }
    bool IsPaused() const override {
        Locked lock(device_.device_);
        return paused_;
    }
    void SetVolume(float volume) override {
        Locked lock(device_.device_);
        volume_ = std::clamp(volume, 0.f, 1.f);
    }
    // Needs no lock against the callback, which only reads the value.
    float Volume() const override { return volume_; }
    void SetEnabled(bool enabled) override {
        Locked lock(device_.device_);
        enabled_ = enabled;
    }
    bool Enabled() const override { return enabled_; }

    // Adds this voice to `mix` (callback thread, lock held by SDL).
    void MixInto(float* mix, int frames) {
        // A paused or disabled voice returns before its position moves, so it later carries on
        // from the same sample.
        if (!buffer_ || paused_ || !enabled_) return;
        const auto& s = buffer_->samples;
        // Brings 16-bit samples to about -1 to 1: a sample of 16384 at volume 0.5 adds 0.25.
        const float gain = volume_ / 32768.f;
        for (int i = 0; i < frames; ++i) {
            // Tested before each read, so a loop can wrap inside a block: 1000 samples in a block
            // of 1024 play once and then start again for 24. A one-shot that ends exactly with a
            // block is released only in the next one.
            if (position_ >= s.size()) {
                if (!loop_) {
                    buffer_.reset();  // a finished one-shot stops its player
                    position_ = 0;
                    return;
                }
                position_ = 0;
            }
            mix[i] += s[position_++] * gain;
        }
    }

private:
    // The caller must already hold the device lock.
    void StopLocked() {
        buffer_.reset();
        paused_ = false;
        position_ = 0;
    }

    SdlAudioDevice& device_;
    AudioBufferPtr buffer_;
    size_t position_ = 0;
    bool loop_ = false, paused_ = false, enabled_ = true;
    float volume_ = 1.f;
};

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogWarning(std::string("audio: no sound output (") + SDL_GetError() + "); the game runs silent");
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> d(new SdlAudioDevice());
    SDL_AudioSpec want{};
    want.freq = kRate;
    // Native-order 16-bit mono makes one frame one int16_t, which Callback relies on for its cast
    // and for bytes / 2.
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = d.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants.
    d->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (d->device_ == 0) {
        LogWarning(std::string("audio: cannot open the sound output (") + SDL_GetError() +
                   "); the game runs silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    d->mix_.resize(have.samples > 0 ? have.samples : 1024);
    // SDL opens devices paused, so the callback starts only here, once mix_ has its size.
    SDL_PauseAudioDevice(d->device_, 0);
    LogInfo(std::string("audio: playing through ") + SDL_GetCurrentAudioDriver());
    return d;
}

SdlAudioDevice::~SdlAudioDevice() {
    // Closing the device ends the callbacks before mix_ and players_ are destroyed.
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<AudioPlayer> SdlAudioDevice::CreatePlayer() {
    auto player = std::make_unique<Player>(*this);
    // The callback walks players_, so the list may grow only under the lock.
    Locked lock(device_);
    players_.push_back(player.get());
    return player;
}

void SdlAudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
    static_cast<SdlAudioDevice*>(self)->Mix(reinterpret_cast<int16_t*>(stream), bytes / 2);
}

void SdlAudioDevice::Mix(int16_t* out, int frames) {
    if (static_cast<int>(mix_.size()) < frames)
        mix_.resize(frames);  // only if SDL asks for more than it said
    // Voices add to what is there, so the block has to start from silence.
    std::fill(mix_.begin(), mix_.begin() + frames, 0.f);
    for (Player* p : players_) p->MixInto(mix_.data(), frames);
    // The sum can exceed full scale: two voices at 0.75 make 1.5, which is cut to 1 and written as
    // 32767. Unclamped, it would not fit in 16 bits.
    for (int i = 0; i < frames; ++i) out[i] = static_cast<int16_t>(std::clamp(mix_[i], -1.f, 1.f) * 32767.f);
}

}  // namespace eng::sdl
