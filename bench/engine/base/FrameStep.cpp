// Cost of one frame with many running tweens and pending delayed calls, and of
// world positions down a deep node chain.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/base/Frame.h"
#include "engine/base/Node.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Tween.h"

namespace {

void BM_StepWithTweens(benchmark::State& state) {
    eng::Frame::Reset();
    eng::Node root("root");
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        eng::Node& block = root.Add<eng::Node>("b");
        // Endless yoyo loops keep every tween live however many iterations run; a single
        // one-second pass would end after about 60 steps, leaving later steps less work.
        eng::Tweens::LocalMoveTo(block, {1, 2, 0}, 1)->SetLoops(-1, eng::LoopType::Yoyo);
        // Due so far ahead that it stays pending, so steps pay for waiting calls, not running
        // them.
        eng::After(1e9f, [] {});
    }
    for (auto _ : state) eng::Frame::Step(1.f / 60);
    state.SetItemsProcessed(state.iterations() * n);
    eng::Frame::Reset();
}
BENCHMARK(BM_StepWithTweens)->Arg(10)->Arg(100)->Arg(1000);

void BM_WorldPositionDeepChain(benchmark::State& state) {
    eng::Node root("root");
    eng::Node* node = &root;
    for (int i = 0; i < state.range(0); ++i) {
        node = &node->Add<eng::Node>("n");
        node->localPosition = {1, 0, 0};
        // Turning each level makes the last node's world position depend on its ancestors'
        // rotations, not just on summed offsets.
        node->localRotation = 5;
    }
    for (auto _ : state) benchmark::DoNotOptimize(node->position());
}
BENCHMARK(BM_WorldPositionDeepChain)->Arg(4)->Arg(16);

}  // namespace
