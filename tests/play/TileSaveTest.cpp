/*
 * Checks the text form of a saved tile game by writing it, reading it back and damaging it.
 * FormatTileSave joins five pieces with dashes: the cells, the clock, the moves, the start layout
 * as JSON and the start's empty cell. ParseTileSave takes that text with the board size and
 * returns either the data or nothing plus a reason. The pieces must also agree with each other,
 * since undoing the moves from the cells has to give the start layout.
 */
#include "play/TileSave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/TileGrid.h"

namespace {

TEST(TileClockText, ReadsBackWhatItWrites) {
    struct Row {
        const char* label;
        float value;
    };
    // The values stress plain decimal writing at both ends. 3.4e7 lies above 2^25, where
    // neighbouring floats are 4 apart, and 1.2e-38 needs 37 zeros after the point before its first
    // other digit.
    const Row rows[] = {
        {"zero", 0.f},         {"tiny", 0.005f},  {"a frame", 1.f / 60}, {"just under a minute", 59.999f},
        {"one million", 1e6f}, {"large", 3.4e7f}, {"half", 12.5f},       {"smallest normal", 1.2e-38f},
    };
    for (const Row& r : rows) {
        const std::string text = FormatClock(r.value);
        // A dash in the clock would be taken for the separator between pieces of the save, so
        // neither a sign nor an exponent may appear.
        EXPECT_EQ(text.find_first_of("eE-+,"), std::string::npos) << r.label << ": " << text;
        const std::optional<float> back = ParseClock(text);
        ASSERT_TRUE(back) << r.label << ": " << text;
        // Exact equality is meant here: the text must carry enough digits to give back the same
        // float, not a near one.
        EXPECT_EQ(*back, r.value) << r.label << ": " << text;
    }
    EXPECT_EQ(FormatClock(12.5f), "12.5");
    EXPECT_EQ(FormatClock(1e6f), "1000000");
}

TEST(TileClockText, RefusesWhatIsNotAPlainDecimal) {
    // A clock that is not finite is written as a plain zero, which ParseClock can read, rather
    // than as text it refuses.
    EXPECT_EQ(FormatClock(std::numeric_limits<float>::quiet_NaN()), "0");
    EXPECT_EQ(FormatClock(std::numeric_limits<float>::infinity()), "0");
    for (const char* bad : {"", ".", "nan", "NaN", "inf", "1e-05", "1e5", "-1", "+1", "1,5", "1.2.3", " 1",
                            "1 ", "0x10", "12.5s"})
        EXPECT_FALSE(ParseClock(bad)) << "\"" << bad << "\"";
    // The point is optional, and extra zeros at either end do not matter.
    EXPECT_EQ(ParseClock("7"), 7.f);
    EXPECT_EQ(ParseClock("007.50"), 7.5f);
}

// The example of the save format: 3 x 3 dealt as 4 1 3 / 7 2 6 / 0 5 8, then
// the tile 7 moved down, 12.5 s played.
TileSaveData Example() {
    TileGrid g;
    g.CreateSlider(TileLayout::FromRows({{4, 1, 3}, {7, 2, 6}, {0, 5, 8}}));
    TileSaveData d;
    // The start is taken from the backups, and the gap is noted before the click because a move is
    // recorded as the cell the gap leaves. Here that is column 0, row 2. The cells are taken after
    // the click, when 7 has dropped into that gap and the rows read 4 1 3 / 0 2 6 / 7 5 8.
    d.start = g.sliderBackups;
    d.startNull = g.nullGridBackup;
    d.moves.push_back(g.nullGrid);
    g.ClickSlider(Cell(0, 1));
    d.cells = g.layout;
    d.timeSpend = 12.5f;
    return d;
}

TEST(TileSaveText, WritesThePiecesInOrderAndReadsThemBack) {
    const TileSaveData d = Example();
    const std::string text = FormatTileSave(d);
    // Each cell takes two digits, row by row, and a move takes four, column then row, so the gap's
    // old cell (0, 2) becomes 0002. The cut at "-{" leaves out the JSON.
    EXPECT_EQ(text.substr(0, text.find("-{")), "040103000206070508-12.5-0002");
    EXPECT_EQ(text.substr(text.rfind('-')), "-0,2");
    std::string why;
    const auto back = ParseTileSave(text, 3, &why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->cells, d.cells);
    EXPECT_EQ(back->timeSpend, 12.5f);
    EXPECT_EQ(back->moves, d.moves);
    EXPECT_EQ(back->start, d.start);
    EXPECT_EQ(back->startNull, d.startNull);
}

TEST(TileSaveText, AGameWithNoMovesHasAnEmptyMovesPiece) {
    TileGrid g;
    g.CreateSlider(TileLayout::FromRows({{4, 1, 3}, {7, 2, 6}, {0, 5, 8}}));
    // With no move made, the cells and the start layout are the same board, so an empty move list
    // is consistent.
    TileSaveData d{g.layout, 0.f, {}, g.sliderBackups, g.nullGridBackup};
    const std::string text = FormatTileSave(d);
    EXPECT_NE(text.find("-0--{"), std::string::npos) << text;
    const auto back = ParseTileSave(text, 3);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->moves.empty());
}

// A well-formed save whose start layout (a solvable one) is not where
// undoing its moves leads.
std::string OtherStart() {
    TileSaveData d = Example();
    TileGrid other;
    other.CreateSlider(TileLayout::FromRows({{1, 2, 3}, {4, 5, 6}, {7, 0, 8}}));
    d.start = other.sliderBackups;
    d.startNull = other.nullGridBackup;
    return FormatTileSave(d);
}

TEST(TileSaveText, RefusesDamagedSaves) {
    const std::string good = FormatTileSave(Example());
    // Index of the opening brace itself; the 1 steps over the dash before it.
    const size_t json = good.find("-{") + 1;
    // Changes the first occurrence only. The text sought must be present in the good save, or
    // std::string::replace throws for a position past the end.
    auto replaced = [&](std::string_view from, std::string_view to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    struct Row {
        const char* label;
        std::string text;
        int size;
    };
    // Most rows spoil one piece and leave the rest well formed, so a refusal can be traced to that
    // piece. 0009 names row 9 of a 3 x 3 board, 0102 puts the old gap diagonal to the present one
    // at (0, 1), and 1,1 is where the start layout holds tile 2.
    const Row rows[] = {
        {"empty", "", 3},
        {"truncated in the cells", good.substr(0, 7), 3},
        {"truncated in the start layout", good.substr(0, json + 20), 3},
        {"missing the start empty cell", good.substr(0, good.rfind('-')), 3},
        {"for another board size", good, 4},
        {"a board size with no save", good, 1},
        {"cells with a letter", replaced("040103", "04x103"), 3},
        {"a tile twice", replaced("040103", "040104"), 3},
        {"an odd cell digit count", replaced("040103", "0401030"), 3},
        {"unsolvable cells (two tiles swapped)", replaced("040103000206070508", "010403000206070508"), 3},
        {"clock with an exponent", replaced("-12.5-", "-1e-05-"), 3},
        {"clock not a number", replaced("-12.5-", "-nan-"), 3},
        {"clock with a comma", replaced("-12.5-", "-12,5-"), 3},
        {"moves not groups of four", replaced("-0002-", "-002-"), 3},
        {"a move off the board", replaced("-0002-", "-0009-"), 3},
        {"a move that does not undo to the start", replaced("-0002-", "-0102-"), 3},
        {"no moves though the board moved", replaced("-0002-", "--"), 3},
        {"start layout not JSON", good.substr(0, json) + "{oops-0,2", 3},
        {"start layout with a tile missing", replaced(R"({"coord":{"x":0,"y":0},"num":4},)", ""), 3},
        {"start layout off the board", replaced(R"("x":0,"y":0})", R"("x":5,"y":0})"), 3},
        // Numbers an int cannot hold, or not whole: refused, not converted.
        {"a tile number beyond any int", replaced(R"("num":4)", R"("num":6.6e28)"), 3},
        {"a tile number beyond 64 bits", replaced(R"("num":4)", R"("num":31111111111111111111111)"), 3},
        {"a tile number with a fraction", replaced(R"("num":4)", R"("num":4.5)"), 3},
        {"start empty cell taken", replaced("-0,2", "-1,1"), 3},
        {"start empty cell not two numbers", replaced("-0,2", "-0;2"), 3},
        {"start layout that the moves do not lead to", OtherStart(), 3},
    };
    for (const Row& r : rows) {
        std::string why;
        EXPECT_FALSE(ParseTileSave(r.text, r.size, &why)) << r.label << ": " << r.text;
        // A refusal must also give a reason, not just an empty result.
        EXPECT_FALSE(why.empty()) << r.label;
    }
}

}  // namespace
