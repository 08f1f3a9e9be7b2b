#include "engine/base/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace eng::synth {

namespace {

constexpr float kTwoPi = 2.f * std::numbers::pi_v<float>;

// Level of an ADSR envelope `t` seconds after the note began; the release starts at `length`.
float EnvelopeAt(const Envelope& e, float length, float t) {
    auto held = [&](float time) {
        if (time < e.attack) return e.attack > 0 ? time / e.attack : 1.f;
        time -= e.attack;
        if (time < e.decay) return 1.f - (1.f - e.sustain) * (time / e.decay);
        return e.sustain;
    };
    if (t < length) return held(t);
    const float releaseFrom = held(length);
    const float r = t - length;
    if (e.release <= 0 || r >= e.release) return 0.f;
    // Smooth (cosine) release: the tail reaches silence with zero slope, so it never clicks.
    return releaseFrom * 0.5f * (1.f + std::cos(std::numbers::pi_v<float> * r / e.release));
}

}  // namespace

float NoteHz(float midiNote) {
    return 440.f * std::pow(2.f, (midiNote - 69.f) / 12.f);
}

Mix::Mix(float seconds, int sampleRate, Ends ends)
    : rate_(sampleRate > 0 ? sampleRate : 44100),
      ends_(ends),
      data_(size_t(std::max(0.f, seconds) * float(rate_) + 0.5f), 0.f) {}

// Calls `sample(i)` for i = 0 .. count-1 in order (the oscillators keep state) and adds
// each value at first + i, wrapped round or cut off at the ends.
template <class F>
void Mix::Write(long first, long count, F&& sample) {
    const long n = long(data_.size());
    if (n == 0) return;
    if (ends_ == Ends::Wrap) {
        long index = first % n;
        if (index < 0) index += n;
        for (long i = 0; i < count; ++i) {
            data_[size_t(index)] += sample(i);
            if (++index == n) index = 0;
        }
        return;
    }
    for (long i = 0; i < count; ++i) {
        const float v = sample(i);
        const long index = first + i;
        if (index >= 0 && index < n) data_[size_t(index)] += v;
    }
}

void Mix::Add(const Tone& tone) {
    const float total = tone.length + tone.env.release;
    const long first = std::lround(tone.start * float(rate_));
    const long count = long(total * float(rate_));
    const float glide =
        (tone.endHz > 0 && tone.length > 0) ? std::log(tone.endHz / tone.hz) / tone.length : 0.f;
    // Partials above the aliasing limit are left out.
    std::vector<float> gains;
    for (size_t k = 0; k < tone.partials.size(); ++k) {
        if (tone.hz * float(k + 1) >= 0.45f * float(rate_) ||
            (tone.endHz * float(k + 1) >= 0.45f * float(rate_)))
            break;
        gains.push_back(tone.partials[k]);
    }
    if (glide == 0) {
        // Steady pitch: each partial is a phasor turned by a fixed step per sample, which is
        // far cheaper than a sine per sample (the music has a few million samples of voices).
        std::vector<double> c(gains.size(), 1.0), s(gains.size(), 0.0), cr(gains.size()), sr(gains.size());
        for (size_t k = 0; k < gains.size(); ++k) {
            const double w = double(kTwoPi) * double(tone.hz) * double(k + 1) / double(rate_);
            cr[k] = std::cos(w);
            sr[k] = std::sin(w);
        }
        Write(first, count, [&](long i) {
            float v = 0;
            for (size_t k = 0; k < gains.size(); ++k) {
                v += gains[k] * float(s[k]);
                const double nc = c[k] * cr[k] - s[k] * sr[k];
                s[k] = c[k] * sr[k] + s[k] * cr[k];
                c[k] = nc;
                if ((i & 1023) == 1023) {  // keep the phasor on the unit circle
                    const double norm = 1.0 / std::sqrt(c[k] * c[k] + s[k] * s[k]);
                    c[k] *= norm;
                    s[k] *= norm;
                }
            }
            const float t = float(i) / float(rate_);
            return v * tone.gain * EnvelopeAt(tone.env, tone.length, t);
        });
        return;
    }
    double phase = 0;  // in cycles, integrated so the glide stays continuous
    Write(first, count, [&](long i) {
        const float t = float(i) / float(rate_);
        const float hz = tone.hz * std::exp(glide * std::min(t, tone.length));
        float v = 0;
        for (size_t k = 0; k < gains.size(); ++k) {
            const double cycles = phase * double(k + 1);
            v += gains[k] * std::sin(kTwoPi * float(cycles - std::floor(cycles)));
        }
        phase += double(hz) / double(rate_);
        return v * tone.gain * EnvelopeAt(tone.env, tone.length, t);
    });
}

void Mix::Add(const Noise& noise) {
    std::minstd_rand rng(noise.seed);
    std::uniform_real_distribution<float> white(-1.f, 1.f);
    // Two one-pole low-passes; their difference is a gentle band-pass.
    const float aLow = 1.f - std::exp(-kTwoPi * noise.lowHz / float(rate_));
    const float aHigh = 1.f - std::exp(-kTwoPi * noise.highHz / float(rate_));
    float low = 0, high = 0;
    const float total = noise.length + noise.env.release;
    const long first = std::lround(noise.start * float(rate_));
    const long count = long(total * float(rate_));
    Write(first, count, [&](long i) {
        const float w = white(rng);
        low += aLow * (w - low);
        high += aHigh * (w - high);
        const float t = float(i) / float(rate_);
        return (high - low) * noise.gain * EnvelopeAt(noise.env, noise.length, t);
    });
}

AudioBuffer Mix::Render(float peak) const {
    AudioBuffer out;
    out.sampleRate = rate_;
    out.samples.resize(data_.size());
    float largest = 0;
    for (float v : data_) largest = std::max(largest, std::abs(v));
    if (largest <= 0 || !std::isfinite(largest)) return out;
    const float scale = std::clamp(peak, 0.f, 0.99f) * 32767.f / largest;
    for (size_t i = 0; i < data_.size(); ++i) out.samples[i] = int16_t(std::lround(data_[i] * scale));
    return out;
}

}  // namespace eng::synth
