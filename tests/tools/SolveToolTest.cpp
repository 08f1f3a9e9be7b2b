// blockaway-solve run as a program: its JSON lines, its exit status and its
// refusals of bad input.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/tools/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

using ToolRun = programrun::ProgramRun;

// The arguments go to the shell unquoted, so a caller has to put single quotes around a map or a
// tile list; a bare | would start a pipeline.
ToolRun Solve(const std::string& args) {
    return programrun::Run(std::string(BLOCKAWAY_SOLVE_BIN) + " " + args);
}

// The unnamed stream is destroyed at the end of its statement, which flushes and closes the file
// before the path is handed out. The caller removes the file.
std::string WriteFile(const std::string& name, const std::string& text) {
    const fs::path p = fs::temp_directory_path() / (std::to_string(::getpid()) + "-" + name);
    std::ofstream(p) << text;
    return p.string();
}

// Builds one block record from a ready-made, comma-separated list of cell objects. The length is
// written as 0 for every block, so the cells alone carry its extent.
std::string Record(int prefab, int dir, const std::string& cells) {
    return R"({"_index":-1,"prefabIndex":)" + std::to_string(prefab) + R"(,"length":0,"dir":)" +
           std::to_string(dir) + R"(,"occupa":[)" + cells + "]}";
}

// Stage 1: the documented example (two moves). Stage 2: a horizontal block
// ahead of the escape block in its row (no solution). Stage 3: an escape
// block that is not a row of two (breaks the stage rules).
const std::string kStage1 = R"({"bestStep":2,"sliders":[)" + Record(0, 0, R"({"x":2,"y":0},{"x":2,"y":1})") +
                            "," + Record(7, 1, R"({"x":0,"y":2},{"x":1,"y":2},{"x":2,"y":2})") + "," +
                            Record(1, 0, R"({"x":5,"y":0},{"x":5,"y":1})") + R"(],"obstacles":[)" +
                            Record(10, 0, R"({"x":0,"y":5})") + "]}";
// x is the row and y the column: the escape block covers columns 0 and 1 of row 2, the other block
// columns 3 and 4. Both slide only along that row, so neither can get past the other.
const std::string kStage2 = R"({"bestStep":3,"sliders":[)" + Record(0, 0, R"({"x":2,"y":0},{"x":2,"y":1})") +
                            "," + Record(1, 0, R"({"x":2,"y":3},{"x":2,"y":4})") + R"(],"obstacles":[]})";
// Cells (2,0) and (3,1) touch only at a corner, so they form neither a row nor a column.
const std::string kStage3 =
    R"({"bestStep":1,"sliders":[)" + Record(0, 0, R"({"x":2,"y":0},{"x":3,"y":1})") + R"(],"obstacles":[]})";

}  // namespace

TEST(SolveTool, OneLinePerStageAndTheWorstOutcomeAsStatus) {
    const std::string file =
        WriteFile("three.json", R"({"Items":[)" + kStage1 + "," + kStage2 + "," + kStage3 + "]}");
    ToolRun all = Solve("--mode 1 " + file);
    // The three stages alone would give 0 (solved), 3 (no solution) and 2 (refused). The expected
    // 2 shows that a refusal outranks an unsolved stage, so the worst outcome is not simply the
    // largest number.
    EXPECT_EQ(all.status, 2);
    // rfind with position 0 asks whether the output starts with this text, which stops at "ms"
    // because the time varies. A step is block index, row and column of the block's new top left
    // cell: [1,3,2] drops block 1 from rows 0-2 to rows 3-5 of column 2, then [0,2,4] slides the
    // escape block to columns 4 and 5 of row 2.
    EXPECT_EQ(
        all.out.rfind(R"({"mode":1,"stage":1,"solved":true,"moves":2,"steps":[[1,3,2],[0,2,4]],"ms":)", 0),
        0u)
        << all.out;
    EXPECT_NE(all.out.find(R"({"mode":1,"stage":2,"solved":false,"moves":0,"steps":[],"ms":)"),
              std::string::npos);
    // A refused stage gets no JSON line at all; it is named only on stderr.
    EXPECT_EQ(all.out.find(R"("stage":3)"), std::string::npos);
    EXPECT_NE(all.err.find("stage 3 breaks the stage rules"), std::string::npos) << all.err;

    // With --stage the status speaks for the chosen stage alone, so the broken stage 3 in the same
    // file no longer forces a 2.
    EXPECT_EQ(Solve("--mode 1 " + file + " --stage 1").status, 0);
    EXPECT_EQ(Solve("--mode 1 " + file + " --stage 2").status, 3);
    // The state solver finds the same two moves, but its line names the solver and goes from the
    // move count straight to the time, without steps.
    ToolRun state = Solve("--mode 1 " + file + " --stage 1 --solver state");
    EXPECT_EQ(state.status, 0);
    EXPECT_EQ(state.out.rfind(R"({"mode":1,"stage":1,"solver":"state","solved":true,"moves":2,"ms":)", 0), 0u)
        << state.out;
    fs::remove(file);
}

// A file may hold one bare level instead of an Items list. The same stage has to give the same two
// steps either way.
TEST(SolveTool, ReadsASingleLevelObject) {
    const std::string file = WriteFile("one.json", kStage1);
    ToolRun run = Solve("--mode 1 " + file);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(R"("steps":[[1,3,2],[0,2,4]])"), std::string::npos) << run.out;
    fs::remove(file);
}

// The 2 x 2 escape block starts in rows 0 and 1, columns 1 and 2, with a two-wide block right
// under it. The expected text ends before the move count, so the test asks for a solution, not for
// its length.
TEST(SolveTool, EscapeStageThroughTheBoard) {
    const std::string level = R"({"bestStep":1,"sliders":[)" +
                              Record(0, 2, R"({"x":0,"y":1},{"x":0,"y":2},{"x":1,"y":1},{"x":1,"y":2})") +
                              "," + Record(3, 0, R"({"x":2,"y":1},{"x":2,"y":2})") + "," +
                              Record(1, 2, R"({"x":3,"y":0})") + "," + Record(1, 2, R"({"x":3,"y":3})") +
                              R"(],"obstacles":[)" + Record(10, 2, R"({"x":0,"y":0})") + "]}";
    const std::string file = WriteFile("escape.json", R"({"Items":[)" + level + "]}");
    ToolRun run = Solve("--mode 2 " + file);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.rfind(R"({"mode":2,"stage":1,"solved":true,"moves":)", 0), 0u) << run.out;
    fs::remove(file);
}

TEST(SolveTool, MapsOfWellKnownPositionsSolveOptimally) {
    struct Case {
        const char* label;
        std::string args, expect;
    };
    // The comma after each move count belongs to the check: without it 60 would also match 600.
    // The first two cases give one board to both solvers, which have to agree on the count. The
    // single quotes keep the shell from reading the bars as pipes.
    const Case cases[] = {
        {"60-slide unblock", "--mode 1 --map 'BCC1||B||DEEFAAD||F|GHHIJJG||IKKLLLI-L-ACEHJKL-BDFGI'",
         R"("solved":true,"moves":60,)"},
        {"60-slide unblock, state solver",
         "--mode 1 --solver state --map 'BCC1||B||DEEFAAD||F|GHHIJJG||IKKLLLI-L-ACEHJKL-BDFGI'",
         R"("solver":"state","solved":true,"moves":60,)"},
        {"classic escape", "--mode 2 --map 'BAACBAACDFFEDGHEI||J-J-BCDE-F-GHIJ'",
         R"("solved":true,"moves":116,)"},
    };
    for (const Case& c : cases) {
        ToolRun run = Solve(c.args);
        EXPECT_EQ(run.status, 0) << c.label << ": " << run.err;
        EXPECT_NE(run.out.find(c.expect), std::string::npos) << c.label << ": " << run.out;
    }
    // The cells are listed row by row, six to a row, so A covers columns 0 and 1 of row 2 and B
    // the single cell at column 3. B can slide along the row but stays ahead of A, so the board
    // has no solution, and status 3 reports that just as it does for a file.
    ToolRun blocked = Solve("--mode 1 --map '||||||||||||AA|B||||||||||||||||||||-B-AB-'");
    EXPECT_EQ(blocked.status, 3);
    EXPECT_NE(blocked.out.find(R"("solved":false)"), std::string::npos);
}

TEST(SolveTool, BadInputIsRefusedWithAReason) {
    const std::string notJson = WriteFile("bad.json", "{not json");
    // This file holds a solvable stage, so a refusal in a case that uses it comes from the options
    // and not from the file.
    const std::string one = WriteFile("stage.json", R"({"Items":[)" + kStage1 + "]}");
    const std::string none = WriteFile("none.json", R"({"Items":[]})");
    struct Case {
        const char* label;
        std::string args, reason;
    };
    // Each case breaks one rule. Four numbers do form a 2 x 2 square, yet they are refused with
    // the same words as eight, so that size counts as too small. In the last map A has its four
    // cells, but the field after the cells names B, which has none.
    const Case cases[] = {
        {"no mode", one, "--mode must be 1, 2 or 3"},
        {"mode 4", "--mode 4 " + one, "--mode takes a whole number from 1 to 3, not 4"},
        {"mode 3 with a file", "--mode 3 " + one, "--mode 3 takes --tiles"},
        {"tiles without mode 3", "--mode 1 --tiles '1 2 3 4 5 6 7 0 8'", "--tiles goes with --mode 3"},
        {"astar in mode 1", "--mode 1 --solver astar " + one, "mode 3 only"},
        {"tiles: not a number", "--mode 3 --tiles '1 2 3 4 five 6 7 8 0'", "\"five\" is not a number"},
        {"tiles: no square", "--mode 3 --tiles '1 2 3 4 5 6 7 0'", "8 numbers make no square board"},
        {"tiles: too small", "--mode 3 --tiles '1 2 3 0'", "4 numbers make no square board"},
        {"tiles: repeated", "--mode 3 --tiles '1 2 3 4 5 6 7 7 0'", "the number 7 appears more than once"},
        {"tiles: off the board", "--mode 3 --tiles '1 2 3 4 5 6 7 9 0'", "the number 9 is not on a 3 x 3 board"},
        {"unknown flag", "--mode 1 --fast " + one, "unknown option --fast"},
        {"no input", "--mode 1", "give either FILE or --map"},
        {"missing file", "--mode 1 /nonexistent/levels.json", "cannot read"},
        {"not a level file", "--mode 1 " + notJson, "is not a level file"},
        {"stage beyond the file", "--mode 1 " + one + " --stage 9", "no stage 9"},
        {"stage 0", "--mode 1 " + one + " --stage 0", "--stage takes a whole number from 1 to 2147483647, not 0"},
        {"a file with no stages", "--mode 1 " + none, "holds no stages"},
        {"stage not a number", "--mode 1 " + one + " --stage two", "--stage takes a whole number from 1 to 2147483647, not two"},
        {"state solver in mode 2", "--mode 2 --solver state " + one, "mode 1 only"},
        {"short map", "--mode 1 --map 'AA-A-A-'", "bad map"},
        {"map letter without cells", "--mode 2 --map '|AA||AA|||||||||||||-B'", "bad map"},
    };
    for (const Case& c : cases) {
        ToolRun run = Solve(c.args);
        // Status 2 is shared by all refusals, so the reason is compared too; otherwise a case
        // could pass because some other check caught it. Output has to stay empty, so a reader of
        // the JSON lines never meets a half-made answer.
        EXPECT_EQ(run.status, 2) << c.label;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << c.label << ": " << run.err;
        EXPECT_TRUE(run.out.empty()) << c.label;
    }
    fs::remove(notJson);
    fs::remove(one);
    fs::remove(none);
}

namespace {
// The steps of a JSON line played on the board: each tile must stand beside the gap.
bool Replays(std::vector<int> cells, const std::string& out) {
    // Output without a steps list counts as a failed replay, not as an empty one.
    const size_t from = out.find(R"("steps":[)");
    if (from == std::string::npos) return false;
    // The searched text is 9 characters long, so the cut begins right after the bracket and ends
    // before the next closing one: "steps":[8] leaves 8. An empty list leaves nothing, the loop
    // does not run, and the start itself must be the goal. This fits the flat list of mode 3, not
    // the nested triples of mode 1.
    std::stringstream steps(out.substr(from + 9, out.find(']', from) - from - 9));
    const int n = static_cast<int>(std::lround(std::sqrt(cells.size())));
    std::string word;
    while (std::getline(steps, word, ',')) {
        const int tile = std::stoi(word);
        const int gap = static_cast<int>(std::find(cells.begin(), cells.end(), 0) - cells.begin());
        const int at = static_cast<int>(std::find(cells.begin(), cells.end(), tile) - cells.begin());
        // Row distance plus column distance must be 1. With the gap at index 7 and tile 8 at index
        // 8 of a 3 x 3 board, both are in row 2 and one column apart, so the move is legal.
        // Indexes 2 and 3 are neighbours in the list but lie 1 row and 2 columns apart, which
        // makes 3 and is refused.
        if (std::abs(at / n - gap / n) + std::abs(at % n - gap % n) != 1) return false;
        std::swap(cells[static_cast<size_t>(at)], cells[static_cast<size_t>(gap)]);
    }
    // The last cell is left out: once the others hold 1, 2, 3 and so on, only the gap remains for
    // it.
    for (size_t i = 0; i + 1 < cells.size(); ++i)
        if (cells[i] != static_cast<int>(i) + 1) return false;
    return true;
}
}  // namespace

TEST(SolveTool, NumberTileBoardsOnEverySolver) {
    // A directory of its own keeps the solver's table file out of any real data directory and
    // shows below that this run wrote it.
    const fs::path data = fs::temp_directory_path() / ("blockaway-solve-data-" + std::to_string(::getpid()));
    fs::create_directories(data);
    struct Case {
        const char* label;
        std::vector<int> cells;
        std::string flags, expect;
        int status;
    };
    // The swapped board cannot be solved: every move swaps a tile with the gap, and bringing the
    // gap back to its corner takes an even number of moves, while exchanging 7 and 8 is a single,
    // odd swap. It is reported as unsolved with status 3, not refused as bad input.
    const std::vector<Case> cases = {
        {"one move", {1, 2, 3, 4, 5, 6, 7, 0, 8}, "", R"({"mode":3,"size":3,"solved":true,"moves":1,"optimal":true,"steps":[8],"ms":)", 0},
        {"already solved", {1, 2, 3, 4, 5, 6, 7, 8, 0}, "", R"("solved":true,"moves":0,"optimal":true,"steps":[])", 0},
        {"farthest 3 x 3, A*", {8, 6, 7, 2, 5, 4, 3, 0, 1}, "--solver astar", R"("solved":true,"moves":31,"optimal":true)", 0},
        {"farthest 3 x 3, hint", {8, 6, 7, 2, 5, 4, 3, 0, 1}, "", R"("solved":true,"moves":31,"optimal":true)", 0},
        {"Korf's first instance", {13, 6, 8, 12, 15, 14, 0, 10, 11, 7, 4, 5, 9, 1, 3, 2}, "--data-dir " + data.string(),
         R"({"mode":3,"size":4,"solved":true,"moves":57,"optimal":true,)", 0},
        {"two tiles swapped", {1, 2, 3, 4, 5, 6, 8, 7, 0}, "", R"({"mode":3,"size":3,"solved":false,"moves":0,"optimal":false,"steps":[],"ms":)", 3},
    };
    for (const Case& c : cases) {
        std::string tiles;
        // The space goes before every number but the first, giving "1 2 3"; the quotes in the
        // command make the list one argument.
        for (int v : c.cells) tiles += (tiles.empty() ? "" : " ") + std::to_string(v);
        ToolRun run = Solve("--mode 3 --tiles '" + tiles + "' " + c.flags);
        EXPECT_EQ(run.status, c.status) << c.label << ": " << run.err;
        EXPECT_NE(run.out.find(c.expect), std::string::npos) << c.label << ": " << run.out;
        // An unsolved board prints no steps, and replaying none from a board that is not the goal
        // would fail.
        if (c.status == 0) {
            EXPECT_TRUE(Replays(c.cells, run.out)) << c.label << ": " << run.out;
        }
    }
    // Only the 4 x 4 case passes --data-dir, so the table file comes from that run.
    EXPECT_TRUE(fs::exists(data / "tile-tables.bin"));
    fs::remove_all(data);
}
