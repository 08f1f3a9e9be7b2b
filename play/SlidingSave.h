#pragma once
// The unfinished UNBLOCK or ESCAPE stage, kept under "NormalModeGameSave<mode>"
// and written on every move, so that quitting mid-stage (the window closed,
// the program killed, the phone sending it to the background) loses nothing.
// One JSON object:
//   {"tier":1,"stage":2,"stageHash":"9f0c...","moves":3,
//    "blocks":[{"x":2,"y":3},...],                   top-left cell of each movable block by index
//    "undo":[{"index":1,"leftUp":{"x":1,"y":4}},...]} the undo history, oldest first
//
// "stageHash" fingerprints the stage record the game was played on: a level
// file changed since makes the save stale. Reading refuses a damaged save
// (unreadable, numbers out of range) and placing refuses one that does not fit
// the stage (another block count, a block off its line, off the board or on
// another block); the caller logs the reason and starts the stage fresh.

#include <optional>
#include <string>
#include <vector>

#include "core/Level.h"
#include "core/SliderUndoRecord.h"

struct SlidingSave {
    int tier = 0, stage = 0;
    std::string stageHash;
    int moves = 0;
    std::vector<Cell> blocks;
    std::vector<SliderUndoRecord> undo;
};

// "NormalModeGameSave1" / "NormalModeGameSave2".
std::string SlidingSaveKey(int mode);

// A short fingerprint of a stage record (its JSON form).
std::string StageHash(const Level& stage);

std::string WriteSlidingSave(const SlidingSave& save);
// The save, or nullopt with the reason in `why`.
std::optional<SlidingSave> ReadSlidingSave(const std::string& text, std::string& why);

// The stage record with each movable block moved to its saved top-left cell,
// or nullopt with the reason in `why` when the save does not fit `stage` of
// `mode` (1 UNBLOCK 6 x 6, 2 ESCAPE 5 x 4; the stage hash is checked too).
std::optional<Level> PlaceSavedBlocks(const Level& stage, int mode, const SlidingSave& save, std::string& why);
