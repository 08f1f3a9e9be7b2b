/*
 * Measures one start position in either mode. Each mode's function runs the shared study over the
 * cluster, copies its figures with Take, then adds what needs the board itself: the cluster name,
 * sorted piece codes, idle walls and, on request, filler. OneBlockTwins compares two such results
 * through their codes and relies on the sorting.
 */
#include "tools/levels/StageFacts.h"

#include <algorithm>
#include <bit>
#include <cstdio>

#include "tools/levels/EscapeSpace.h"
#include "tools/levels/StageStudy.h"
#include "tools/levels/StateGraph.h"
#include "tools/levels/UnblockSpace.h"

namespace levels {

namespace {

void Take(StageFacts& f, const StageStudy& s) {
    f.ok = s.complete;
    f.length = s.length;
    f.hardest = s.hardest;
    f.away = s.away;
    f.mustMove = s.mustMove;
    f.frozen = s.frozen;
    f.size = s.size;
}

// Always 16 digits with leading zeros, so the strings compare in the same order as the numbers,
// which the std::min in EscapeFacts needs.
std::string Hex(uint64_t v) {
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

// Merges two sorted lists and counts the entries without a partner. For {1,3,5} and {1,4,5}, 3 and
// 4 stay unmatched, which gives 2.
size_t SymmetricDifference(const std::vector<uint64_t>& a, const std::vector<uint64_t>& b) {
    size_t i = 0, j = 0, d = 0;
    while (i < a.size() || j < b.size()) {
        if (j == b.size() || (i < a.size() && a[i] < b[j])) {
            ++d, ++i;
        } else if (i == a.size() || b[j] < a[i]) {
            ++d, ++j;
        } else {
            ++i, ++j;
        }
    }
    return d;
}

}  // namespace

StageFacts UnblockFacts(const UnblockBoard& original, size_t limit, bool filler) {
    UnblockBoard board = original;
    board.CanonicalOrder();
    StageFacts f;
    UnblockSpace space(board);
    const StageStudy s = StudyStage(space, space.Encode(board), limit);
    Take(f, s);
    f.blocks = static_cast<int>(board.pieces.size());
    f.walls = static_cast<int>(board.walls.size());
    if (!f.ok) return f;
    f.cluster = space.Decode(s.code).Key();
    // A wall's bit in blockingWalls is its cell number.
    for (int w : board.walls) f.idleWalls += !(s.blockingWalls >> w & 1);
    for (const UnblockPiece& p : board.pieces)
        f.pieces.push_back(static_cast<uint64_t>(p.vertical) << 12 | p.length << 8 | p.line << 4 | p.pos);
    // Bit 16 lies above all the fields of a block code, so a wall never matches a block.
    for (int w : board.walls) f.pieces.push_back(1u << 16 | static_cast<uint64_t>(w));
    std::sort(f.pieces.begin(), f.pieces.end());
    if (filler)
        for (size_t i = 1; i < board.BlockCount(); ++i) {
            UnblockBoard smaller = board.Without(i);
            UnblockSpace small(smaller);
            f.filler += SolveLength(small, small.Encode(smaller)) == f.length;
        }
    return f;
}

StageFacts EscapeFacts(const EscapeBoard& board, const EscapeShapes& shapes, size_t limit, bool filler) {
    StageFacts f;
    EscapeSpace space(shapes, board);
    const StageStudy s = StudyStage(space, space.Encode(board), limit);
    Take(f, s);
    uint32_t walls = 0;
    std::vector<int> kinds;
    for (const EscapePiece& p : board.pieces) {
        const uint32_t m = EscapeMask(shapes, p.kind, p.anchor);
        const uint64_t prefab = static_cast<uint64_t>(shapes[p.kind].prefabIndex) << 32;
        f.pieces.push_back(prefab | m);
        f.mirrored.push_back(prefab | EscapeMirrorMask(m));
        if (shapes[p.kind].fixed) {
            walls |= m;
            ++f.walls;
        } else {
            ++f.blocks;
            kinds.push_back(shapes[p.kind].prefabIndex);
        }
    }
    std::sort(f.pieces.begin(), f.pieces.end());
    std::sort(f.mirrored.begin(), f.mirrored.end());
    if (!f.ok) return f;
    // Counts cells, not pieces.
    f.idleWalls = std::popcount(walls & ~static_cast<uint32_t>(s.blockingWalls));
    std::sort(kinds.begin(), kinds.end());
    std::string name;
    for (int k : kinds) name += std::to_string(k) + ",";
    std::string plain = Hex(walls) + ":" + Hex(s.code);
    // Taking the smaller of the two names gives a stage and its mirror image the same cluster. The
    // walls are mirrored along with the code, since both are part of the name.
    if (s.mirrorCode != UINT64_MAX) plain = std::min(plain, Hex(EscapeMirrorMask(walls)) + ":" + Hex(s.mirrorCode));
    f.cluster = name + "|" + plain;
    if (filler)
        for (size_t i = 1; i < board.BlockCount(); ++i) {
            EscapeBoard smaller = board.Without(i);
            EscapeSpace small(shapes, smaller);
            f.filler += SolveLength(small, small.Encode(smaller)) == f.length;
        }
    return f;
}

bool OneBlockTwins(const StageFacts& a, const StageFacts& b) {
    // A moved or replaced block leaves one unmatched code in each list, which makes 2; an added or
    // removed one makes 1.
    if (SymmetricDifference(a.pieces, b.pieces) <= 2) return true;
    // Without the empty test, a stage of at most two pieces would match a missing mirror list.
    return !b.mirrored.empty() && SymmetricDifference(a.pieces, b.mirrored) <= 2;
}

}  // namespace levels
