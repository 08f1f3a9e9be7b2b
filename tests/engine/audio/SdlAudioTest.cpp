// The SDL sound output, on SDL's "disk" driver: what the mix sends to the
// device is written to a file, in real time, so a test can hear it.
#include "engine/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "tests/engine/sqlite/TempDir.h"

namespace {

eng::AudioBufferPtr Tone(int16_t level, int samples) {
    auto b = std::make_shared<eng::AudioBuffer>();
    b->samples.assign(samples, level);
    return b;
}

// Waits (real time) until `done` holds, at most `seconds`.
template <class F>
bool Within(double seconds, F done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::vector<int16_t> ReadSamples(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<int16_t> s;
    for (int16_t v; in.read(reinterpret_cast<char*>(&v), sizeof v);) s.push_back(v);
    return s;
}

TEST(SdlAudioTest, PlayersAreMixedIntoTheOutputAndAOneShotStopsItsPlayer) {
    TempDir dir;
    const auto file = dir.path() / "out.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    {
        auto device = eng::sdl::SdlAudioDevice::Open();
        ASSERT_NE(device, nullptr);
        auto a = device->CreatePlayer();
        auto b = device->CreatePlayer();
        auto muted = device->CreatePlayer();
        muted->SetEnabled(false);
        muted->Play(Tone(8000, 44100), true);  // armed, never heard
        a->Play(Tone(6000, 4410), false);      // 0.1 s
        b->SetVolume(0.5f);
        b->Play(Tone(8000, 4410), false);  // heard at half: 4000
        EXPECT_TRUE(a->IsPlaying());
        ASSERT_TRUE(Within(5, [&] { return !a->IsPlaying() && !b->IsPlaying(); }));
        EXPECT_TRUE(muted->IsPlaying());
    }
    // The two voices may start in different callbacks, so their samples are
    // checked as a sum: every sample of both is in the output once, at its
    // volume, and the muted loop adds nothing.
    const auto s = ReadSamples(file);
    long long sum = 0;
    int sounding = 0, loudest = 0;
    for (int16_t v : s) {
        sum += v;
        sounding += v != 0;
        loudest = std::max<int>(loudest, v);
    }
    EXPECT_NEAR(static_cast<double>(sum), 4410.0 * (6000 + 4000), 4410.0 * 4);
    EXPECT_GE(sounding, 4410);
    EXPECT_LE(sounding, 2 * 4410);
    EXPECT_LE(loudest, 10000);
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
}

}  // namespace
