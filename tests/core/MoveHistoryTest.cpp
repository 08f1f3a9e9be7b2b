// The move history of a play area: the count it gives through moves, undos,
// refused undos and a restored game whose early moves have no records.

#include "core/MoveHistory.h"

#include <gtest/gtest.h>

#include "core/SliderUndoRecord.h"

namespace {

using History = MoveHistory<SliderUndoRecord>;
const SliderUndoRecord a{0, {2, 0}}, b{1, {1, 3}}, c{0, {2, 1}};

TEST(MoveHistory, CountsMovesLessUndosAndNeverUndoesPastARestoredBase) {
    History h;
    h.Start(2);  // a save of four moves that kept the last two
    h.Push(a);
    h.Push(b);
    EXPECT_EQ(h.Count(), 4);
    EXPECT_EQ(h.Records(), (std::vector<SliderUndoRecord>{a, b})) << "oldest first";

    EXPECT_EQ(h.Undo(), b);
    EXPECT_EQ(h.Undo(), a);
    EXPECT_EQ(h.Count(), 2);
    EXPECT_FALSE(h.CanUndo());
    EXPECT_EQ(h.Undo(), std::nullopt) << "the moves before the save cannot be undone";
    EXPECT_EQ(h.Count(), 2);

    h.Start();
    EXPECT_EQ(h.Count(), 0);
    EXPECT_TRUE(h.Records().empty());
    h.Start(-3);
    EXPECT_EQ(h.Count(), 0) << "a count never starts below nothing";
}

TEST(MoveHistory, ARefusedUndoLeavesTheMoveMadeAndUndoableInItsPlace) {
    History h;
    h.Push(a);
    h.Push(b);
    const auto taken = h.Undo();
    ASSERT_TRUE(taken);
    h.Refused(*taken);
    EXPECT_EQ(h.Count(), 2);
    h.Push(c);
    EXPECT_EQ(h.Records(), (std::vector<SliderUndoRecord>{a, b, c}));
    EXPECT_EQ(h.Undo(), c);
    EXPECT_EQ(h.Undo(), b);
}

}  // namespace
