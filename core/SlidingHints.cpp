/*
 * Translates blocks into the solver's map string and its answer back into steps. Solve runs the
 * whole path: ToMap gives each block a one-character sign, the solver of the chosen tail returns a
 * sequence of cell strings, and GetSln compares neighbours in it. GetSln finds blocks by the signs
 * ToMap wrote, so both must work on the same block list.
 */
#include "core/SlidingHints.h"

#include "core/HuarongRoad.h"
#include "core/UnBlockHR.h"
#include "engine/base/Log.h"

namespace SlidingHints {

std::string ToMap(std::vector<BlockData>& blocks, int row, int col, Tail tail) {
    if (blocks.empty() || row <= 0 || col <= 0) return "";
    std::string cells(size_t(row) * size_t(col), '|');
    auto paint = [&](const BlockData& block) {
        if (!block.occupa) return;
        for (const Cell& c : *block.occupa) {
            if (c.x < 0 || c.x >= row || c.y < 0 || c.y >= col) {
                eng::LogWarning("ToMap: block " + std::to_string(block.index) +
                                " has a cell outside the board (" + std::to_string(c.x) + ", " +
                                std::to_string(c.y) + "), skipped");
                continue;
            }
            // Cells are stored row by row without separators: on 6 columns, cell (2, 3) is
            // character 15.
            cells[size_t(c.x) * size_t(col) + size_t(c.y)] = char(block.hrRoadSign);
        }
    };

    blocks[0].hrRoadSign = u'A';
    paint(blocks[0]);
    char letter = 'A', digit = '0';
    std::vector<int> kinds;           // prefabIndex of each group, in order of creation
    std::vector<std::string> groups;  // the characters of each group
    for (size_t i = 1; i < blocks.size(); ++i) {
        BlockData& block = blocks[i];
        // Signs follow list order: movable blocks go on from A with B, C and so on, obstacles
        // start at 1.
        const char sign = block.prefabIndex > 9 ? ++digit : ++letter;
        block.hrRoadSign = char16_t(sign);
        paint(block);
        size_t g = 0;
        while (g < kinds.size() && kinds[g] != block.prefabIndex) ++g;
        // Groups appear in the order their kind is first met, and the escape block is in none.
        // Kinds 1, 2, 1 signed B, C, D give "-BD-C".
        if (g == kinds.size()) {
            kinds.push_back(block.prefabIndex);
            groups.emplace_back();
        }
        groups[g] += sign;
    }

    // The second part is the last letter handed out, for example C for an escape block and two
    // other movable blocks.
    std::string map = cells + "-" + letter;
    if (tail == Tail::Unblock) {
        std::string horizontal, others;
        for (const BlockData& block : blocks) {
            if (block.prefabIndex > 9) continue;
            (block.dir == BlockOrientation::Horizontal ? horizontal : others) += char(block.hrRoadSign);
        }
        map += "-" + horizontal + "-" + others;
    } else {
        for (const std::string& group : groups) map += "-" + group;
    }
    return map;
}

std::vector<HintStep> GetSln(const std::vector<BlockData>& blocks, const std::vector<std::string>& allNodes,
                             int columns) {
    std::vector<HintStep> steps;
    if (columns <= 0) return steps;
    for (size_t k = 1; k < allNodes.size(); ++k) {
        const std::string& prev = allNodes[k - 1];
        const std::string& cur = allNodes[k];
        size_t p = 0;
        while (p < prev.size() && p < cur.size() && prev[p] == cur[p]) ++p;
        if (p >= prev.size() || p >= cur.size()) continue;  // no change: nothing moved
        char moved = cur[p];
        size_t target = p;
        // If the first changed cell held a block, that block moved right or down, and its first
        // later cell in cur is the new top-left: "AA|" to "|AA" gives 1. If it was empty, a block
        // moved left or up into it, and p is already the answer: "|AA" to "AA|" gives 0.
        if (prev[p] != '|') {
            moved = prev[p];
            size_t after = cur.find(moved, p + 1);
            if (after != std::string::npos) target = after;
        }
        const BlockData* block = nullptr;
        for (const BlockData& b : blocks) {
            if (b.hrRoadSign == char16_t(uint8_t(moved))) {
                block = &b;
                break;
            }
        }
        if (!block) {
            eng::LogWarning(std::string("GetSln: no block is marked '") + moved + "', step skipped");
            continue;
        }
        // The flat position splits into row and column: 14 on 6 columns is row 2, column 2.
        steps.emplace_back(block->index, int(target / size_t(columns)), int(target % size_t(columns)));
    }
    return steps;
}

std::vector<HintStep> Solve(std::vector<BlockData>& blocks, int row, int col, Tail tail) {
    const std::string map = ToMap(blocks, row, col, tail);
    if (map.empty()) return {};
    std::vector<std::string> path;
    if (tail == Tail::Unblock) {
        UnBlockHR solver;
        if (!solver.Scan(map)) return {};
        path = solver.GetBestStepPrecess();
    } else {
        HuarongRoad solver(true);
        if (!solver.Scan(map)) return {};
        path = solver.GetBestStepPrecess();
    }
    return GetSln(blocks, path, col);
}

}  // namespace SlidingHints
