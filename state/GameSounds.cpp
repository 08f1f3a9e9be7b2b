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

// A soft, short pop with a falling pitch: a tap on glass rather than a beep.
eng::AudioBufferPtr Button() {
    Mix mix(0.1f);
    mix.Add(Tone{.start = 0,
                 .length = 0.02f,
                 .hz = NoteHz(84),
                 .endHz = 700,
                 .gain = 0.6f,
                 .env = {0.002f, 0.02f, 0.3f, 0.05f},
                 .partials = {1.f, 0.25f}});
    mix.Add(Noise{.start = 0,
                  .length = 0.004f,
                  .lowHz = 2000,
                  .highHz = 6000,
                  .gain = 0.8f,
                  .env = {0.001f, 0.003f, 0.5f, 0.01f},
                  .seed = 7});
    return Finish(mix, 0.55f);
}

// A move the board refuses: a dull, quiet knock, lower and softer than a slide.
eng::AudioBufferPtr Refused() {
    Mix mix(0.12f);
    mix.Add(Tone{.start = 0,
                 .length = 0.05f,
                 .hz = 180,
                 .endHz = 120,
                 .gain = 0.5f,
                 .env = {0.003f, 0.04f, 0.2f, 0.05f},
                 .partials = {1.f, 0.3f}});
    mix.Add(Noise{.start = 0,
                  .length = 0.02f,
                  .lowHz = 200,
                  .highHz = 900,
                  .gain = 0.3f,
                  .env = {0.002f, 0.015f, 0.3f, 0.03f},
                  .seed = 13});
    return Finish(mix, 0.42f);  // the quietest effect that still carries
}

// A block gliding and settling: a brush of filtered noise over a small wooden knock.
eng::AudioBufferPtr Slide() {
    Mix mix(0.18f);
    mix.Add(Noise{.start = 0,
                  .length = 0.06f,
                  .lowHz = 400,
                  .highHz = 2500,
                  .gain = 1.f,
                  .env = {0.01f, 0.04f, 0.5f, 0.08f},
                  .seed = 11});
    mix.Add(Tone{.start = 0.015f,
                 .length = 0.03f,
                 .hz = 330,
                 .endHz = 250,
                 .gain = 0.5f,
                 .env = {0.002f, 0.03f, 0.2f, 0.06f},
                 .partials = {1.f, 0.4f, 0.15f}});
    return Finish(mix, 0.5f);
}

// Bell partials: bright but round.
const std::vector<float> kBell{1.f, 0.5f, 0.25f, 0.12f};

// A rising C major arpeggio resolving on a held chord.
eng::AudioBufferPtr PassLevel() {
    Mix mix(1.15f);
    const float notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        mix.Add(Tone{.start = 0.09f * float(i),
                     .length = 0.08f,
                     .hz = NoteHz(notes[i]),
                     .gain = 0.5f,
                     .env = {0.004f, 0.15f, 0.35f, 0.35f},
                     .partials = kBell});
    for (float n : {84.f, 88.f, 91.f})
        mix.Add(Tone{.start = 0.36f,
                     .length = 0.25f,
                     .hz = NoteHz(n),
                     .gain = 0.3f,
                     .env = {0.01f, 0.2f, 0.5f, 0.45f},
                     .partials = kBell});
    return Finish(mix, 0.7f);
}

// A quick sparkle of high notes, each doubled a few cents apart so it shimmers.
eng::AudioBufferPtr Gift() {
    Mix mix(0.9f);
    const float notes[] = {79, 83, 86, 91, 95};
    for (int i = 0; i < 5; ++i) {
        for (float detune : {1.f, 1.0017f})
            mix.Add(Tone{.start = 0.06f * float(i),
                         .length = 0.05f,
                         .hz = NoteHz(notes[i]) * detune,
                         .gain = 0.3f,
                         .env = {0.003f, 0.08f, 0.4f, 0.3f},
                         .partials = {1.f, 0.f, 0.3f}});
    }
    return Finish(mix, 0.65f);
}

// Three falling notes in a minor key, the last one sagging a little: time ran out.
eng::AudioBufferPtr Over() {
    Mix mix(1.2f);
    const std::vector<float> mellow{1.f, 0.f, 0.11f, 0.f, 0.04f};
    mix.Add(Tone{.start = 0.f,
                 .length = 0.18f,
                 .hz = NoteHz(67),
                 .gain = 0.5f,
                 .env = {0.01f, 0.1f, 0.7f, 0.08f},
                 .partials = mellow});
    mix.Add(Tone{.start = 0.24f,
                 .length = 0.18f,
                 .hz = NoteHz(63),
                 .gain = 0.5f,
                 .env = {0.01f, 0.1f, 0.7f, 0.08f},
                 .partials = mellow});
    mix.Add(Tone{.start = 0.48f,
                 .length = 0.35f,
                 .hz = NoteHz(60),
                 .endHz = NoteHz(59.5f),
                 .gain = 0.5f,
                 .env = {0.01f, 0.15f, 0.7f, 0.3f},
                 .partials = mellow});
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
            mix.Add(Tone{.start = t0,
                         .length = 1.8f,
                         .hz = NoteHz(n),
                         .gain = 0.12f,
                         .env = {0.4f, 0.5f, 0.7f, 0.6f},
                         .partials = {1.f, 0.3f, 0.1f}});
        for (int beat : {0, 2})
            mix.Add(Tone{.start = t0 + kBeat * float(beat),
                         .length = 0.8f,
                         .hz = NoteHz(chords[bar][0] - 12),
                         .gain = 0.22f,
                         .env = {0.01f, 0.2f, 0.6f, 0.2f},
                         .partials = {1.f, 0.5f, 0.2f}});
        const float arpNotes[4] = {chords[bar][0] + 12, chords[bar][1] + 12, chords[bar][2] + 12,
                                   chords[bar][0] + 24};
        for (int step = 0; step < 8; ++step)
            mix.Add(Tone{.start = t0 + 0.25f * float(step),
                         .length = 0.2f,
                         .hz = NoteHz(arpNotes[arp[step]]),
                         .gain = 0.1f,
                         .env = {0.003f, 0.25f, 0.f, 0.1f},
                         .partials = {1.f, 0.2f, 0.05f}});
    }
    return Finish(mix, 0.6f);
}

}  // namespace

const std::vector<std::string>& Names() {
    static const std::vector<std::string> names{"BGM",  "pass the level", "slide", "button",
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
