#include "core/TileSolveWorker.h"

void TileSolveWorker::Start(const TileLayout& layout, TileSolverKind kind) {
    Cancel();
    shared_ = std::make_shared<Shared>();
    thread_ = std::thread([shared = shared_, layout, kind] {
        std::unique_ptr<TileSearch> search = MakeTileSearch(layout, kind);
        SearchProgress p = search ? SearchProgress::Running : SearchProgress::Failed;
        while (p == SearchProgress::Running && !shared->cancel.load(std::memory_order_relaxed))
            p = search->Step(kSlice);
        if (search) {
            shared->solution.solved = p == SearchProgress::Solved;
            shared->solution.optimal = shared->solution.solved && search->optimal();
            if (shared->solution.solved) shared->solution.steps = search->steps();
            shared->solution.nodes = search->nodes();
        }
        shared->done.store(true, std::memory_order_release);
    });
}

void TileSolveWorker::Cancel() {
    if (shared_) shared_->cancel = true;
    if (thread_.joinable()) thread_.join();
    shared_.reset();
}

std::optional<TileSolution> TileSolveWorker::Poll() {
    if (!shared_ || !shared_->done.load(std::memory_order_acquire)) return std::nullopt;
    thread_.join();
    TileSolution solution = std::move(shared_->solution);
    shared_.reset();
    return solution;
}
