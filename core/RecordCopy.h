#pragma once
// Deep copy of a record held by the undo history: a JSON round trip
// (Tools::JSONDeepClone), so the copy shares nothing with the source.

#include <memory>

#include "engine/base/JsonTools.h"

// A missing record (nullptr) copies to a missing record.
template <class T>
std::shared_ptr<T> DeepCopyRecord(const std::shared_ptr<T>& record) {
    if (!record) return nullptr;
    return std::make_shared<T>(Tools::JSONDeepClone(*record));
}
