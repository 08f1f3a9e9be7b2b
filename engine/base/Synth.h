#pragma once
// A small additive synthesiser for the game's own sounds: tones with an ADSR envelope,
// a few partials and an optional pitch glide, and band-limited noise bursts, mixed in
// float and rendered to 16-bit PCM with a chosen peak (never clipping).
//
// A Mix can wrap: what sounds past its end is added at its beginning, as if the mix
// were played in a loop. A looped track built this way joins its end to its start
// without a click.

#include <cstdint>
#include <vector>

#include "engine/base/Audio.h"

namespace eng::synth {

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float NoteHz(float midiNote);

struct Envelope {
    float attack = 0.005f;  // seconds from silence to full level
    float decay = 0.05f;    // seconds from full level down to `sustain`
    float sustain = 0.6f;   // level held until the note is released
    float release = 0.1f;   // seconds from the release back to silence
};

struct Tone {
    float start = 0;      // seconds into the mix
    float length = 0.1f;  // seconds until the release begins
    float hz = 440;
    float endHz = 0;  // glides exponentially to this pitch over `length` (0: no glide)
    float gain = 0.5f;
    Envelope env;
    // Relative amplitudes of partials 1, 2, 3, ...; a sine when left as {1}.
    std::vector<float> partials{1.f};
};

struct Noise {
    float start = 0;
    float length = 0.05f;
    float lowHz = 300;  // the band that passes
    float highHz = 3000;
    float gain = 0.3f;
    Envelope env;
    uint32_t seed = 1;  // the burst is the same on every run
};

class Mix {
public:
    enum class Ends { Cut, Wrap };

    Mix(float seconds, int sampleRate = 44100, Ends ends = Ends::Cut);

    void Add(const Tone& tone);
    void Add(const Noise& noise);

    int SampleRate() const { return rate_; }
    const std::vector<float>& Data() const { return data_; }

    // Scales the mix so its largest sample is `peak` of full scale (0 < peak < 1) and
    // rounds to 16 bits. A silent mix stays silent.
    AudioBuffer Render(float peak = 0.7f) const;

private:
    template <class F>
    void Write(long first, long count, F&& sample);

    int rate_;
    Ends ends_;
    std::vector<float> data_;
};

}  // namespace eng::synth
