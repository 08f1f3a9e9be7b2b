// blockaway-sounds DIR: writes the game's synthesised sounds as WAV files into DIR
// (one "<name>.wav" per sound) and prints a line of figures for each.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/base/Wav.h"
#include "state/GameSounds.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: blockaway-sounds DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code error;
    // The error_code form does not throw; if the folder cannot be made, writing the files fails
    // and is counted below.
    std::filesystem::create_directories(dir, error);
    int failures = 0;
    for (const std::string& name : GameSounds::Names()) {
        const eng::AudioBufferPtr sound = GameSounds::Synthesize(name);
        const auto path = dir / (name + ".wav");
        if (!sound || !eng::WriteWav(path, *sound)) {
            // A failed sound gets no line of figures, but the rest are still written and the exit
            // status becomes 1.
            ++failures;
            continue;
        }
        int peak = 0;
        double sum = 0;
        for (int16_t s : sound->samples) {
            peak = std::max(peak, std::abs(int(s)));
            // Summed in double because one full-scale square is 32768 * 32768, about 1.07e9, and
            // two of them already overflow an int.
            sum += double(s) * s;
        }
        // No samples gives 0 instead of dividing by zero.
        const double rms = sound->samples.empty() ? 0 : std::sqrt(sum / double(sound->samples.size()));
        std::printf("%-16s %6.3f s  peak %5d  rms %7.1f  -> %s\n", name.c_str(), sound->Duration(), peak, rms,
                    path.string().c_str());
    }
    return failures == 0 ? 0 : 1;
}
