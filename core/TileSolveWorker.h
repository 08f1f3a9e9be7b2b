#pragma once
// Runs a number-tile search on a thread of its own, a slice at a time, so the
// game keeps drawing while a hint is worked out. Cancel (or a new Start, or
// the worker's end) stops the search at its next slice, a few milliseconds
// at most, and drops its answer; Poll from the game's thread picks the answer
// up once it is there.

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "core/TileSolver.h"

class TileSolveWorker {
public:
    static constexpr int64_t kSlice = 1 << 14;  // nodes between two looks at the cancel flag

    TileSolveWorker() = default;
    ~TileSolveWorker() { Cancel(); }
    TileSolveWorker(const TileSolveWorker&) = delete;
    TileSolveWorker& operator=(const TileSolveWorker&) = delete;

    void Start(const TileLayout& layout, TileSolverKind kind = TileSolverKind::Hint);
    void Cancel();
    bool running() const { return shared_ != nullptr; }
    // The answer once the search has ended (then the worker is idle again); nullopt meanwhile.
    std::optional<TileSolution> Poll();

private:
    struct Shared {
        std::atomic<bool> cancel{false};
        std::atomic<bool> done{false};
        TileSolution solution;  // written by the worker before `done`
    };
    std::thread thread_;
    std::shared_ptr<Shared> shared_;
};
