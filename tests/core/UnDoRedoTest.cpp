/*
 * Checks an undo history on a small record type: what recording, undoing and redoing do to the two
 * stacks, to the entry names and to the records handed back. Recording puts a copy of the record
 * on the undo stack. Undoing hands that copy back, keeps the state passed in for a later redo and
 * moves the entry to the redo stack. Records made between the begin and end of a compound form one
 * entry. Tests that look for a log line open a capture before the call that should write it.
 */
#include "core/UnDoRedo.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

// A record like the mode-3 undo record: one cell and a tag.
struct Rec {
    int x = 0;
    std::string tag;
    // Equality compares contents. Tests that need to know whether two pointers share one object
    // compare get() instead.
    bool operator==(const Rec&) const = default;
};
// nlohmann::json finds this function and its partner by argument-dependent lookup, so both have to
// stay in the namespace of Rec.
void to_json(nlohmann::json& j, const Rec& r) {
    j = {{"x", r.x}, {"tag", r.tag}};
}
void from_json(const nlohmann::json& j, Rec& r) {
    j.at("x").get_to(r.x);
    j.at("tag").get_to(r.tag);
}

using History = UnDoRedo<Rec>;
// Both fields depend on x, so R(5) is {5, "r5"} and a copy that lost either field would compare
// unequal.
std::shared_ptr<Rec> R(int x) {
    return std::make_shared<Rec>(Rec{x, "r" + std::to_string(x)});
}

TEST(UnDoRedo, NewHistoryHasNothingToUndoOrRedo) {
    History h;
    eng::LogCapture log;
    EXPECT_EQ(h.Undo(1), nullptr);
    EXPECT_EQ(h.Redo(1), nullptr);
    EXPECT_FALSE(h.IsUndoPossible());
    EXPECT_FALSE(h.IsRedoPossible());
    EXPECT_EQ(h.GetUndoCount(), 0);
    EXPECT_EQ(h.GetRedoCount(), 0);
    EXPECT_EQ(h.PeekUndo(), nullptr);
    EXPECT_EQ(h.PeekUndoName(), std::nullopt);
    EXPECT_FALSE(log.Contains("pushUNdo"));
}

TEST(UnDoRedo, SnapshotIsIndependentOfTheCallersRecord) {
    History h;
    auto r = R(5);
    h.InsertInUndoRedo(r, "SliderMove");
    // The caller's record is changed after recording. Had the entry kept the caller's pointer, the
    // undo would return 99 instead of 5.
    r->x = 99;
    r->tag = "changed";
    auto back = h.Undo(1);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(*back, (Rec{5, "r5"}));
    EXPECT_NE(back.get(), r.get());
    // The entry hands out its stored copy itself: a second undo of it (after a redo) yields the same object.
    h.Redo(1);
    EXPECT_EQ(h.Undo(1).get(), back.get());
}

TEST(UnDoRedo, UndoRecordsTheLogLineAndMovesTheEntryToRedo) {
    History h;
    h.InsertInUndoRedo(R(1), "SliderMove");
    EXPECT_EQ(h.PeekUndoName(), "SliderMove");
    eng::LogCapture log;
    h.Undo(1);
    EXPECT_TRUE(log.Contains("pushUNdoSliderMove"));
    EXPECT_EQ(h.GetUndoCount(), 0);
    EXPECT_EQ(h.PeekRedoName(), "SliderMove");
}

TEST(UnDoRedo, RecordingAfterUndoEmptiesRedo) {
    History h;
    h.InsertInUndoRedo(R(1), "a");
    h.InsertInUndoRedo(R(2), "b");
    // One entry on each stack makes the next recording show both effects: undo grows to 2 and redo
    // drops to 0.
    h.Undo(1);
    ASSERT_EQ(h.GetRedoCount(), 1);
    h.InsertInUndoRedo(R(3), "c");
    EXPECT_EQ(h.GetUndoCount(), 2);
    EXPECT_EQ(h.GetRedoCount(), 0);
}

TEST(UnDoRedo, MultiLevelUndoThenRedoWalksBack) {
    History h;
    h.InsertInUndoRedo(R(1), "older");
    h.InsertInUndoRedo(R(2), "newer");
    auto s = R(3);
    // Here s is the state after both entries. Undoing "newer" yields 2 and keeps 3, undoing
    // "older" yields 1 and keeps 2, and the third level finds nothing but must not turn the result
    // into null.
    auto undone = h.Undo(3, s);  // more levels than entries: the extra ones do nothing
    ASSERT_NE(undone, nullptr);
    EXPECT_EQ(undone->x, 1);
    EXPECT_EQ(h.GetRedoCount(), 2);

    auto first = h.Redo(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->x, 2);  // the state after the older entry
    auto second = h.Redo(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(*second, *s);
    EXPECT_NE(second.get(), s.get());  // a copy of s, not s
    EXPECT_EQ(h.Redo(1), nullptr);
    EXPECT_EQ(h.GetUndoCount(), 2);
}

TEST(UnDoRedo, NonPositiveLevelsChangeNothing) {
    History h;
    h.InsertInUndoRedo(R(1), "a");
    // The state passed in must not be stored either, so both counts are checked for zero and for a
    // negative level.
    for (int levels : {0, -2}) {
        EXPECT_EQ(h.Undo(levels, R(7)), nullptr) << levels;
        EXPECT_EQ(h.GetUndoCount(), 1) << levels;
        EXPECT_EQ(h.GetRedoCount(), 0) << levels;
    }
}

TEST(UnDoRedo, UndoStackEnumeratesNewestFirstWithTheRecordedCopies) {
    History h;
    for (int x : {1, 2, 3}) h.InsertInUndoRedo(R(x), "SliderMove");
    std::vector<int> seen;
    for (const auto& entry : h.GetUndoStack()) seen.push_back(entry->preT()->x);
    EXPECT_EQ(seen, (std::vector<int>{3, 2, 1}));
}

TEST(UnDoRedo, ClearEmptiesBothStacks) {
    History h;
    h.InsertInUndoRedo(R(1), "a");
    h.InsertInUndoRedo(R(2), "b");
    // One undo leaves an entry on each stack, so Clear has something to remove from both.
    h.Undo(1);
    h.Clear();
    EXPECT_EQ(h.GetUndoCount(), 0);
    EXPECT_EQ(h.GetRedoCount(), 0);
}

// Records during an undo are still taken, with an error line.
struct Sneaky : StateStore<Rec> {
    Sneaky(History& h, std::shared_ptr<Rec> r) : StateStore<Rec>(std::move(r), "sneaky"), history(h) {}
    // This runs inside the history's own Undo, which is how a recording can arrive while
    // InUndoRedo() is true.
    std::shared_ptr<Rec> UnExecute(std::shared_ptr<Rec> obj) override {
        history.InsertInUndoRedo(R(9), "inner");
        EXPECT_TRUE(history.InUndoRedo());
        return StateStore<Rec>::UnExecute(std::move(obj));
    }
    History& history;
};

TEST(UnDoRedo, RecordingDuringUndoLogsButRecords) {
    History h;
    h.Do(std::make_unique<Sneaky>(h, R(1)));
    eng::LogCapture log;
    h.Undo(1);
    EXPECT_TRUE(log.Contains("Involking do within an undo/redo action."));
    // The entry recorded during the undo ends up on the undo stack, and the flag is down again
    // once Undo returns.
    EXPECT_EQ(h.PeekUndoName(), "inner");
    EXPECT_FALSE(h.InUndoRedo());
}

TEST(UnDoRedo, NestedCompoundsBecomeOneEntry) {
    History h;
    h.InsertInUndoRedo(R(0), "before");
    // The undone entry gives redo something to lose, which shows at what moment a compound empties
    // it.
    h.Undo(1);
    ASSERT_EQ(h.GetRedoCount(), 1);

    h.BeginCompoundDo("a");
    h.InsertInUndoRedo(R(1), "x");
    h.BeginCompoundDo("b");
    h.InsertInUndoRedo(R(2), "y");
    h.EndCompoundDo();
    h.InsertInUndoRedo(R(3), "z");
    // Members of an open compound do not count as undo entries, not even after the inner compound
    // has closed.
    EXPECT_EQ(h.GetUndoCount(), 0);
    EXPECT_EQ(h.GetRedoCount(), 1);  // still there until the outermost compound closes
    h.EndCompoundDo();

    EXPECT_EQ(h.GetRedoCount(), 0);
    ASSERT_EQ(h.GetUndoCount(), 1);
    auto* top = dynamic_cast<const CompoundMemento<Rec>*>(h.PeekUndo());
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->name(), "a");
    ASSERT_EQ(top->Size(), 3);
    EXPECT_EQ(top->commands[0]->name(), "x");
    auto* inner = dynamic_cast<const CompoundMemento<Rec>*>(top->commands[1].get());
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->name(), "b");
    EXPECT_EQ(inner->parent(), top);
    ASSERT_EQ(inner->Size(), 1);
    EXPECT_EQ(inner->commands[0]->name(), "y");
    EXPECT_EQ(top->commands[2]->name(), "z");

    // Undone as one: the first member's restored state comes back, everything moves to redo.
    auto undone = h.Undo(1, R(4));
    ASSERT_NE(undone, nullptr);
    // The members were recorded with 1, 2 and 3, so 1 is the state from before the whole group.
    EXPECT_EQ(undone->x, 1);
    EXPECT_EQ(h.GetUndoCount(), 0);
    EXPECT_EQ(h.GetRedoCount(), 1);
    // Redo re-applies every member and reports the last member's state.
    auto redone = h.Redo(1);
    ASSERT_NE(redone, nullptr);
    // The 4 is the state given to the undo above, so it must have been kept by the last member.
    EXPECT_EQ(redone->x, 4);
}

TEST(UnDoRedo, EmptyCompoundIsStillOneEntry) {
    History h;
    h.BeginCompoundDo("empty");
    h.EndCompoundDo();
    ASSERT_EQ(h.GetUndoCount(), 1);
    // Null does not mean that the stack was empty: the entry is there, but it has no member to
    // supply a state.
    EXPECT_EQ(h.Undo(1, R(1)), nullptr);
    EXPECT_EQ(h.Redo(1), nullptr);
}

TEST(UnDoRedo, EndingWithNothingOpenOnlyLogs) {
    History h;
    h.InsertInUndoRedo(R(1), "a");
    h.InsertInUndoRedo(R(2), "b");
    h.Undo(1);
    eng::LogCapture log;
    h.EndCompoundDo();
    EXPECT_TRUE(log.Contains("Ending a non-existing complex memento"));
    EXPECT_EQ(h.GetUndoCount(), 1);
    // Closing a real compound would empty redo. The stray end call must leave it alone.
    EXPECT_EQ(h.GetRedoCount(), 1);
}

TEST(CompoundMemento, SetNameFollowsTheMemberCount) {
    struct Row {
        const char* label;
        int members;
        std::string expected;
    };
    for (const Row& row : {Row{"none keeps its name", 0, "own"}, Row{"one lends its name", 1, "m0"},
                           Row{"several share a name", 2, "删除元素"}}) {
        CompoundMemento<Rec> c("own");
        for (int i = 0; i < row.members; ++i) {
            std::string name = "m";
            name += std::to_string(i);
            c.Add(std::make_unique<StateStore<Rec>>(R(i), name));
        }
        // A single member's name replaces the compound's own. With two members neither m0 nor m1
        // is used, but a fixed text.
        c.SetName();
        EXPECT_EQ(c.name(), row.expected) << row.label;
    }
}

TEST(UnDoRedo, InstanceIsSharedPerRecordType) {
    // The shared instance outlives a single test, so the other tests build local histories and
    // cannot see each other's entries.
    EXPECT_EQ(&History::Instance(), &History::Instance());
}

}  // namespace
