#pragma once
// eng::AudioDevice on the SDL audio output: one mono 16-bit stream at
// 44100 Hz, with every player mixed into it in SDL's audio callback. Player
// state changes from the game's thread take the device lock, so the callback
// never sees half a change. Including this header pulls no SDL in.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Audio.h"

namespace eng::sdl {

class SdlAudioDevice : public AudioDevice {
public:
    class Player;

    // nullptr with a log line when the machine has no audio output.
    static std::unique_ptr<SdlAudioDevice> Open();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    std::unique_ptr<AudioPlayer> CreatePlayer() override;

private:
    friend class Player;
    SdlAudioDevice() = default;
    static void Callback(void* self, uint8_t* stream, int bytes);
    void Mix(int16_t* out, int frames);

    uint32_t device_ = 0;
    std::vector<Player*> players_;  // guarded by the device lock
    std::vector<float> mix_;        // callback scratch
};

}  // namespace eng::sdl
