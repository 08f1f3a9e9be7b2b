// blockaway-levels: writes the level packs of UNBLOCK and ESCAPE.
//
//   blockaway-levels [--seed N] [--threads N] [--assets DIR] [--mode 1|2]
//
// Reads DIR/BlockTemplates.json and writes DIR/LevelData/1-1.json .. 1-8.json
// and 2-1.json .. 2-8.json (default DIR: assets). The same seed gives the same
// files byte for byte, whatever the thread count. Prints per tier the band
// floor used and the minimum, median and maximum optimal length.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "tools/levels/PackBuilder.h"

int main(int argc, char** argv) {
    levels::PackOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "blockaway-levels: %s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--seed")
            options.seed = std::stoull(value());
        else if (arg == "--threads")
            options.threads = std::stoi(value());
        else if (arg == "--assets")
            options.assets = value();
        else if (arg == "--mode")
            options.modes = {std::stoi(value())};
        else {
            std::fprintf(stderr,
                         "usage: blockaway-levels [--seed N] [--threads N] [--assets DIR] [--mode 1|2]\n");
            return 2;
        }
    }
    if (options.threads <= 0)
        options.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    auto start = std::chrono::steady_clock::now();
    bool ok = levels::BuildPacks(options);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("generated in %.1f s on %d threads\n", seconds, options.threads);
    return ok ? 0 : 1;
}
