/*
 * Writes a tile game as one text and reads it back. Five pieces are joined by '-': the cells, the
 * clock, the moves, the start layout as JSON and the start's empty cell. ParseTileSave checks them
 * in that order, later checks relying on earlier ones, and at last replays the moves backwards to
 * show that the pieces belong to one game. Refusals go through Refuse, which hands the reason to
 * the caller.
 */
#include "play/TileSave.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "core/TileSolvability.h"
#include "engine/base/JsonTools.h"
#include "engine/base/Log.h"

namespace {

// True for an empty text too: a game without moves has an empty moves piece, while ParseInt tests
// for empty itself.
bool AllDigits(std::string_view s) {
    for (char ch : s)
        if (ch < '0' || ch > '9') return false;
    return true;
}

// Two decimal digits at s[at], s[at + 1]; the caller has checked they are digits.
int TwoDigits(std::string_view s, size_t at) {
    return (s[at] - '0') * 10 + (s[at + 1] - '0');
}

// Keeps the last two digits only, so n must lie in 0 to 99; 7 becomes "07". The largest board, 10
// x 10, has tiles up to 99.
void AppendTwoDigits(std::string& out, int n) {
    out += static_cast<char>('0' + (n / 10) % 10);
    out += static_cast<char>('0' + n % 10);
}

// Digits are tested first because from_chars would accept a minus sign. A number too large for int
// is refused through its error code.
std::optional<int> ParseInt(std::string_view s) {
    if (s.empty() || !AllDigits(s)) return std::nullopt;
    int v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

// Keeps empty pieces, so n separators always give n + 1 pieces. ParseTileSave can therefore count
// to 5 even when no move was made.
std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(sep, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::optional<TileSaveData> Refuse(std::string* why, std::string reason) {
    if (why) *why = std::move(reason);
    return std::nullopt;
}

}  // namespace

std::string FormatClock(float seconds) {
    if (!std::isfinite(seconds)) {
        eng::LogWarning("TilePlay: the clock is not a number; saved as 0");
        return "0";
    }
    char buf[64];
    // Fixed notation with the shortest digits that read back to the same float:
    // 1e6 is "1000000", 0.005 is "0.005". A float's fixed form fits in 64 chars
    // up to 1e38, but a clock never comes near that.
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, seconds, std::chars_format::fixed);
    if (ec != std::errc{}) return "0";
    return std::string(buf, ptr);
}

std::optional<float> ParseClock(std::string_view text) {
    // Only digits and one point: from_chars alone would take a sign, "nan" and "inf".
    int points = 0;
    int digits = 0;
    for (char ch : text) {
        if (ch == '.') {
            ++points;
        } else if (ch >= '0' && ch <= '9') {
            ++digits;
        } else {
            return std::nullopt;
        }
    }
    // Refuses an empty text and a lone "." for having no digit, and "1.2.3" for its second point.
    if (digits == 0 || points > 1) return std::nullopt;
    float v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::fixed);
    if (ec != std::errc{} || ptr != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A 3 x 3 board with cells 1 to 8 and then 0, a clock of 12.5 and moves (2,2) and (1,2) starts
// "010203040506070800-12.5-02020102-". The start layout and its empty cell, such as "2,1", follow.
std::string FormatTileSave(const TileSaveData& data) {
    std::string out;
    for (int n : data.cells.cells) AppendTwoDigits(out, n);
    out += '-';
    out += FormatClock(data.timeSpend);
    out += '-';
    for (Cell c : data.moves) {
        AppendTwoDigits(out, c.x);
        AppendTwoDigits(out, c.y);
    }
    out += '-';
    out += JsonTools::ToJsonList(data.start);
    out += '-';
    out += std::to_string(data.startNull.x) + "," + std::to_string(data.startNull.y);
    return out;
}

std::optional<TileSaveData> ParseTileSave(std::string_view text, int size, std::string* why) {
    // Two digits per cell reach 99, the highest tile of a 10 x 10 board, so larger sizes do not
    // fit the format.
    if (size < 2 || size > 10) return Refuse(why, "the board size " + std::to_string(size) + " has no save");
    const std::vector<std::string_view> pieces = Split(text, '-');
    if (pieces.size() != 5) return Refuse(why, "it has " + std::to_string(pieces.size()) + " pieces, not 5");
    const int count = size * size;
    TileSaveData data;

    // Piece 0: the cells.
    const std::string_view cells = pieces[0];
    if (cells.size() != static_cast<size_t>(2 * count) || !AllDigits(cells))
        return Refuse(why, "the cells are not " + std::to_string(count) + " two-digit numbers");
    data.cells = TileLayout(size);
    // TwoDigits tests nothing, so the length and digit checks must come first. Cell 4 is read from
    // characters 8 and 9.
    for (int i = 0; i < count; ++i) data.cells.cells[i] = TwoDigits(cells, 2 * static_cast<size_t>(i));
    if (!data.cells.IsPermutation()) return Refuse(why, "the cells do not hold every tile once");
    // Half of all arrangements of a sliding puzzle can never be brought to the goal, so holding
    // every tile once is not enough.
    if (!detect::detect_puzzle(data.cells, size, data.cells.ZeroRow()))
        return Refuse(why, "the cells form a board that cannot be solved");

    // Piece 1: the clock.
    const std::optional<float> clock = ParseClock(pieces[1]);
    if (!clock) return Refuse(why, "the clock \"" + std::string(pieces[1]) + "\" is not a plain decimal");
    data.timeSpend = *clock;

    // Piece 2: the moves.
    const std::string_view moves = pieces[2];
    // "02010202" reads as (2,1) and (2,2). An empty piece passes as no moves; whether an entry
    // fits the board is left to the replay.
    if (moves.size() % 4 != 0 || !AllDigits(moves))
        return Refuse(why, "the moves are not groups of four digits");
    for (size_t i = 0; i < moves.size(); i += 4)
        data.moves.emplace_back(TwoDigits(moves, i), TwoDigits(moves, i + 2));

    // Piece 3: the starting layout, a full board of this size.
    data.start = JsonTools::GetListFromJson<SliderBackup>(pieces[3]);
    if (data.start.size() != static_cast<size_t>(count - 1))
        return Refuse(why, "the start layout has " + std::to_string(data.start.size()) + " tiles, not " +
                               std::to_string(count - 1));
    TileLayout startLayout(size);
    std::vector<bool> seenNum(static_cast<size_t>(count), false);
    std::vector<bool> seenCell(static_cast<size_t>(count), false);
    for (const SliderBackup& b : data.start) {
        const bool inBoard = b.coord.x >= 0 && b.coord.y >= 0 && b.coord.x < size && b.coord.y < size;
        // The order of the tests matters: number and cell are known to be in range before they
        // index the vectors. Here x is the column and y the row, so on size 3 the cell (2,1) has
        // index 1 x 3 + 2 = 5.
        if (b.num < 1 || b.num >= count || seenNum[b.num] || !inBoard ||
            seenCell[static_cast<size_t>(b.coord.y) * size + b.coord.x])
            return Refuse(why, "the start layout does not place every tile once on the board");
        seenNum[b.num] = true;
        seenCell[static_cast<size_t>(b.coord.y) * size + b.coord.x] = true;
        startLayout(b.coord.y, b.coord.x) = b.num;
    }

    // Piece 4: the starting empty cell, the one cell the start layout leaves free.
    const std::vector<std::string_view> gap = Split(pieces[4], ',');
    const std::optional<int> gx = gap.size() == 2 ? ParseInt(gap[0]) : std::nullopt;
    const std::optional<int> gy = gap.size() == 2 ? ParseInt(gap[1]) : std::nullopt;
    // ParseInt gives no negative numbers, so only the upper bounds are tested. The start tiles
    // fill count - 1 different cells, which leaves exactly one free.
    if (!gx || !gy || *gx >= size || *gy >= size || seenCell[static_cast<size_t>(*gy) * size + *gx])
        return Refuse(why, "the start empty cell \"" + std::string(pieces[4]) + "\" is not the free cell");
    data.startNull = Cell(*gx, *gy);

    // Undoing every move from the saved cells must lead back to the start layout.
    TileGrid replay;
    replay.CreateSlider(data.cells);
    // Goes from the newest move to the oldest, since each entry holds the empty cell from before
    // its own move. The entry number in the refusal counts from 1 at the oldest.
    for (auto it = data.moves.rbegin(); it != data.moves.rend(); ++it) {
        if (replay.Undo(*it).empty())
            return Refuse(why, "the move history does not fit the board (entry " +
                                   std::to_string(data.moves.rend() - it) + ")");
    }
    // Catches a save whose pieces are each valid but come from different games, or whose move list
    // is incomplete.
    if (replay.layout != startLayout)
        return Refuse(why, "undoing the recorded moves does not lead to the start layout");
    return data;
}
