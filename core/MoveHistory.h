#pragma once
// The moves of one game on a play area: for each move made, the record that
// undoing it restores (the state before the move), kept in the undo history
// (UnDoRedo.h). It is the one source of the game's move count, which the HUD
// shows and the result panel rates.
//
// A game restored from a save may bring back fewer undo records than moves:
// the moves made before the save without a record still count but cannot be
// undone (`Start(madeBefore)`).
//
//   Start(2); Push(a); Push(b);  -> Count() 4, Undoable() 2
//   Undo() -> b;  Undo() -> a;   -> Count() 2, Undoable() 0
//   Undo() -> nullopt            -> Count() 2

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/UnDoRedo.h"

template <class Record>
class MoveHistory {
public:
    // A new game: no move to undo, `madeBefore` moves already made (negative counts as 0).
    void Start(int madeBefore = 0) {
        undo_.Clear();
        madeBefore_ = std::max(0, madeBefore);
    }

    // A move is made; `before` is what undoing it restores. `name` goes to the undo log.
    void Push(const Record& before, const std::string& name = "SliderMove") {
        undo_.InsertInUndoRedo(before, name);
    }

    // The newest undoable move taken back: its record, or nullopt when none is left.
    std::optional<Record> Undo() {
        if (!undo_.IsUndoPossible()) return std::nullopt;
        auto record = undo_.Undo(1, nullptr);
        if (!record) return std::nullopt;
        return *record;
    }

    // The board would not take `record` back: the move stands and stays undoable.
    void Refused(const Record& record, const std::string& name = "SliderMove") { Push(record, name); }

    int Count() const { return madeBefore_ + undo_.GetUndoCount(); }  // moves made less moves undone
    int Undoable() const { return undo_.GetUndoCount(); }
    bool CanUndo() const { return undo_.IsUndoPossible(); }

    // The undoable moves' records, oldest first (what a save writes).
    std::vector<Record> Records() const {
        std::vector<Record> oldestFirst;
        for (const auto& entry : undo_.GetUndoStack())  // newest first
            if (entry->preT()) oldestFirst.push_back(*entry->preT());
        std::reverse(oldestFirst.begin(), oldestFirst.end());
        return oldestFirst;
    }

private:
    UnDoRedo<Record> undo_;
    int madeBefore_ = 0;  // moves made before a restored save's records
};
