#pragma once
// Entries of the undo history (UnDoRedo.h): the snapshot entry StateStore and
// the nested CompoundMemento. Records are handed around as shared pointers;
// nullptr stands for "no record". The entries never look inside a record.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/RecordCopy.h"

template <class T>
class ICommand {
public:
    using Ref = std::shared_ptr<T>;

    virtual ~ICommand() = default;

    const std::string& name() const { return _name; }
    void set_name(std::string value) { _name = std::move(value); }

    // The state that an undo of this entry restores: the copy taken when the
    // entry was recorded (nullptr for a compound). The mode-3 save writes it.
    const Ref& preT() const { return _preT; }

    virtual Ref GetState() = 0;
    virtual Ref Execute() = 0;           // re-apply the change (redo)
    virtual Ref UnExecute(Ref obj) = 0;  // revert it; obj is the state current at the undo

protected:
    std::string _name;
    Ref _T;      // the entry's current state
    Ref _preT;   // the state before the change
    Ref _nextT;  // the state after the change; set by the first undo
};

// One snapshot. It keeps the caller's record as its current state and a deep
// copy of it as the state to restore, so later changes to the caller's record
// do not reach the history.
template <class T>
class StateStore : public ICommand<T> {
public:
    using Ref = typename ICommand<T>::Ref;

    StateStore(Ref t, std::string name) {
        this->_name = std::move(name);
        this->_T = t;
        this->_preT = DeepCopyRecord(t);
    }

    Ref GetState() override { return this->_T; }

    Ref Execute() override {
        this->_T = this->_nextT;
        return this->_nextT;
    }

    // Hands out the stored copy itself: undoing the same entry twice yields the same object.
    Ref UnExecute(Ref obj) override {
        this->_nextT = DeepCopyRecord(obj);
        this->_T = this->_preT;
        return this->_preT;
    }
};

// Several entries undone and redone as one.
template <class T>
class CompoundMemento : public ICommand<T> {
public:
    using Ref = typename ICommand<T>::Ref;

    explicit CompoundMemento(std::string name = {}) { this->_name = std::move(name); }

    void Add(std::unique_ptr<ICommand<T>> m) { commands.push_back(std::move(m)); }
    int Size() const { return static_cast<int>(commands.size()); }

    // Several members take the name "删除元素"; a single member lends its own.
    void SetName() {
        if (commands.size() > 1) {
            this->_name = "删除元素";
        } else if (commands.size() == 1) {
            this->_name = commands.front()->name();
        }
    }

    CompoundMemento* parent() const { return _parent; }
    void set_parent(CompoundMemento* p) { _parent = p; }

    Ref GetState() override { return nullptr; }

    Ref Execute() override {
        if (commands.empty()) return nullptr;
        for (auto& c : commands) c->Execute();
        return commands.back()->GetState();
    }

    // Newest member first; each earlier member is handed the state of the one
    // after it as that member stands once reverted.
    Ref UnExecute(Ref obj) override {
        if (commands.empty()) return nullptr;
        Ref current = std::move(obj);
        for (auto it = commands.rbegin(); it != commands.rend(); ++it) {
            (*it)->UnExecute(current);
            current = (*it)->GetState();
        }
        return commands.front()->GetState();
    }

    std::vector<std::unique_ptr<ICommand<T>>> commands;  // in the order recorded

private:
    CompoundMemento* _parent = nullptr;  // the compound this one is nested in; not owned
};
