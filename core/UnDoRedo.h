#pragma once
// The undo/redo history of one game, generic over the record that reverts one
// move. The controller records the state that undoing a move must restore
// before the move; Undo hands that record back. Entries may be grouped into
// nested compounds that are undone as one. Main thread only.

#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <utility>
#include <vector>

#include "core/UndoCommand.h"
#include "engine/base/Log.h"

// A stack of history entries. Iterating yields the entries newest first.
template <class T>
class CommandStack {
public:
    using Entry = std::unique_ptr<ICommand<T>>;

    void Push(Entry e) { items_.push_back(std::move(e)); }
    Entry Pop() {
        Entry e = std::move(items_.back());
        items_.pop_back();
        return e;
    }
    const ICommand<T>* Peek() const { return items_.empty() ? nullptr : items_.back().get(); }
    int Count() const { return static_cast<int>(items_.size()); }
    bool Empty() const { return items_.empty(); }
    void Clear() { items_.clear(); }

    auto begin() const { return items_.rbegin(); }
    auto end() const { return items_.rend(); }

private:
    std::vector<Entry> items_;  // the back is the top
};

template <class T>
class UnDoRedo {
public:
    using Ref = std::shared_ptr<T>;

    UnDoRedo() = default;
    UnDoRedo(const UnDoRedo&) = delete;
    UnDoRedo& operator=(const UnDoRedo&) = delete;

    // The shared history of this record type, made on first use.
    static UnDoRedo& Instance() {
        static UnDoRedo instance;
        return instance;
    }

    // Records a snapshot of `t`; later changes to *t do not reach the entry.
    void InsertInUndoRedo(Ref t, std::string name) {
        Do(std::make_unique<StateStore<T>>(std::move(t), std::move(name)));
    }
    void InsertInUndoRedo(const T& t, std::string name) {
        InsertInUndoRedo(std::make_shared<T>(t), std::move(name));
    }

    // Into the innermost open compound if there is one, else onto the undo stack.
    void Do(std::unique_ptr<ICommand<T>> command) {
        if (inUndoRedo) eng::LogError("Involking do within an undo/redo action.");
        if (curCompound) {
            curCompound->Add(std::move(command));
        } else {
            _Do(std::move(command));
        }
    }

    // Reverts up to `levels` entries, newest first, and returns the state the
    // last one restores; nullptr when nothing was undone.
    Ref Undo(int levels, Ref obj = nullptr) {
        inUndoRedo = true;
        Ref result;
        Ref current = std::move(obj);
        for (int i = 0; i < levels; ++i) {
            if (_Undocommands.Empty()) continue;
            auto entry = _Undocommands.Pop();
            result = entry->UnExecute(current);
            eng::LogDebug("pushUNdo" + entry->name());
            _Redocommands.Push(std::move(entry));
            current = result;
        }
        inUndoRedo = false;
        return result;
    }

    Ref Redo(int levels) {
        inUndoRedo = true;
        eng::LogDebug("Redo:True");
        Ref result;
        for (int i = 0; i < levels; ++i) {
            if (_Redocommands.Empty()) continue;
            auto entry = _Redocommands.Pop();
            result = entry->Execute();
            _Undocommands.Push(std::move(entry));
        }
        inUndoRedo = false;
        return result;
    }

    // Empties both stacks; open compounds stay open.
    void Clear() {
        _Undocommands.Clear();
        _Redocommands.Clear();
    }

    const ICommand<T>* PeekUndo() const { return _Undocommands.Peek(); }
    const ICommand<T>* PeekRedo() const { return _Redocommands.Peek(); }
    std::optional<std::string> PeekUndoName() const { return NameOf(PeekUndo()); }
    std::optional<std::string> PeekRedoName() const { return NameOf(PeekRedo()); }
    int GetUndoCount() const { return _Undocommands.Count(); }
    int GetRedoCount() const { return _Redocommands.Count(); }
    bool IsUndoPossible() const { return !_Undocommands.Empty(); }
    bool IsRedoPossible() const { return !_Redocommands.Empty(); }
    const CommandStack<T>& GetUndoStack() const { return _Undocommands; }
    bool InUndoRedo() const { return inUndoRedo; }

    // Entries recorded until the matching EndCompoundDo form one compound;
    // compounds nest.
    void BeginCompoundDo(std::string name) {
        auto compound = std::make_unique<CompoundMemento<T>>(std::move(name));
        CompoundMemento<T>* opened = compound.get();
        if (curCompound) {
            compound->set_parent(curCompound);
            curCompound->Add(std::move(compound));
        } else {
            tempCommand = std::move(compound);
        }
        curCompound = opened;
    }

    // Closing the outermost compound makes the whole tree one undo entry (an
    // empty one too) and only then empties the redo stack.
    void EndCompoundDo() {
        if (!tempCommand) {
            eng::LogError("Ending a non-existing complex memento");
            return;
        }
        if (curCompound->parent()) {
            curCompound = curCompound->parent();
            return;
        }
        curCompound = nullptr;
        _Do(std::move(tempCommand));
    }

private:
    void _Do(std::unique_ptr<ICommand<T>> command) {
        _Redocommands.Clear();
        _Undocommands.Push(std::move(command));
    }

    static std::optional<std::string> NameOf(const ICommand<T>* c) {
        if (!c) return std::nullopt;
        return c->name();
    }

    CommandStack<T> _Undocommands;
    CommandStack<T> _Redocommands;
    bool inUndoRedo = false;                          // set only during one Undo or Redo call
    std::unique_ptr<CompoundMemento<T>> tempCommand;  // the outermost open compound
    CompoundMemento<T>* curCompound = nullptr;        // the innermost open one; not owned
};
