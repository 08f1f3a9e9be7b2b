#pragma once
// The undo record of the sliding modes: which block moved and where its
// top-left cell was before the move (SliderBoard::UndoRecordOf). The undo
// history deep-copies it through JSON, so it has a JSON form.

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "core/Level.h"

struct SliderUndoRecord {
    int32_t index = -1;  // the moved block's `index` on its board
    Cell leftUp;         // the block's top-left cell before the move

    SliderUndoRecord() = default;
    SliderUndoRecord(int32_t index_, Cell leftUp_) : index(index_), leftUp(leftUp_) {}

    bool operator==(const SliderUndoRecord&) const = default;
};

void to_json(nlohmann::json& j, const SliderUndoRecord& r);
void from_json(const nlohmann::json& j, SliderUndoRecord& r);
