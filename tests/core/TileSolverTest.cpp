// The number-tile solvers against plain searches, and every answer replayed
// on the real board rules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <queue>
#include <random>
#include <unordered_map>

#include "core/EightPuzzleTable.h"
#include "core/FifteenPatternTables.h"
#include "core/FifteenSearch.h"
#include "core/TileGrid.h"
#include "core/TileReduceSearch.h"
#include "core/TileSolver.h"
#include "core/TileSolvability.h"
#include "core/TileSolveWorker.h"
#include "tests/core/SharedTileTables.h"

namespace {

TileLayout Goal(int n) {
    TileLayout g(n);
    for (int i = 0; i + 1 < n * n; ++i) g.cells[i] = i + 1;
    return g;
}

// A random walk of the empty cell from the goal (never straight back).
TileLayout Walk(int n, int moves, std::mt19937& random) {
    TileLayout layout = Goal(n);
    int blank = n * n - 1, previous = -1;
    for (int m = 0; m < moves; ++m) {
        int options[4], count = 0;
        for (int q : {blank - n, blank + n, blank - 1, blank + 1}) {
            if (q < 0 || q >= n * n || q == previous) continue;
            // Cell numbers run on from row to row, so a sideways step has to stay in its row: with
            // n = 4, cell 3 is blank - 1 for blank 4, but 3 / 4 = 0 and 4 / 4 = 1.
            if ((q == blank - 1 || q == blank + 1) && q / n != blank / n) continue;
            options[count++] = q;
        }
        const int q = options[std::uniform_int_distribution<int>(0, count - 1)(random)];
        std::swap(layout.cells[blank], layout.cells[q]);
        previous = blank;
        blank = q;
    }
    return layout;
}

// Works on a copy, so that a failure can print the starting board. The ASSERT leaves only this
// helper; the calling test goes on.
void ExpectSolves(const TileLayout& start, const std::vector<int>& steps) {
    TileLayout board = start;
    ASSERT_TRUE(ApplyTileSteps(board, steps));
    EXPECT_TRUE(IsGoalLayout(board)) << start.ToText();
}

// Every 3 x 3 layout's distance by a breadth-first sweep of its own (cells
// packed four bits each), to hold the table against.
std::unordered_map<uint64_t, int> EightDistances() {
    auto pack = [](const TileLayout& l) {
        uint64_t p = 0;
        // Nine cells of four bits fill 36 bits, the first cell highest: the goal packs to
        // 0x123456780.
        for (int v : l.cells) p = p << 4 | static_cast<uint64_t>(v);
        return p;
    };
    std::unordered_map<uint64_t, int> seen;
    std::queue<TileLayout> queue;
    const TileLayout goal = Goal(3);
    // The sweep starts from the goal; as a move can be taken back by its reverse, distances from
    // the goal are also distances to it.
    seen[pack(goal)] = 0;
    queue.push(goal);
    while (!queue.empty()) {
        TileLayout l = queue.front();
        queue.pop();
        const int d = seen[pack(l)];
        int b = 0;
        while (l.cells[b] != 0) ++b;
        for (int q : {b - 3, b + 3, b - 1, b + 1}) {
            if (q < 0 || q >= 9 || ((q == b - 1 || q == b + 1) && q / 3 != b / 3)) continue;
            std::swap(l.cells[b], l.cells[q]);
            // Only boards not seen yet are added, and the queue hands boards out in order of
            // distance, so the first entry is the shortest. The swap is taken back before the next
            // neighbour is tried.
            if (seen.emplace(pack(l), d + 1).second) queue.push(l);
            std::swap(l.cells[b], l.cells[q]);
        }
    }
    return seen;
}

TEST(EightPuzzleTable, AgreesWithABreadthFirstSweepOnEveryLayout) {
    const auto oracle = EightDistances();
    // Half of the 9! = 362880 arrangements can be reached from the goal. A smaller count would
    // mean that the oracle itself missed boards.
    ASSERT_EQ(oracle.size(), 181440u);
    for (const auto& [packed, distance] : oracle) {
        TileLayout l(3);
        for (int i = 8; i >= 0; --i) l.cells[8 - i] = static_cast<int>((packed >> (4 * i)) & 0xF);
        ASSERT_EQ(eight::Distance(l), distance) << l.ToText();
        // The bound of the whole board never passes the true distance.
        ASSERT_LE(TileLowerBound(l), distance) << l.ToText();
    }
    EXPECT_EQ(eight::Distance(TileLayout::FromRows({{1, 2, 3}, {4, 5, 6}, {8, 7, 0}})), -1);
}

TEST(EightPuzzleTable, HintsAreShortestAndReplayToTheGoal) {
    std::mt19937 random(5);
    for (int i = 0; i < 300; ++i) {
        const TileLayout start = TileGrid::RandomArr(3, random);
        const TileSolution s = SolveTiles(start);
        ASSERT_TRUE(s.solved);
        EXPECT_TRUE(s.optimal);
        EXPECT_EQ(static_cast<int>(s.steps.size()), eight::Distance(start));
        ExpectSolves(start, s.steps);
    }
}

// A plain IDA* on the Manhattan distance: slow, but plainly right.
struct PlainIda {
    TileLayout board;
    int blank = 0, bound = 0, next = 0;
    // Sums the rows and columns between each tile and its home, cell t - 1: tile 5 in cell 0 is
    // one row away. The gap is left out, since a move shifts one tile by one cell and the sum must
    // not pass the true distance.
    int Manhattan() const {
        int sum = 0;
        for (int i = 0; i < 16; ++i)
            if (const int t = board.cells[i]) sum += std::abs(i / 4 - (t - 1) / 4) + std::abs(i % 4 - (t - 1) % 4);
        return sum;
    }
    // Cuts a branch when the moves made plus the distance pass bound, and keeps the smallest such
    // sum in next for the following round. The argument previous is the cell the gap came from, so
    // a step is not undone at once. Success leaves the board at the goal; failure takes the swaps
    // back.
    bool Dfs(int g, int previous) {
        const int h = Manhattan();
        if (g + h > bound) {
            next = std::min(next, g + h);
            return false;
        }
        if (h == 0) return true;
        for (int q : {blank - 4, blank + 4, blank - 1, blank + 1}) {
            if (q < 0 || q >= 16 || q == previous || ((q == blank - 1 || q == blank + 1) && q / 4 != blank / 4))
                continue;
            const int from = blank;
            std::swap(board.cells[blank], board.cells[q]);
            blank = q;
            if (Dfs(g + 1, from)) return true;
            blank = from;
            std::swap(board.cells[blank], board.cells[q]);
        }
        return false;
    }
    // Raises the bound to the smallest sum that was cut, so the first bound that succeeds is the
    // shortest length. The start must be solvable, as the loop has no other exit, and the object
    // new: the scan for the gap starts at blank, which a finished search leaves at 15.
    int Solve(const TileLayout& start) {
        board = start;
        while (board.cells[blank] != 0) ++blank;
        bound = Manhattan();
        while (true) {
            next = 1 << 20;
            if (Dfs(0, -1)) return bound;
            bound = next;
        }
    }
};

TEST(FifteenSearch, ShortestOnEasyLayoutsAsAPlainSearchFindsThem) {
    fifteen::EnsureShared();
    std::mt19937 random(11);
    for (int i = 0; i < 200; ++i) {
        const TileLayout start = Walk(4, 14 + i % 16, random);
        const TileSolution s = SolveTiles(start);
        ASSERT_TRUE(s.solved) << start.ToText();
        EXPECT_TRUE(s.optimal);
        EXPECT_EQ(static_cast<int>(s.steps.size()), PlainIda{}.Solve(start)) << start.ToText();
        ExpectSolves(start, s.steps);
    }
}

TEST(FifteenSearch, RandomDealsSolveTheSameInTinySlices) {
    fifteen::EnsureShared();
    std::mt19937 random(3);
    for (int i = 0; i < 3; ++i) {
        const TileLayout start = Walk(4, 40, random);
        FifteenSearch sliced(start);
        SearchProgress p = SearchProgress::Running;
        while (p == SearchProgress::Running) p = sliced.Step(7);
        ASSERT_EQ(p, SearchProgress::Solved);
        // The steps must match one by one, not just in number: pausing after slices of 7 and going
        // on must not change the order of the search.
        EXPECT_EQ(sliced.steps(), SolveTiles(start).steps);
        ExpectSolves(start, sliced.steps());
    }
}

// The web page's smaller tables: the same shortest lengths as the run's
// 6-6-3 ones, on easy walks and on random deals of full depth.
TEST(FifteenSearch, FiveFiveFiveTablesFindTheSameShortestLengths) {
    const auto wide = fifteen::EnsureShared();
    // Without this the comparison below could run one table set against itself.
    ASSERT_EQ(wide->set, fifteen::TableSet::SixSixThree);
    fifteen::PatternTableBuilder builder(fifteen::TableSet::FiveFiveFive);
    while (!builder.Step(1 << 20)) {
    }
    const std::shared_ptr<const fifteen::PatternTables> small = builder.Take();
    EXPECT_LE(small->Bytes(), 5u << 20);
    std::mt19937 random(5);
    TileRandom deals(7);
    for (int i = 0; i < 24; ++i) {
        // Walks of 20 + 2 * i moves, up to 50 for i = 15, then eight random deals.
        const TileLayout start = i < 16 ? Walk(4, 20 + 2 * i, random) : TileGrid::RandomArr(4, deals);
        // The small tables are passed in, while SolveTiles below uses the shared ones, so each
        // board is solved with both sets.
        FifteenSearch search(start, FifteenSearch::kNoBudget, small);
        SearchProgress p = SearchProgress::Running;
        while (p == SearchProgress::Running) p = search.Step(1 << 16);
        ASSERT_EQ(p, SearchProgress::Solved) << start.ToText();
        EXPECT_EQ(search.steps().size(), SolveTiles(start).steps.size()) << start.ToText();
        ExpectSolves(start, search.steps());
    }
}

TEST(FifteenSearch, ABudgetEndsTheSearchUnsolved) {
    fifteen::EnsureShared();
    const TileLayout korf1 = TileLayout::FromRows({{13, 6, 8, 12}, {15, 14, 0, 10}, {11, 7, 4, 5}, {9, 1, 3, 2}});
    ASSERT_TRUE(IsSolvableLayout(korf1));
    // The slice of 1000 asked for below is larger than the whole budget of 100, so the budget has
    // to stop the search in the middle of a slice.
    FifteenSearch search(korf1, 100);
    SearchProgress p = SearchProgress::Running;
    while (p == SearchProgress::Running) p = search.Step(1000);
    EXPECT_EQ(p, SearchProgress::Failed);
    EXPECT_LE(search.nodes(), 100);
}

TEST(TileReduceSearch, EverySizeAndBothKindsReachTheGoal) {
    std::mt19937 random(21);
    for (int n = 4; n <= 10; ++n) {
        for (TileSolverKind kind : {TileSolverKind::Hint, TileSolverKind::Greedy}) {
            for (int i = 0; i < 2; ++i) {
                const TileLayout start = TileGrid::RandomArr(n, random);
                const TileSolution s = SolveTiles(start, kind);
                ASSERT_TRUE(s.solved) << n << " " << start.ToText();
                // These answers need not be the shortest, so they are held by the lower bound and
                // the replay: a length under the bound would be impossible.
                EXPECT_GE(static_cast<int>(s.steps.size()), TileLowerBound(start));
                ExpectSolves(start, s.steps);
            }
        }
    }
}

// A pool far too small for a phase: it gets there a stretch at a time,
// whatever share of each stretch it keeps.
TEST(TileReduceSearch, ATinyPoolStillReachesTheGoal) {
    std::mt19937 random(13);
    // One deal serves all three shares, so a difference between them comes from keepPercent.
    const TileLayout start = TileGrid::RandomArr(7, random);
    for (int keep : {100, 50, 1}) {
        TileReduceSearch::Options options = TileReduceSearch::Hint(7);
        options.phaseNodes = 1024;
        options.keepPercent = keep;
        TileReduceSearch search(start, options);
        SearchProgress p = SearchProgress::Running;
        while (p == SearchProgress::Running) p = search.Step(1 << 12);
        ASSERT_EQ(p, SearchProgress::Solved) << keep;
        ExpectSolves(start, search.steps());
    }
}

// A pool of a few boards cannot bring a line's last two tiles home (that
// needs moves away from the goal): the phase goes home by rule instead.
TEST(TileReduceSearch, APoolOfAFewBoardsStillSolvesEverySize) {
    std::mt19937 random(5);
    for (int64_t pool : {16, 64}) {
        for (int n = 5; n <= 10; ++n) {
            for (int i = 0; i < 3; ++i) {
                const TileLayout start = TileGrid::RandomArr(n, random);
                TileReduceSearch::Options options = TileReduceSearch::Hint(n);
                options.phaseNodes = pool;
                TileReduceSearch search(start, options);
                SearchProgress p = SearchProgress::Running;
                while (p == SearchProgress::Running) p = search.Step(1 << 10);
                ASSERT_EQ(p, SearchProgress::Solved) << pool << " " << start.ToText();
                ExpectSolves(start, search.steps());
            }
        }
    }
}

// Down to 3 x 3 without the 4 x 4 finish, or when the finish runs past its
// budget after the lines were brought home; with rows and columns taking
// turns or with both lines tried at each step.
TEST(TileReduceSearch, WithoutThe4x4FinishItShrinksTo3x3) {
    fifteen::EnsureShared();
    std::mt19937 random(8);
    struct Case {
        bool finishWith4x4;
        int64_t trialNodes;
    };
    for (const Case c : {Case{false, 0}, Case{false, 1 << 12}, Case{true, 1 << 12}}) {
        TileReduceSearch::Options options;
        options.finishWith4x4 = c.finishWith4x4;
        // One node is too little for the finish, so the third case starts the 4 x 4 search, loses
        // it and must go on shrinking.
        options.finishNodes = 1;
        options.trialNodes = c.trialNodes;
        const TileLayout start = TileGrid::RandomArr(6, random);
        TileReduceSearch search(start, options);
        SearchProgress p = SearchProgress::Running;
        while (p == SearchProgress::Running) p = search.Step(3);
        ASSERT_EQ(p, SearchProgress::Solved) << c.finishWith4x4 << " " << c.trialNodes;
        ExpectSolves(start, search.steps());
    }
}

TEST(TileSearch, RefusesWhatCannotBeSolved) {
    struct Row {
        const char* label;
        TileLayout layout;
    };
    TileLayout swapped = Goal(4);
    // Cells 13 and 14 hold tiles 14 and 15: one swap in an otherwise solved board flips the
    // parity, and no moves bring it back.
    std::swap(swapped.cells[13], swapped.cells[14]);
    TileLayout repeated = Goal(3);
    repeated.cells[0] = 2;
    const Row rows[] = {{"two tiles swapped", swapped},
                        {"a repeated number", repeated},
                        {"too small", Goal(2)},
                        {"too large", Goal(11)}};
    // The last two boards are already in goal order, so it is their size that gets them refused.
    for (const Row& r : rows) {
        EXPECT_EQ(MakeTileSearch(r.layout), nullptr) << r.label;
        EXPECT_FALSE(SolveTiles(r.layout).solved) << r.label;
    }
    // A finished board is solved with no steps, which keeps it apart from a refusal, where solved
    // is false.
    const TileSolution home = SolveTiles(Goal(5));
    EXPECT_TRUE(home.solved);
    EXPECT_TRUE(home.steps.empty());
}

TEST(TileSearch, SolvabilityAgreesWithTheDealersParityTest) {
    std::mt19937 random(4);
    for (int n = 3; n <= 6; ++n)
        for (int i = 0; i < 100; ++i) {
            TileLayout l(n);
            for (int k = 0; k < n * n; ++k) l.cells[k] = k;
            // A shuffle of all the cells gives solvable and unsolvable boards alike. Even and odd
            // widths are both needed: on even ones the gap's row counts as well as the inversions.
            std::shuffle(l.cells.begin(), l.cells.end(), random);
            EXPECT_EQ(IsSolvableLayout(l), detect::detect_puzzle(l, n, l.ZeroRow())) << l.ToText();
        }
}

TEST(TileSearch, StepsOffTheGapAreRefusedOnReplay) {
    TileLayout l = TileLayout::FromRows({{1, 2, 3}, {4, 5, 6}, {7, 0, 8}});
    EXPECT_FALSE(ApplyTileSteps(l, {1}));
    // 0 is the gap, not a tile that could move into it. Both refusals must leave the board alone,
    // since the next step starts from it.
    EXPECT_FALSE(ApplyTileSteps(l, {0}));
    EXPECT_TRUE(ApplyTileSteps(l, {8}));
    EXPECT_TRUE(IsGoalLayout(l));
}

TEST(TileLowerBound, CountsDistancesAndLineConflictsButNotTheGap) {
    struct Row {
        const char* label;
        TileLayout layout;
        int bound;
    };
    // The second board needs 2 moves, 3 and 6 up by one each; counting the gap's own 2 would give
    // 4, past the true distance. Swapped 2 and 1 cost 1 + 1, and 2 more because one has to step
    // out of the row. For 3 2 1 it is 2 + 2, plus 2 for each of two tiles that must leave: 8.
    const Row rows[] = {
        {"goal", Goal(3), 0},
        {"gap beside its home row", TileLayout::FromRows({{1, 2, 0}, {4, 5, 3}, {7, 8, 6}}), 2},
        {"two swapped in a row", TileLayout::FromRows({{2, 1, 3}, {4, 5, 6}, {7, 8, 0}}), 4},
        {"a row reversed: two must leave it", TileLayout::FromRows({{3, 2, 1}, {4, 5, 6}, {7, 8, 0}}), 8},
    };
    for (const Row& r : rows) EXPECT_EQ(TileLowerBound(r.layout), r.bound) << r.label;
}

// On its own thread, and a slice per frame where there are no threads.
class TileSolveWorkerModes : public ::testing::TestWithParam<TileSolveWorker::Mode> {};
INSTANTIATE_TEST_SUITE_P(Modes, TileSolveWorkerModes,
                         ::testing::Values(TileSolveWorker::Mode::Thread, TileSolveWorker::Mode::Frames));

TEST_P(TileSolveWorkerModes, AnswersAndCanBeCancelled) {
    std::mt19937 random(9);
    const TileLayout start = TileGrid::RandomArr(6, random);
    TileSolveWorker worker(GetParam());
    worker.Start(start);
    worker.Cancel();  // at once: nothing is left running, no answer comes
    EXPECT_FALSE(worker.running());
    EXPECT_FALSE(worker.Poll());
    worker.Start(TileGrid::RandomArr(5, random));
    // The replay below is done on this 6 x 6 board, so steps meant for the dropped 5 x 5 one would
    // not pass.
    worker.Start(start);  // a new board replaces the old search
    // Poll gives an empty optional until the answer is there. In Frames mode it is the poll that
    // runs the next slice, so the loop also drives the search.
    std::optional<TileSolution> answer;
    while (!(answer = worker.Poll())) std::this_thread::yield();
    ASSERT_TRUE(answer->solved);
    ExpectSolves(start, answer->steps);
    EXPECT_FALSE(worker.running());
    // A board with no way home answers at once, unsolved.
    TileLayout swapped = Goal(3);
    std::swap(swapped.cells[0], swapped.cells[1]);
    // The refusal has to arrive as an answer with solved false; an optional that stayed empty
    // would keep the loop waiting for ever.
    worker.Start(swapped);
    while (!(answer = worker.Poll())) std::this_thread::yield();
    EXPECT_FALSE(answer->solved);
}

TEST(TileSolveWorker, FramesRunTheSearchASliceAtATime) {
    fifteen::EnsureShared();
    const TileLayout korf1 = TileLayout::FromRows({{13, 6, 8, 12}, {15, 14, 0, 10}, {11, 7, 4, 5}, {9, 1, 3, 2}});
    TileSolveWorker worker(TileSolveWorker::Mode::Frames, std::chrono::microseconds(200));
    worker.Start(korf1);
    int frames = 0;
    std::optional<TileSolution> answer;
    while (!(answer = worker.Poll())) ++frames;
    // A poll that ran the search to its end would leave frames at 0.
    EXPECT_GT(frames, 10);
    ASSERT_TRUE(answer->solved);
    ExpectSolves(korf1, answer->steps);
    EXPECT_FALSE(worker.running());
}

class PatternCache : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("tile-cache-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(folder);
        file = folder / "tiles.cache";
    }
    // GoogleTest runs this after a failed ASSERT too, so the folder goes either way.
    void TearDown() override { std::filesystem::remove_all(folder); }
    void Poke(std::streamoff at, char byte) {
        // Opening with in and out together does not empty the file, so one byte is overwritten in
        // place. The stream closes when the function ends, before the file is read again.
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(at);
        f.put(byte);
    }
    std::filesystem::path folder, file;
};

TEST_F(PatternCache, ReadsBackWhatWasWrittenAndRefusesDamage) {
    const auto tables = fifteen::EnsureShared();
    EXPECT_LE(tables->Bytes(), 64u << 20);
    std::string why;
    ASSERT_TRUE(fifteen::WriteCache(*tables, file, why)) << why;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(entry.path(), file) << "a temporary file is left";
    auto read = fifteen::ReadCache(file, tables->set, why);
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(read->table, tables->table);

    const auto size = std::filesystem::file_size(file);
    // Adding 1 makes the last table entry differ from what was written and leaves the header and
    // the length alone, so it is the checksum that has to notice.
    Poke(static_cast<std::streamoff>(size - 1), static_cast<char>(tables->table[2].back() + 1));
    EXPECT_FALSE(fifteen::ReadCache(file, tables->set, why));
    EXPECT_EQ(why, "the checksum does not match");

    // The last byte is still wrong here, yet the reason given is the header: it is checked before
    // the checksum.
    Poke(0, 'X');
    EXPECT_FALSE(fifteen::ReadCache(file, tables->set, why));
    EXPECT_EQ(why, "the header is not this game's pattern tables");

    // Starts from a sound file again, so that the 10 missing bytes are the only damage; they must
    // be reported as a short file, not as a bad checksum.
    ASSERT_TRUE(fifteen::WriteCache(*tables, file, why));
    std::filesystem::resize_file(file, size - 10);
    EXPECT_FALSE(fifteen::ReadCache(file, tables->set, why));
    EXPECT_EQ(why, "the file is cut short");

    EXPECT_FALSE(fifteen::ReadCache(folder / "missing", tables->set, why));

    // A sound file of the other set of groups is foreign to this run.
    ASSERT_TRUE(fifteen::WriteCache(*tables, file, why));
    EXPECT_FALSE(fifteen::ReadCache(file, fifteen::TableSet::FiveFiveFive, why));
    EXPECT_EQ(why, "the header is not this game's pattern tables");
}

TEST_F(PatternCache, OnlyTheOtherSetsCacheIsRemoved) {
    // The temporary streams close at the end of the statement, so the files are complete before
    // the call. One byte is no valid cache, so the file to remove has to be picked by name.
    for (const char* name : {"tile-tables.bin", "tile-tables-555.bin", "prefs.db"}) std::ofstream(folder / name) << "x";
    EXPECT_EQ(fifteen::RemoveOtherCaches(folder, fifteen::TableSet::FiveFiveFive),
              std::vector<std::string>{"tile-tables.bin"});
    EXPECT_FALSE(std::filesystem::exists(folder / "tile-tables.bin"));
    EXPECT_TRUE(std::filesystem::exists(folder / "tile-tables-555.bin"));
    EXPECT_TRUE(std::filesystem::exists(folder / "prefs.db"));
    EXPECT_TRUE(fifteen::RemoveOtherCaches(folder, fifteen::TableSet::FiveFiveFive).empty());  // nothing left to remove
}

}  // namespace

namespace {

// The web page's run: 5-5-5 tables, built in warm-up slices between frames,
// kept in the data folder and used by the hint's search.
TEST_F(PatternCache, TheRunsFiveFiveFiveTablesWarmUpInSlicesAndAreKept) {
    // The table set and the cache path are shared by the whole process, so the path is kept here
    // and both are put back at the end; other tests expect the 6-6-3 set.
    const std::filesystem::path before = fifteen::CacheFile();
    fifteen::SetTableSet(fifteen::TableSet::FiveFiveFive);
    fifteen::SetCacheFile(file);
    // Changing the set must drop tables that earlier tests may have loaded.
    EXPECT_FALSE(fifteen::Shared());
    // Starts at 1 for the last call, which returns true and so does not reach the increment.
    int slices = 1;
    while (!fifteen::WarmUpShared(std::chrono::microseconds(500))) ++slices;
    EXPECT_GT(slices, 4);
    const auto tables = fifteen::Shared();
    ASSERT_TRUE(tables);
    EXPECT_EQ(tables->set, fifteen::TableSet::FiveFiveFive);
    std::string why;
    // Nothing in this test calls WriteCache, so the warm-up itself must have written the file.
    EXPECT_TRUE(fifteen::ReadCache(file, fifteen::TableSet::FiveFiveFive, why)) << why;

    const TileLayout korf1 = TileLayout::FromRows({{13, 6, 8, 12}, {15, 14, 0, 10}, {11, 7, 4, 5}, {9, 1, 3, 2}});
    const TileSolution s = SolveTiles(korf1);
    ASSERT_TRUE(s.solved);
    // The shortest length for this board is 57, so the smaller tables may cost time but not moves.
    EXPECT_EQ(s.steps.size(), 57u);
    ExpectSolves(korf1, s.steps);

    fifteen::SetTableSet(fifteen::TableSet::SixSixThree);
    fifteen::SetCacheFile(before);
}

}  // namespace
