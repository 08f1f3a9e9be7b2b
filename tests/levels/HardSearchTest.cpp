// The long search for hard UNBLOCK stages: its moves between block sets and
// the findings file it writes.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <unistd.h>

#include "tools/levels/BoardText.h"
#include "tools/levels/HardSearch.h"
#include "tools/levels/UnblockMode.h"

using namespace levels;

namespace {

// Packs orientation, length and line into one number but leaves out the position along the line,
// so a block that has only slid counts as unchanged. The column 5 car below becomes 1 * 100 + 2 *
// 10 + 5 = 125, the row 0 truck 30.
std::vector<int> Codes(const UnblockBoard& b) {
    std::vector<int> c;
    for (const UnblockPiece& p : b.pieces) c.push_back(p.vertical * 100 + p.length * 10 + p.line);
    std::sort(c.begin(), c.end());
    return c;
}

// How many blocks or walls `a` has that `b` lacks (counting repeats).
template <class T>
size_t Missing(std::vector<T> a, std::vector<T> b) {
    // set_difference needs both ranges sorted; the parameters are copies, so the caller's order
    // survives. Repeats count: {30, 30} against {30} leaves one.
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    std::vector<T> d;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(d));
    return d.size();
}

// A file that cannot be opened reads as an empty string, not as an error.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(HardSearch, NeighbourSetsAreOneChangeAway) {
    // Escape block, a vertical car in column 5, a horizontal truck in row 0, one wall.
    const UnblockBoard board{{{false, 2, 2, 2}, {true, 2, 5, 1}, {false, 3, 0, 1}}, {5}};
    const auto near = NeighbourSets(board, 2);
    ASSERT_FALSE(near.empty());
    bool removed = false, exchanged = false, added = false, wallAdded = false, wallMoved = false, wallGone = false;
    for (const UnblockBoard& n : near) {
        SCOPED_TRACE(n.SetKey());
        EXPECT_NE(n.SetKey(), board.SetKey());
        ASSERT_FALSE(n.pieces.empty());
        EXPECT_EQ(n.pieces[0], board.pieces[0]) << "the escape block stays";
        EXPECT_LE(n.walls.size(), 2u);
        // A horizontal block can never leave its row, so a second one in the exit row could not be
        // cleared out of the way.
        for (const UnblockPiece& p : n.pieces)
            if (&p != &n.pieces[0]) EXPECT_FALSE(!p.vertical && p.line == kUnblockExitRow) << "walls the exit row";
        for (int w : n.walls) EXPECT_NE(w / kUnblockSize, kUnblockExitRow);
        const size_t gone = Missing(Codes(board), Codes(n)), come = Missing(Codes(n), Codes(board));
        const size_t wallsGone = Missing(board.walls, n.walls), wallsCome = Missing(n.walls, board.walls);
        // Either the blocks differ by at most one out and one in while the walls match, or the
        // reverse. Swapping the car 125 for a truck 135 gives gone 1 and come 1, which is still
        // one change.
        EXPECT_TRUE((gone + come >= 1 && gone <= 1 && come <= 1 && wallsGone + wallsCome == 0) ||
                    (gone + come == 0 && wallsGone <= 1 && wallsCome <= 1 && wallsGone + wallsCome >= 1))
            << "more than one change";
        removed |= gone == 1 && come == 0;
        exchanged |= gone == 1 && come == 1;
        added |= gone == 0 && come == 1;
        wallAdded |= wallsCome == 1 && wallsGone == 0;
        wallMoved |= wallsCome == 1 && wallsGone == 1;
        wallGone |= wallsGone == 1 && wallsCome == 0;
    }
    // The flags gather over all neighbours, so each of the six kinds of move must turn up at least
    // once.
    EXPECT_TRUE(removed && exchanged && added && wallAdded && wallMoved && wallGone);
    // A set with two walls gains no third; a full line takes no further block.
    UnblockBoard twoWalls = board;
    twoWalls.walls.push_back(30);
    for (const UnblockBoard& n : NeighbourSets(twoWalls, 2)) EXPECT_LE(n.walls.size(), 2u);
    UnblockBoard fullRow{{{false, 2, 2, 0}, {false, 3, 0, 0}, {false, 3, 0, 3}}, {}};
    for (const UnblockBoard& n : NeighbourSets(fullRow, 2)) {
        int inRow0 = 0;
        // The two trucks already fill row 0, 3 + 3 = 6 cells. Only horizontal blocks and walls are
        // summed, the things that take up the row for good.
        for (const UnblockPiece& p : n.pieces) inRow0 += !p.vertical && p.line == 0 ? p.length : 0;
        for (int w : n.walls) inRow0 += w < kUnblockSize;
        EXPECT_LE(inRow0, kUnblockSize) << n.SetKey();
    }
}

// Every finding is a position of the length written beside it and the
// hardest of its cluster, and the file does not depend on the thread count.
TEST(HardSearch, FindingsAreHardestPositionsWhateverTheThreadCount) {
    const auto dir = std::filesystem::temp_directory_path() / ("hard-search-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        // The inner scope closes the stream, so the seed is on disk before the search reads it.
        std::ofstream seeds(dir / "seeds.txt");
        seeds << "6 .EEE.#.....C..AA.C...D.....DBB......\n";
    }
    HardSearchOptions o;
    o.rounds = 2;
    o.perRound = 2;
    o.keepFloor = 7;
    o.growFloor = 6;
    o.wideFloor = 9;
    o.perLength = 5;
    o.seeds = {(dir / "seeds.txt").string()};
    o.threads = 1;
    o.out = (dir / "one.txt").string();
    ASSERT_TRUE(RunHardSearch(o));
    // Only the thread count and the output path change between the runs, so any difference in the
    // files comes from threading.
    o.threads = 3;
    o.out = (dir / "three.txt").string();
    ASSERT_TRUE(RunHardSearch(o));
    const std::string one = ReadAll(dir / "one.txt");
    EXPECT_EQ(one, ReadAll(dir / "three.txt"));

    UnblockMode mode;
    std::istringstream lines(one);
    int length = 0;
    std::string text;
    std::map<int, int> perLength;
    size_t count = 0;
    while (lines >> length >> text) {
        SCOPED_TRACE(text);
        auto board = UnblockFromText(text);
        ASSERT_TRUE(board);
        EXPECT_GE(length, o.keepFloor);
        // Solve measures this very position, Hardest the worst one its blocks can reach; both must
        // equal the written length.
        EXPECT_EQ(mode.Solve(*board), length);
        EXPECT_EQ(mode.Hardest(*board).length, length);
        // The cap holds only below wideFloor: at most five findings each of lengths 7 and 8, while
        // those of 9 and more go uncounted.
        if (length < o.wideFloor) EXPECT_LE(++perLength[length], static_cast<int>(o.perLength));
        ++count;
    }
    // This also keeps the comparison above from passing on two empty files.
    EXPECT_GT(count, 1u) << "the search found nothing beyond its seed";

    // A seed file that cannot be found must make the run report failure.
    o.seeds = {(dir / "missing.txt").string()};
    EXPECT_FALSE(RunHardSearch(o));
    std::filesystem::remove_all(dir);
}
