/*
 * Runs one tile search at a time and hands its answer over once. Start either launches a thread
 * that steps the search until it ends or is cancelled, or keeps the search for Poll to advance
 * within a time budget. The thread and the worker meet in a shared block holding the cancel flag,
 * the done flag and the solution.
 */
#include "core/TileSolveWorker.h"

namespace {

TileSolution Answer(const TileSearch* search, SearchProgress p) {
    TileSolution solution;
    if (!search) return solution;
    solution.solved = p == SearchProgress::Solved;
    solution.optimal = solution.solved && search->optimal();
    if (solution.solved) solution.steps = search->steps();
    solution.nodes = search->nodes();
    return solution;
}

}  // namespace

void TileSolveWorker::Start(const TileLayout& layout, TileSolverKind kind) {
    Cancel();
    frameBudget_ = startBudget_;
    if (mode_ == Mode::Frames) {
        search_ = MakeTileSearch(layout, kind);
        if (!search_) shared_ = std::make_shared<Shared>();  // no search: the empty answer at the next Poll
        // Cancel has emptied shared_, so it is set here only when no search was made.
        if (shared_) shared_->done = true;
        return;
    }
    shared_ = std::make_shared<Shared>();
    // The thread owns copies of the layout and the shared pointer, so it touches no member of the
    // worker.
    thread_ = std::thread([shared = shared_, layout, kind] {
        std::unique_ptr<TileSearch> search = MakeTileSearch(layout, kind);
        SearchProgress p = search ? SearchProgress::Running : SearchProgress::Failed;
        while (p == SearchProgress::Running && !shared->cancel.load(std::memory_order_relaxed))
            p = search->Step(kSlice);
        shared->solution = Answer(search.get(), p);
        // The release store pairs with Poll's acquire load: whoever sees done also sees the
        // finished solution.
        shared->done.store(true, std::memory_order_release);
    });
}

void TileSolveWorker::Cancel() {
    // The flag goes up before the join, which then waits for the current slice at most, not for
    // the whole search.
    if (shared_) shared_->cancel = true;
    if (thread_.joinable()) thread_.join();
    shared_.reset();
    search_.reset();
}

std::optional<TileSolution> TileSolveWorker::StepFrame() {
    // Small steps, so a slow one (the 4 x 4 tables' sweep) overruns the budget little.
    constexpr int64_t kStep = 1 << 10;
    const auto end = std::chrono::steady_clock::now() + frameBudget_;
    SearchProgress p = SearchProgress::Running;
    // The clock is read after a step, so even a zero budget makes progress on each Poll.
    do {
        p = search_->Step(kStep);
    } while (p == SearchProgress::Running && std::chrono::steady_clock::now() < end);
    if (p == SearchProgress::Running) return std::nullopt;
    TileSolution solution = Answer(search_.get(), p);
    search_.reset();
    return solution;
}

std::optional<TileSolution> TileSolveWorker::Poll() {
    if (search_) return StepFrame();
    if (!shared_ || !shared_->done.load(std::memory_order_acquire)) return std::nullopt;
    // A std::thread must be joined before Start may assign a new one to it.
    if (thread_.joinable()) thread_.join();
    TileSolution solution = std::move(shared_->solution);
    shared_.reset();
    return solution;
}
