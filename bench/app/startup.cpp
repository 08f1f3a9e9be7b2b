// The game program from process start: time to the first presented frame and
// resident memory, measured on the real binary run headless on a fresh data
// folder (a first launch, the slowest start). Goals: first frame within
// 300 ms, resident memory at most 150 MB.
//
// Counters: first_frame_ms (the program's own report, from its start to the
// first frame drawn), wall_ms (spawn to exit, teardown included), max_rss_mb.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace {

fs::path Program() {
    return fs::read_symlink("/proc/self/exe").parent_path() / "blockaway";
}

struct Run {
    double firstFrameMs = -1, wallMs = 0, maxRssMb = 0;
    bool ok = false;
};

Run Launch(const fs::path& work, const std::string& script) {
    const fs::path data = work / "data", log = work / "stderr", file = work / "run.script";
    fs::remove_all(data);
    std::ofstream(file) << script;
    const std::string program = Program().string();
    std::vector<std::string> args{program,    "--headless",  "--data-dir",       data.string(),
                                  "--script", file.string(), "--screenshot-dir", (work / "shots").string(),
                                  "--lang",   "en"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    Run r;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) return r;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    r.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    r.maxRssMb = usage.ru_maxrss / 1024.0;  // kilobytes on Linux
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
        const auto at = line.find("first frame presented ");
        if (at != std::string::npos) r.firstFrameMs = std::stod(line.substr(at + 22));
    }
    return r;
}

void RunBenchmark(benchmark::State& state, const std::string& script) {
    const fs::path work = fs::temp_directory_path() / ("blockaway-bench-" + std::to_string(getpid()));
    fs::create_directories(work);
    double first = 0, wall = 0, rss = 0;
    int n = 0;
    for (auto _ : state) {
        Run r = Launch(work, script);
        if (!r.ok || r.firstFrameMs < 0) {
            state.SkipWithError("the program did not start and quit cleanly");
            break;
        }
        first += r.firstFrameMs, wall += r.wallMs, rss = std::max(rss, r.maxRssMb), ++n;
        state.SetIterationTime(r.wallMs / 1000.0);
    }
    if (n > 0) {
        state.counters["first_frame_ms"] = first / n;
        state.counters["wall_ms"] = wall / n;
        state.counters["max_rss_mb"] = rss;
    }
    fs::remove_all(work);
}

// Start, one frame, quit.
void BM_StartToFirstFrame(benchmark::State& state) {
    RunBenchmark(state, "quit\n");
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Resident memory once the game has run for two seconds after its start.
void BM_ResidentAfterStart(benchmark::State& state) {
    RunBenchmark(state, "wait 2\nquit\n");
}
BENCHMARK(BM_ResidentAfterStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
