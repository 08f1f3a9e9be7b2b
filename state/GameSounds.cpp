#include "state/GameSounds.h"

#include <map>

#include "engine/base/Log.h"
#include "engine/base/Synth.h"

namespace GameSounds {

namespace {

using eng::synth::Envelope;
using eng::synth::Mix;
using eng::synth::Noise;
using eng::synth::NoteHz;
using eng::synth::Tone;

eng::AudioBufferPtr Finish(const Mix& mix, float peak) {
    return std::make_shared<const eng::AudioBuffer>(mix.Render(peak));
}

// One row a voice: when it starts and how long it holds (s), its pitch and
// where it glides to (Hz, 0: no glide), gain, envelope, partials.
Tone Voice(float start, float length, float hz, float endHz, float gain, Envelope env,
           std::vector<float> partials) {
    return Tone{start, length, hz, endHz, gain, env, std::move(partials)};  // Tone's order of fields
}
// A burst of band-passed noise: start, length (s), the band (Hz), gain, envelope, seed.
Noise Burst(float start, float length, float lowHz, float highHz, float gain, Envelope env, uint32_t seed) {
    return Noise{start, length, lowHz, highHz, gain, env, seed};  // Noise's order of fields
}

// A soft, short pop with a falling pitch: a tap on glass rather than a beep.
eng::AudioBufferPtr Button() {
    Mix mix(0.1f);
    mix.Add(Voice(0, 0.02f, NoteHz(84), 700, 0.6f, {0.002f, 0.02f, 0.3f, 0.05f}, {1.f, 0.25f}));
    mix.Add(Burst(0, 0.004f, 2000, 6000, 0.8f, {0.001f, 0.003f, 0.5f, 0.01f}, 7));
    return Finish(mix, 0.55f);
}

// A move the board refuses: a dull, quiet knock, lower and softer than a slide.
eng::AudioBufferPtr Refused() {
    Mix mix(0.12f);
    mix.Add(Voice(0, 0.05f, 180, 120, 0.5f, {0.003f, 0.04f, 0.2f, 0.05f}, {1.f, 0.3f}));
    mix.Add(Burst(0, 0.02f, 200, 900, 0.3f, {0.002f, 0.015f, 0.3f, 0.03f}, 13));
    return Finish(mix, 0.42f);  // the quietest effect that still carries
}

// A block gliding and settling: a brush of filtered noise over a small wooden knock.
eng::AudioBufferPtr Slide() {
    Mix mix(0.18f);
    mix.Add(Burst(0, 0.06f, 400, 2500, 1.f, {0.01f, 0.04f, 0.5f, 0.08f}, 11));
    mix.Add(Voice(0.015f, 0.03f, 330, 250, 0.5f, {0.002f, 0.03f, 0.2f, 0.06f}, {1.f, 0.4f, 0.15f}));
    return Finish(mix, 0.5f);
}

// Bell partials: bright but round.
const std::vector<float> kBell{1.f, 0.5f, 0.25f, 0.12f};

// A rising C major arpeggio resolving on a held chord.
eng::AudioBufferPtr PassLevel() {
    Mix mix(1.15f);
    const float notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        mix.Add(
            Voice(0.09f * float(i), 0.08f, NoteHz(notes[i]), 0, 0.5f, {0.004f, 0.15f, 0.35f, 0.35f}, kBell));
    for (float n : {84.f, 88.f, 91.f})
        mix.Add(Voice(0.36f, 0.25f, NoteHz(n), 0, 0.3f, {0.01f, 0.2f, 0.5f, 0.45f}, kBell));
    return Finish(mix, 0.7f);
}

// A quick sparkle of high notes, each doubled a few cents apart so it shimmers.
eng::AudioBufferPtr Gift() {
    Mix mix(0.9f);
    const float notes[] = {79, 83, 86, 91, 95};
    for (int i = 0; i < 5; ++i)
        for (float detune : {1.f, 1.0017f})
            mix.Add(Voice(0.06f * float(i), 0.05f, NoteHz(notes[i]) * detune, 0, 0.3f,
                          {0.003f, 0.08f, 0.4f, 0.3f}, {1.f, 0.f, 0.3f}));
    return Finish(mix, 0.65f);
}

// Three falling notes in a minor key, the last one held longer and sagging a little: time ran out.
eng::AudioBufferPtr Over() {
    Mix mix(1.2f);
    const std::vector<float> mellow{1.f, 0.f, 0.11f, 0.f, 0.04f};
    mix.Add(Voice(0.f, 0.18f, NoteHz(67), 0, 0.5f, {0.01f, 0.1f, 0.7f, 0.08f}, mellow));
    mix.Add(Voice(0.24f, 0.18f, NoteHz(63), 0, 0.5f, {0.01f, 0.1f, 0.7f, 0.08f}, mellow));
    mix.Add(Voice(0.48f, 0.35f, NoteHz(60), NoteHz(59.5f), 0.5f, {0.01f, 0.15f, 0.7f, 0.3f}, mellow));
    return Finish(mix, 0.5f);
}

// Eight seconds at 120 beats a minute: C - Am - F - G, one bar each, as a soft pad, a
// bass on beats one and three and a plucked arpeggio in eighths. The mix wraps, so the
// tails of the last bar sound under the first and the loop has no seam.
eng::AudioBufferPtr Music() {
    constexpr float kBar = 2.f, kBeat = 0.5f;
    Mix mix(4 * kBar, 44100, Mix::Ends::Wrap);
    const float chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const int arp[8] = {0, 1, 2, 3, 2, 1, 2, 1};
    for (int bar = 0; bar < 4; ++bar) {
        const float t0 = kBar * float(bar);
        for (float n : chords[bar])
            mix.Add(Voice(t0, 1.8f, NoteHz(n), 0, 0.12f, {0.4f, 0.5f, 0.7f, 0.6f}, {1.f, 0.3f, 0.1f}));
        for (int beat : {0, 2})
            mix.Add(Voice(t0 + kBeat * float(beat), 0.8f, NoteHz(chords[bar][0] - 12), 0, 0.22f,
                          {0.01f, 0.2f, 0.6f, 0.2f}, {1.f, 0.5f, 0.2f}));
        const float arpNotes[4] = {chords[bar][0] + 12, chords[bar][1] + 12, chords[bar][2] + 12,
                                   chords[bar][0] + 24};
        for (int step = 0; step < 8; ++step)
            mix.Add(Voice(t0 + 0.25f * float(step), 0.2f, NoteHz(arpNotes[arp[step]]), 0, 0.1f,
                          {0.003f, 0.25f, 0.f, 0.1f}, {1.f, 0.2f, 0.05f}));
    }
    return Finish(mix, 0.6f);
}

}  // namespace

const std::vector<std::string>& Names() {
    static const std::vector<std::string> names{"BGM",  "pass the level", "slide",  "button",
                                                "gift", "over",           "refused"};
    return names;
}

eng::AudioBufferPtr Synthesize(std::string_view name) {
    if (name == "BGM") return Music();
    if (name == "pass the level") return PassLevel();
    if (name == "slide") return Slide();
    if (name == "button") return Button();
    if (name == "gift") return Gift();
    if (name == "over") return Over();
    if (name == "refused") return Refused();
    return nullptr;
}

eng::AudioBufferPtr Load(std::string_view resourcePath) {
    // Built on first use and kept: the music takes a few milliseconds to synthesise.
    static std::map<std::string, eng::AudioBufferPtr, std::less<>> cache;
    constexpr std::string_view kPrefix = "Sounds/";
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    eng::AudioBufferPtr sound;
    if (resourcePath.starts_with(kPrefix)) sound = Synthesize(resourcePath.substr(kPrefix.size()));
    if (!sound) {
        eng::LogError("no sound at \"" + std::string(resourcePath) + "\"");
        return nullptr;
    }
    cache.emplace(std::string(resourcePath), sound);
    return sound;
}

}  // namespace GameSounds
