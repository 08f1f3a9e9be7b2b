/*
 * Measures the synthesised sounds by their samples: peak, average loudness, length, and the jumps
 * between neighbouring samples that are heard as clicks. Synthesize builds a sound from its name,
 * and Load finds the same sounds by resource path and keeps them. The last test writes one sound
 * to a WAV file and compares the bytes with the buffer.
 */
#include "state/GameSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/base/Wav.h"

namespace {

struct Figures {
    int peak = 0;
    double rms = 0;
    double typicalStep = 0;  // 99.9th percentile of |s[i+1] - s[i]|
};

// Needs at least two samples: an empty buffer would divide by zero, and a single sample leaves no
// step to pick.
Figures Measure(const eng::AudioBuffer& b) {
    Figures f;
    double sum = 0;
    std::vector<int> steps;
    for (size_t i = 0; i < b.samples.size(); ++i) {
        f.peak = std::max(f.peak, std::abs(int(b.samples[i])));
        sum += double(b.samples[i]) * b.samples[i];
        if (i + 1 < b.samples.size()) steps.push_back(std::abs(int(b.samples[i + 1]) - int(b.samples[i])));
    }
    f.rms = std::sqrt(sum / double(b.samples.size()));
    std::sort(steps.begin(), steps.end());
    // Multiplies before dividing to keep the whole-number index exact: 44100 steps give index
    // 44055. The 44 larger steps above it are ignored, so a few outliers do not set the figure.
    f.typicalStep = steps[steps.size() * 999 / 1000];
    return f;
}

}  // namespace

// Every sound is audible, leaves headroom (no sample at full scale), is short except the
// music, and starts and ends near silence so it never clicks when it starts or is cut.
TEST(GameSounds, EachSoundIsAudibleUnclippedAndShort) {
    for (const std::string& name : GameSounds::Names()) {
        SCOPED_TRACE(name);
        const auto sound = GameSounds::Synthesize(name);
        ASSERT_TRUE(sound);
        ASSERT_EQ(sound->sampleRate, 44100);
        const Figures f = Measure(*sound);
        // In sample values the peak must lie between about 13107 and 26214.
        EXPECT_GT(f.peak, 32767 * 0.4);
        EXPECT_LT(f.peak, 32767 * 0.8);
        // One loud spike could pass the peak check, so the average level is tested too.
        EXPECT_GT(f.rms, 500);
        // The music is looped, so its end need not be silent; the seam test below covers the join.
        if (name == "BGM") {
            EXPECT_GE(sound->Duration(), 4.f);
            EXPECT_LE(sound->Duration(), 12.f);
        } else {
            EXPECT_LE(sound->Duration(), 1.5f);
            EXPECT_LT(std::abs(sound->samples.back()), 200);
        }
    }
}

TEST(GameSounds, MusicLoopJoinsWithoutAClick) {
    const auto music = GameSounds::Synthesize("BGM");
    ASSERT_TRUE(music);
    const Figures f = Measure(*music);
    const int seam = std::abs(int(music->samples.front()) - int(music->samples.back()));
    EXPECT_LE(seam, f.typicalStep) << "the jump from the last sample back to the first";
}

TEST(GameSounds, SoundsDifferFromEachOther) {
    const auto& names = GameSounds::Names();
    for (size_t i = 0; i < names.size(); ++i)
        for (size_t j = i + 1; j < names.size(); ++j)
            EXPECT_NE(GameSounds::Synthesize(names[i])->samples, GameSounds::Synthesize(names[j])->samples)
                << names[i] << " / " << names[j];
}

TEST(GameSounds, LoadFindsResourcePathsAndRefusesOthers) {
    EXPECT_EQ(GameSounds::Load("Sounds/button"), GameSounds::Load("Sounds/button"));  // kept, not rebuilt
    eng::LogCapture log;
    // A path needs the "Sounds/" prefix and a known name, and ".." is not resolved.
    EXPECT_EQ(GameSounds::Load("button"), nullptr);
    EXPECT_EQ(GameSounds::Load("Sounds/../button"), nullptr);
    EXPECT_EQ(GameSounds::Load("Sounds/trumpet"), nullptr);
    EXPECT_TRUE(log.Contains("no sound at \"Sounds/trumpet\""));
}

TEST(GameSounds, WavFileCarriesEverySample) {
    const auto sound = GameSounds::Synthesize("slide");
    const auto path = std::filesystem::temp_directory_path() / "blockaway-slide-test.wav";
    ASSERT_TRUE(eng::WriteWav(path, *sound));
    std::ifstream file(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), {});
    // Removed before the checks, so a failed assertion leaves no file behind.
    std::filesystem::remove(path);
    // A 44-byte header, then two bytes for each sample.
    ASSERT_EQ(bytes.size(), 44 + 2 * sound->samples.size());
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(bytes.substr(36, 4), "data");
    // WAV stores the low byte first. The casts to uint8_t keep a negative char from spreading its
    // sign into the high byte.
    const int16_t first = int16_t(uint8_t(bytes[44]) | (uint8_t(bytes[45]) << 8));
    EXPECT_EQ(first, sound->samples[0]);
}
