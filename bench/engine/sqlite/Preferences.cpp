// Cost of one committed preferences write (WAL, synchronous=FULL: one fsync per
// write) and of one read, on a file in the system temp folder.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/sqlite/SqlitePreferences.h"

namespace {

struct BenchFile {
    std::filesystem::path dir;
    BenchFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "blockaway-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) dir = pattern;
    }
    ~BenchFile() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_SetInt(benchmark::State& state) {
    BenchFile f;
    eng::SqlitePreferences prefs(f.dir / "prefs.db");
    int i = 0;
    for (auto _ : state) {
        prefs.SetInt("1-1-" + std::to_string(i % 200 + 1), i);
        ++i;
    }
}
BENCHMARK(BM_SetInt);

void BM_SetString(benchmark::State& state) {
    BenchFile f;
    eng::SqlitePreferences prefs(f.dir / "prefs.db");
    std::string save(120, '7');  // about the size of a number-tile saved game
    int i = 0;
    for (auto _ : state) {
        save[i++ % save.size()] ^= 1;  // a changed value: SQLite skips rewriting an unchanged one
        prefs.SetString("NPuzzleGameSave4", save);
    }
}
BENCHMARK(BM_SetString);

// A tier summary reads 200 stage keys; this is one of them.
void BM_GetInt(benchmark::State& state) {
    BenchFile f;
    eng::SqlitePreferences prefs(f.dir / "prefs.db");
    for (int s = 1; s <= 200; ++s) prefs.SetInt("1-1-" + std::to_string(s), s % 4);
    int s = 0;
    for (auto _ : state) benchmark::DoNotOptimize(prefs.GetInt("1-1-" + std::to_string(s++ % 200 + 1), -1));
}
BENCHMARK(BM_GetInt);

void BM_Open(benchmark::State& state) {
    BenchFile f;
    {
        eng::SqlitePreferences prefs(f.dir / "prefs.db");
        for (int s = 1; s <= 2000; ++s) prefs.SetInt("2-1-" + std::to_string(s), s);
    }
    for (auto _ : state) {
        eng::SqlitePreferences prefs(f.dir / "prefs.db");
        benchmark::DoNotOptimize(prefs.IsPersistent());
    }
}
BENCHMARK(BM_Open);

}  // namespace
