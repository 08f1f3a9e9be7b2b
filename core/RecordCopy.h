#pragma once
// Deep copy of a plain record by writing it to JSON text and reading it back,
// so the copy shares nothing with the source. The undo history keeps its
// snapshots this way; a record type only needs to_json/from_json.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

template <class T>
T DeepCopyRecord(const T& record) {
    const std::string text = nlohmann::json(record).dump();
    return nlohmann::json::parse(text).template get<T>();
}

// A missing record (nullptr) copies to a missing record.
template <class T>
std::shared_ptr<T> DeepCopyRecord(const std::shared_ptr<T>& record) {
    if (!record) return nullptr;
    return std::make_shared<T>(DeepCopyRecord(*record));
}
