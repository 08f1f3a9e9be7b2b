/*
 * Searches sliding-block positions level by level, so the first win found takes the fewest moves.
 * Scan splits the map text, stores each level in allNodes, looks for a win in it and then lets
 * Move put the unseen successors into nextList, each with its parent's position. A win leaves
 * index on the winning node, and BestPath follows the parents back from there. Visited keys and
 * levels are not cleared between scans, so each solver object serves one Scan.
 */
#pragma once
// The hint solvers written the plain way, step by step as the game's rules
// read: strings for positions, std::set for the visited keys, one vector per
// level. Slow, but obviously faithful; the fast solvers of core/ must return
// exactly the same paths.

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace oracle {

struct Node {
    std::string map;  // cell part only
    int parent = 0;   // position of the parent within the previous level
};

// Empty pieces are kept, so "a--b" gives three. The solvers read the pieces by position, and an
// empty group must not shift those behind it.
inline std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t d = s.find('-', start);
        if (d == std::string::npos) {
            out.push_back(s.substr(start));
            return out;
        }
        out.push_back(s.substr(start, d - start));
        start = d + 1;
    }
}

// Call it after a Scan that returned true, since it starts from index in the last level. The start
// position is included, so a path of n entries stands for n - 1 moves.
template <class Self>
std::vector<std::string> BestPath(const Self& s) {
    std::vector<std::string> path;
    int at = s.index;
    for (int level = int(s.allNodes.size()) - 1; level >= 0; --level) {
        const Node& n = s.allNodes[level][at];
        path.push_back(n.map);
        at = n.parent;
    }
    std::reverse(path.begin(), path.end());
    return path;
}

class UnBlockHR {
public:
    // The values are offsets into the 36 cells, stored row by row with six to a row.
    enum Direct { Left = -1, Right = 1, Up = -6, Down = 6 };
    std::set<std::string> history;
    std::vector<std::vector<Node>> allNodes;
    std::vector<Node> nextList;
    int index = 0;
    std::string hb, vb;

    bool Scan(const std::string& initMap) {
        std::vector<std::string> pieces = Split(initMap);
        const std::string start = pieces[0];
        const char last = pieces[1][0];
        hb = pieces[2];
        vb = pieces.size() > 3 ? pieces[3] : "";
        std::vector<Node> level{Node{start, 0}};
        while (!level.empty()) {
            allNodes.push_back(level);
            nextList.clear();
            // The loop counts in the member, so returning here keeps the winner's position for
            // BestPath. Cell 17 is the right end of the third row (2 * 6 + 5).
            for (index = 0; index < int(level.size()); ++index)
                if (level[index].map[17] == 'A') return true;
            for (index = 0; index < int(level.size()); ++index) {
                for (char ch = 'A'; ch <= last; ++ch) {
                    // A key is the position plus the letter that moved, so one position reached by
                    // two different blocks gives two nodes. Entering the start under each letter
                    // keeps a block from returning to it as a new node.
                    history.insert(start + "-" + ch);
                    if (hb.find(ch) != std::string::npos) {
                        Move(Left, level[index].map, ch, true);
                        Move(Right, level[index].map, ch, true);
                    } else {
                        Move(Up, level[index].map, ch, true);
                        Move(Down, level[index].map, ch, true);
                    }
                }
            }
            level = nextList;
        }
        return false;
    }

    void Move(Direct dir, const std::string& map, char ch, bool first) {
        std::string copy = map;
        // The block's own cells are freed first, so it can move onto cells it still covers.
        std::replace(copy.begin(), copy.end(), ch, '|');
        for (int i = 0; i < int(map.size()); ++i) {
            if (map[i] != ch) continue;
            int t = i + dir;
            if (t < 0 || t > 35) return;
            // Without the edge checks, index 11 plus 1 would carry a block from the end of one row
            // to the start of the next.
            if (dir == Right && i % 6 == 5) return;
            if (dir == Left && i % 6 == 0) return;
            if (copy[t] != '|') return;
            copy[t] = ch;
        }
        // A known position also ends the slide here, before the recursion below can look at the
        // cells beyond it.
        if (history.count(copy + "-" + ch)) return;
        history.insert(copy + "-" + ch);
        nextList.push_back(Node{copy, index});
        // The slide goes on one cell at a time. Each stop becomes a node of the same level with
        // the same parent, so a slide of any length counts as one move.
        if (first) {
            const bool horizontal = hb.find(ch) != std::string::npos;
            if (horizontal && (dir == Left || dir == Right)) Move(dir, copy, ch, true);
            if (!horizontal && (dir == Up || dir == Down)) Move(dir, copy, ch, true);
        }
    }

    std::vector<std::string> GetBestStepPrecess() const { return BestPath(*this); }
};

class HuarongRoad {
public:
    // Offsets for a board of five rows with four cells each.
    enum Direct { Left = -1, Right = 1, Up = -4, Down = 4 };
    std::set<std::string> history;
    std::vector<std::vector<Node>> allNodes;
    std::vector<Node> nextList;
    int index = 0;
    std::vector<std::string> cs;
    bool single;

    explicit HuarongRoad(bool single_) : single(single_) {}

    bool Scan(const std::string& initMap) {
        std::vector<std::string> pieces = Split(initMap);
        const std::string start = pieces[0];
        const char last = pieces[1][0];
        // Each remaining piece is a group of letters whose blocks are interchangeable.
        cs.assign(pieces.begin() + 2, pieces.end());
        std::vector<Node> level{Node{start, 0}};
        while (!level.empty()) {
            allNodes.push_back(level);
            nextList.clear();
            // Cells 17 and 18 are the two middle cells of the bottom row (4 * 4 + 1 and + 2).
            for (index = 0; index < int(level.size()); ++index)
                if (level[index].map[17] == 'A' && level[index].map[18] == 'A') return true;
            for (index = 0; index < int(level.size()); ++index) {
                for (char ch = 'A'; ch <= last; ++ch) {
                    history.insert(start + "-" + ch);
                    Move(Left, level[index].map, ch);
                    Move(Right, level[index].map, ch);
                    Move(Up, level[index].map, ch);
                    Move(Down, level[index].map, ch);
                }
            }
            level = nextList;
        }
        return false;
    }

    // One cell per move here: there is no recursion, so a block that goes two cells takes two
    // levels.
    void Move(Direct dir, const std::string& map, char ch) {
        std::string copy = map;
        std::replace(copy.begin(), copy.end(), ch, '|');
        for (int i = 0; i < int(map.size()); ++i) {
            if (map[i] != ch) continue;
            int t = i + dir;
            if (t < 0 || t > 19) return;
            if (dir == Right && i % 4 == 3) return;
            if (dir == Left && i % 4 == 0) return;
            if (copy[t] != '|') return;
            copy[t] = ch;
        }
        if (IsDuplicate(copy, ch)) return;
        nextList.push_back(Node{copy, index});
    }

    // Letters of a group are replaced by its first letter, so positions that differ by a swap of
    // like blocks share a key. The moved letter in the key stays as it is. The position is
    // recorded before its mirror image is looked up, so one rejected for its mirror is known from
    // then on too.
    bool IsDuplicate(const std::string& map, char c) {
        std::string normal = map;
        for (const std::string& group : cs) {
            if (group.size() < 2) continue;
            for (size_t j = 1; j < group.size(); ++j)
                std::replace(normal.begin(), normal.end(), group[j], group[0]);
        }
        if (history.count(normal + "-" + c)) return true;
        history.insert(normal + "-" + c);
        std::string mirror = normal;
        // Flips the columns within each row: index 5 (row 1, column 1) goes to 4 - 1 + 3 = 6.
        for (int i = 0; i < int(normal.size()); ++i) mirror[(i / 4) * 4 - (i % 4) + 3] = normal[i];
        // A symmetric position would find the key just inserted and be taken for a duplicate of
        // itself.
        if (mirror == normal) return false;
        return history.count(mirror + "-" + c) > 0;
    }

    std::vector<std::string> GetBestStepPrecess() const { return BestPath(*this); }
};

}  // namespace oracle
