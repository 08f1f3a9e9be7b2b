#include <chrono>
#include <cstdio>
#include <map>

#include "tools/levels/Climb.h"
#include "tools/levels/Parallel.h"
#include "tools/levels/UnblockMode.h"

using namespace levels;

int main(int argc, char** argv) {
    int runs = argc > 1 ? atoi(argv[1]) : 100;
    int iters = argc > 2 ? atoi(argv[2]) : 300;
    int pat = argc > 3 ? atoi(argv[3]) : 300;
    UnblockMode mode;
    auto t0 = std::chrono::steady_clock::now();
    auto res = ParallelMap(runs, 2, [&](size_t i) { return ClimbRun(mode, MixSeed(1, i), i, iters, pat, 30); });
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::map<int, int> hist, best;
    for (auto& r : res) {
        int b = 0;
        for (auto& c : r) { hist[c.length]++; b = std::max(b, c.length); }
        best[b]++;
    }
    printf("%.1fs\n", s);
    int hard = 0; for (auto [k, v] : hist) if (k >= 40) hard += v;
    printf("hard %d, per core-s %.3f\n", hard, hard / (2 * s));
    for (auto [k, v] : hist) printf("len %d: %d (best of run: %d)\n", k, v, best[k]);
}
