#pragma once
// Small stage fixtures for the hint-solver tests: stages as plain block lists,
// random legal positions of both modes, a plain breadth-first search for the
// optimal move count, and a referee that plays HintSteps and checks each one.

#include <algorithm>
#include <deque>
#include <map>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Level.h"

namespace fixtures {

struct TestStage {
    int rows = 6, cols = 6;
    struct Piece {
        int prefab;
        BlockOrientation dir;
        std::vector<Cell> cells;
    };
    std::vector<Piece> pieces;  // the escape block first

    // The stage record: the escape block and movable blocks in "sliders", obstacles in "obstacles".
    Level ToLevel() const {
        Level level;
        for (const Piece& p : pieces)
            (p.prefab > 9 ? level.obstacles : level.sliders)
                .emplace_back(-1, p.prefab, int(p.cells.size()), p.dir, p.cells);
        return level;
    }

    // BlockData as a board would make them: index = position, cells shared.
    std::vector<BlockData> Blocks() {
        std::vector<BlockData> out;
        for (size_t i = 0; i < pieces.size(); ++i) {
            BlockData b;
            b.index = int(i);
            b.prefabIndex = pieces[i].prefab;
            b.length = int(pieces[i].cells.size());
            b.dir = pieces[i].dir;
            b.occupa = &pieces[i].cells;
            out.push_back(b);
        }
        return out;
    }
    bool Free(int r, int c, int except = -1) const {
        if (r < 0 || r >= rows || c < 0 || c >= cols) return false;
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (int(i) == except) continue;
            for (const Cell& cell : pieces[i].cells)
                if (cell.x == r && cell.y == c) return false;
        }
        return true;
    }
    bool TryAdd(int prefab, BlockOrientation dir, int r, int c, int h, int w) {
        Piece p{prefab, dir, {}};
        for (int dr = 0; dr < h; ++dr)
            for (int dc = 0; dc < w; ++dc) {
                if (!Free(r + dr, c + dc)) return false;
                p.cells.push_back(Cell{r + dr, c + dc});
            }
        pieces.push_back(p);
        return true;
    }
};

inline Cell TopLeft(const std::vector<Cell>& cells) {
    Cell t{100, 100};
    for (const Cell& c : cells) t = Cell{std::min(t.x, c.x), std::min(t.y, c.y)};
    return t;
}

// A random UNBLOCK position: the escape block in row 2, straight blocks of 2 or
// 3 cells, sometimes one-cell obstacles. Not always solvable.
inline TestStage RandomUnblock(std::mt19937& rng) {
    TestStage s;
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    s.TryAdd(0, BlockOrientation::Horizontal, 2, pick(0, 3), 1, 2);
    const int tries = pick(6, 20);
    for (int t = 0; t < tries; ++t) {
        const int len = pick(2, 3);
        // Kinds as the shipped templates have them: 1..6 two cells, 7..9 three.
        if (pick(0, 1) == 0)
            s.TryAdd(len == 2 ? 1 : 7, BlockOrientation::Horizontal, pick(0, 5), pick(0, 6 - len), 1, len);
        else
            s.TryAdd(len == 2 ? 3 : 8, BlockOrientation::Vertical, pick(0, 6 - len), pick(0, 5), len, 1);
    }
    const int walls = pick(0, 2);
    for (int w = 0; w < walls; ++w) s.TryAdd(10, BlockOrientation::Horizontal, pick(0, 5), pick(0, 5), 1, 1);
    return s;
}

// A random ESCAPE position: the 2 x 2 escape block, vertical and horizontal
// dominoes, single cells (each kind its own prefabIndex), sometimes an obstacle.
// `distinctWalls` further one-cell obstacles each get a kind of their own
// (11, 12, ...), so the map holds that many more distinct characters.
inline TestStage RandomEscape(std::mt19937& rng, int distinctWalls = 0) {
    TestStage s;
    s.rows = 5;
    s.cols = 4;
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    s.TryAdd(0, BlockOrientation::None, pick(0, 2), pick(0, 2), 2, 2);
    if (pick(0, 3) == 0) s.TryAdd(10, BlockOrientation::None, pick(0, 4), pick(0, 3), 1, 1);
    for (int w = 0, tries = 0; w < distinctWalls && tries < 100; ++tries)
        w += s.TryAdd(11 + w, BlockOrientation::None, pick(0, 4), pick(0, 3), 1, 1);
    const int freeTarget = pick(2, 5);
    for (int t = 0; t < 200; ++t) {
        int used = 0;
        for (auto& p : s.pieces) used += int(p.cells.size());
        if (20 - used <= freeTarget) break;
        switch (pick(0, 2)) {
            case 0:
                s.TryAdd(2, BlockOrientation::Vertical, pick(0, 3), pick(0, 3), 2, 1);
                break;
            case 1:
                s.TryAdd(3, BlockOrientation::Horizontal, pick(0, 4), pick(0, 2), 1, 2);
                break;
            default:
                s.TryAdd(1, BlockOrientation::None, pick(0, 4), pick(0, 3), 1, 1);
                break;
        }
    }
    return s;
}

// Plays `steps` on `s` and checks each is one legal move of the mode (UNBLOCK:
// a clear slide along the block's own axis; ESCAPE: one cell into free cells).
// Returns "" when every step is legal and the last one wins, else what failed.
inline std::string Referee(TestStage s, const std::vector<HintStep>& steps, bool unblock) {
    for (size_t n = 0; n < steps.size(); ++n) {
        const HintStep& st = steps[n];
        const std::string at = "step " + std::to_string(n) + ": ";
        if (st.x < 0 || st.x >= int(s.pieces.size())) return at + "bad block";
        auto& piece = s.pieces[st.x];
        if (piece.prefab > 9) return at + "an obstacle moved";
        const Cell from = TopLeft(piece.cells);
        const int dr = st.y - from.x, dc = st.z - from.y;
        if (unblock) {
            const bool horizontal = piece.dir == BlockOrientation::Horizontal;
            if ((horizontal && dr != 0) || (!horizontal && dc != 0) || (dr == 0 && dc == 0))
                return at + "not a slide along the block";
            const int dist = std::abs(dr + dc), sr = dr ? dr / std::abs(dr) : 0,
                      sc = dc ? dc / std::abs(dc) : 0;
            for (int k = 1; k <= dist; ++k)
                for (const Cell& c : piece.cells)
                    if (!s.Free(c.x + sr * k, c.y + sc * k, st.x)) return at + "slide blocked";
        } else {
            if (std::abs(dr) + std::abs(dc) != 1) return at + "not a one-cell move";
            for (const Cell& c : piece.cells)
                if (!s.Free(c.x + dr, c.y + dc, st.x)) return at + "move blocked";
        }
        for (Cell& c : piece.cells) c = Cell{c.x + dr, c.y + dc};
    }
    const Cell a = TopLeft(s.pieces[0].cells);
    const bool won = unblock ? (a.x == 2 && a.y == 4) : (a.x == 3 && a.y == 1);
    return won ? "" : "the steps do not win";
}

// Optimal move count by a plain breadth-first search over cell parts, one
// letter one block (ESCAPE: positions that differ only by a swap of same-kind
// blocks are one position, which keeps distances). -1 when unsolvable.
inline int OptimalMoves(const std::string& map, bool unblock) {
    std::vector<std::string> pieces;
    for (size_t start = 0;;) {
        size_t d = map.find('-', start);
        pieces.push_back(map.substr(start, d == std::string::npos ? std::string::npos : d - start));
        if (d == std::string::npos) break;
        start = d + 1;
    }
    const int cols = unblock ? 6 : 4, rows = unblock ? 6 : 5, cells = rows * cols;
    const char last = pieces[1][0];
    std::map<char, char> norm;
    if (!unblock)
        for (size_t g = 2; g < pieces.size(); ++g)
            for (char c : pieces[g]) norm[c] = pieces[g][0];
    auto key = [&](std::string m) {
        for (char& c : m)
            if (norm.count(c)) c = norm[c];
        return m;
    };
    auto won = [&](const std::string& m) { return unblock ? m[17] == 'A' : (m[17] == 'A' && m[18] == 'A'); };
    const std::string hb = unblock ? pieces[2] : "";
    std::unordered_map<std::string, int> dist;
    std::deque<std::pair<std::string, int>> queue{{pieces[0], 0}};
    dist[key(pieces[0])] = 0;
    while (!queue.empty()) {
        auto [m, d] = queue.front();
        queue.pop_front();
        if (won(m)) return d;
        for (char ch = 'A'; ch <= last; ++ch) {
            std::vector<std::pair<int, int>> dirs;
            if (!unblock)
                dirs = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
            else if (hb.find(ch) != std::string::npos)
                dirs = {{0, -1}, {0, 1}};
            else
                dirs = {{-1, 0}, {1, 0}};
            for (auto [dr, dc] : dirs) {
                std::string cur = m;
                for (int k = 1; k <= (unblock ? 5 : 1); ++k) {
                    std::string next = cur;
                    for (char& c : next)
                        if (c == ch) c = '|';
                    bool ok = true;
                    for (int i = 0; i < cells && ok; ++i) {
                        if (cur[i] != ch) continue;
                        const int r = i / cols + dr, c = i % cols + dc;
                        ok = r >= 0 && r < rows && c >= 0 && c < cols && next[r * cols + c] == '|';
                        if (ok)
                            next[r * cols + c] = '#';  // a placeholder, so the block's own cells stay free
                    }
                    if (!ok) break;
                    for (char& c : next)
                        if (c == '#') c = ch;
                    if (dist.emplace(key(next), d + 1).second) queue.emplace_back(next, d + 1);
                    cur = next;
                }
            }
        }
    }
    return -1;
}

}  // namespace fixtures
