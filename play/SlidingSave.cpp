/*
 * Turns a sliding-block game into JSON text and back, then fits the result onto its stage. Reading
 * takes two steps: ReadSlidingSave checks the text on its own, and PlaceSavedBlocks checks the
 * parsed save against the stage, first the hash, then the block count, the cells of each block and
 * the undo history. Both return nullopt and set `why` when they refuse.
 */
#include "play/SlidingSave.h"

#include <cstdint>
#include <cstdio>
#include <set>

#include <nlohmann/json.hpp>

#include "core/DirSlider.h"
#include "core/Mode.h"
#include "engine/base/JsonTools.h"

namespace {

using JsonTools::ReadInt32;

constexpr int kMaxMoves = 1'000'000;  // far beyond any game; a larger count is damage

// In this file a cell's x is the row and y the column, so the bounds are (rows, cols). A mode
// other than Escape gets the Unblock size.
Cell BoardSize(int mode) {
    const ModeInfo& m = *FindMode(ModeOf(mode) == Mode::Escape ? Mode::Escape : Mode::Unblock);
    return Cell(m.rows, m.cols);
}

}  // namespace

std::string SlidingSaveKey(int mode) {
    return "NormalModeGameSave" + std::to_string(mode);
}

std::string StageHash(const Level& stage) {
    // dump() writes object keys in sorted order, so equal records give equal text. A change to any
    // value in the JSON form changes the text hashed, and with it the fit of older saves.
    const std::string text = nlohmann::json(stage).dump();
    uint64_t h = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

std::string WriteSlidingSave(const SlidingSave& save) {
    nlohmann::json j{{"tier", save.tier},   {"stage", save.stage},   {"stageHash", save.stageHash},
                     {"moves", save.moves}, {"blocks", save.blocks}, {"undo", save.undo}};
    return j.dump();
}

std::optional<SlidingSave> ReadSlidingSave(const std::string& text, std::string& why) {
    try {
        const nlohmann::json j = nlohmann::json::parse(text);
        SlidingSave s;
        s.tier = ReadInt32(j, "tier");
        s.stage = ReadInt32(j, "stage");
        s.stageHash = j.at("stageHash").get<std::string>();
        s.moves = ReadInt32(j, "moves");
        for (const auto& c : j.at("blocks")) s.blocks.push_back(c.get<Cell>());
        for (const auto& u : j.at("undo"))
            s.undo.emplace_back(ReadInt32(u, "index"), u.at("leftUp").get<Cell>());
        // Only limits that need no stage are tested here; block cells and undo indexes wait for
        // PlaceSavedBlocks.
        if (s.tier < 1 || s.stage < 1 || s.moves < 0 || s.moves > kMaxMoves || s.blocks.empty()) {
            why = "numbers out of range";
            return std::nullopt;
        }
        return s;
    } catch (const std::exception& e) {
        why = std::string("unreadable (") + e.what() + ")";
        return std::nullopt;
    }
}

std::optional<Level> PlaceSavedBlocks(const Level& stage, int mode, const SlidingSave& save, std::string& why) {
    if (save.stageHash != StageHash(stage)) {
        why = "the stage has changed since it was saved";
        return std::nullopt;
    }
    if (save.blocks.size() != stage.sliders.size()) {
        why = "it has " + std::to_string(save.blocks.size()) + " blocks, the stage " +
              std::to_string(stage.sliders.size());
        return std::nullopt;
    }
    const Cell size = BoardSize(mode);
    Level placed = stage;
    std::set<std::pair<int, int>> taken;
    // Claims the cells of one piece and stops at the first that is off the board or already
    // claimed. Cells claimed before the stop stay in `taken`, which does no harm because a false
    // result ends the placing.
    auto take = [&](const std::vector<Cell>& cells) {
        for (const Cell& c : cells) {
            if (c.x < 0 || c.y < 0 || c.x >= size.x || c.y >= size.y) return false;
            if (!taken.insert({c.x, c.y}).second) return false;
        }
        return true;
    };
    for (const SliderData& o : placed.obstacles)
        if (!take(o.occupa)) {
            why = "the stage's obstacles overlap";
            return std::nullopt;
        }
    for (size_t i = 0; i < placed.sliders.size(); ++i) {
        SliderData& b = placed.sliders[i];
        // The whole block moves by one offset. With its top-left cell at (2,1) and (2,3) saved,
        // the shift is (0,2): x stays 0, as a horizontal block needs, and a cell at (2,2) goes to
        // (2,4).
        const Cell shift = save.blocks[i] - DirSlider::LeftUp(b.occupa);
        // UNBLOCK's blocks slide along their line only.
        if (ModeOf(mode) == Mode::Unblock && ((b.dir == BlockOrientation::Horizontal && shift.x != 0) ||
                          (b.dir == BlockOrientation::Vertical && shift.y != 0))) {
            why = "block " + std::to_string(i) + " is off its line";
            return std::nullopt;
        }
        for (Cell& c : b.occupa) c += shift;
        if (!take(b.occupa)) {
            why = "block " + std::to_string(i) + " is off the board or on another block";
            return std::nullopt;
        }
    }
    // Undoing past the saved count would count below the stage's start.
    if (static_cast<int64_t>(save.undo.size()) > save.moves) {
        why = "the undo history has " + std::to_string(save.undo.size()) + " moves, the count " +
              std::to_string(save.moves);
        return std::nullopt;
    }
    for (const SliderUndoRecord& u : save.undo)
        if (u.index < 0 || u.index >= static_cast<int>(placed.sliders.size())) {
            why = "the undo history names no block " + std::to_string(u.index);
            return std::nullopt;
        }
    return placed;
}
