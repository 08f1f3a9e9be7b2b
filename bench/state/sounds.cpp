// Cost of synthesising the game's sounds, which the sound player does once at start-up.

#include <benchmark/benchmark.h>

#include "state/GameSounds.h"

static void BM_SynthesizeMusic(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(GameSounds::Synthesize("BGM"));
}
BENCHMARK(BM_SynthesizeMusic)->Unit(benchmark::kMillisecond);

static void BM_SynthesizeAllSounds(benchmark::State& state) {
    for (auto _ : state)
        for (const std::string& name : GameSounds::Names())
            benchmark::DoNotOptimize(GameSounds::Synthesize(name));
}
BENCHMARK(BM_SynthesizeAllSounds)->Unit(benchmark::kMillisecond);
