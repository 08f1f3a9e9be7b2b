#pragma once
// Works out a number-tile search while the game keeps drawing. Where there
// are threads the search runs on one of its own, a slice at a time; where
// there are none (the web build) each Poll runs it for a bounded slice of
// the frame instead. Either way Cancel (or a new Start, or the worker's end)
// stops the search and drops its answer, and Poll from the game's thread
// picks the answer up once it is there.

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "core/TileSolver.h"

class TileSolveWorker {
public:
    static constexpr int64_t kSlice = 1 << 14;  // nodes between two looks at the cancel flag
    enum class Mode { Thread, Frames };
    // Frames where the build has no threads.
    static constexpr Mode kDefaultMode =
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
        Mode::Frames;
#else
        Mode::Thread;
#endif
    // The search's share of a frame in Frames mode: half of one at 60 a second;
    // more once the board is covered and the clock stopped (the solving
    // overlay, a still dialog), where a lower frame rate goes unseen and every
    // millisecond shortens the wait.
    static constexpr std::chrono::microseconds kFrameBudget{8000};
    static constexpr std::chrono::microseconds kCoveredFrameBudget{20000};

    explicit TileSolveWorker(Mode mode = kDefaultMode, std::chrono::microseconds frameBudget = kFrameBudget)
        : mode_(mode), startBudget_(frameBudget), frameBudget_(frameBudget) {}
    ~TileSolveWorker() { Cancel(); }
    TileSolveWorker(const TileSolveWorker&) = delete;
    TileSolveWorker& operator=(const TileSolveWorker&) = delete;

    void Start(const TileLayout& layout, TileSolverKind kind = TileSolverKind::Hint);
    void Cancel();
    // The share of each frame from the next Poll on (Frames mode); Start
    // goes back to the one the worker was made with.
    void SetFrameBudget(std::chrono::microseconds budget) { frameBudget_ = budget; }
    bool running() const { return shared_ != nullptr || search_ != nullptr; }
    // The answer once the search has ended (then the worker is idle again);
    // nullopt meanwhile. In Frames mode this is where the search runs.
    std::optional<TileSolution> Poll();

private:
    struct Shared {
        std::atomic<bool> cancel{false};
        std::atomic<bool> done{false};
        TileSolution solution;  // written by the worker before `done`
    };
    std::optional<TileSolution> StepFrame();

    Mode mode_;
    const std::chrono::microseconds startBudget_;
    std::chrono::microseconds frameBudget_;
    std::thread thread_;
    std::shared_ptr<Shared> shared_;
    std::unique_ptr<TileSearch> search_;  // Frames mode
};
