#pragma once
// The JSON wrappers that carry arrays, lists and single records as one object
// with a named member, as the data files and saves store them:
//   JsonTools::ToJson(items)       -> {"Items":[...]}
//   JsonTools::ToJsonList(items)   -> {"ItemList":[...]}
//   JsonTools::ToJsonItem(item)    -> {"Item":...}
// and their readers. T maps itself with nlohmann to_json / from_json.
//
// Nothing here throws: unreadable text (malformed, wrong member types, a
// missing wrapper member) gives nullopt and a log line, except
// GetListFromJson, which gives an empty list. A reader takes a whole array
// or nothing: one bad element fails the lot.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Color.h"

namespace JsonTools {

namespace detail {
void LogFailure(std::string_view what, std::string_view text, std::string_view error);
std::string Dump(const nlohmann::json& j, bool prettyPrint);

// The wrapper member `key` of `text` read as a T. nullopt when the text is
// bad or the member is missing or null; `missing` tells those apart.
template <class T>
std::optional<T> ReadMember(std::string_view text, const char* key, const char* what,
                            bool* missing = nullptr) {
    if (missing) *missing = false;
    try {
        nlohmann::json j = nlohmann::json::parse(text);
        if (j.is_object()) {
            auto it = j.find(key);
            if (it != j.end() && !it->is_null()) return it->template get<T>();
        } else if (!j.is_null()) {
            LogFailure(what, text, "not a JSON object");
            return std::nullopt;
        }
        if (missing)
            *missing = true;
        else
            LogFailure(what, text, std::string("no \"") + key + "\" member");
    } catch (const std::exception& e) {
        LogFailure(what, text, e.what());
    }
    return std::nullopt;
}

template <class V>
std::string Wrap(const char* key, const V& value, bool prettyPrint, const char* what) {
    try {
        nlohmann::json j = nlohmann::json::object();
        j[key] = value;
        return Dump(j, prettyPrint);
    } catch (const std::exception& e) {
        LogFailure(what, "", e.what());
        return {};  // empty text: every reader treats it as nothing stored
    }
}
}  // namespace detail

template <class T>
std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
    return detail::Wrap("Items", array, prettyPrint, "JsonTools::ToJson");
}

template <class T>
std::string ToJsonList(const std::vector<T>& list, bool prettyPrint = false) {
    return detail::Wrap("ItemList", list, prettyPrint, "JsonTools::ToJsonList");
}

template <class T>
std::string ToJsonItem(const T& item) {
    return detail::Wrap("Item", item, false, "JsonTools::ToJsonItem");
}

template <class T>
std::optional<std::vector<T>> FromJson(std::string_view json) {
    return detail::ReadMember<std::vector<T>>(json, "Items", "JsonTools::FromJson");
}

// Empty text, "null", "{}" or {"ItemList":null} all read as an empty list.
template <class T>
std::vector<T> GetListFromJson(std::string_view json) {
    if (json.find_first_not_of(" \t\r\n") == std::string_view::npos) return {};
    bool missing = false;
    auto list = detail::ReadMember<std::vector<T>>(json, "ItemList", "JsonTools::GetListFromJson", &missing);
    return list ? std::move(*list) : std::vector<T>{};
}

template <class T>
std::optional<T> GetItemFromJson(std::string_view json) {
    return detail::ReadMember<T>(json, "Item", "JsonTools::GetItemFromJson");
}

// The member `key` of `object` as a whole number that fits 32 bits, for the
// from_json of records read from files and saves. nlohmann would cut a
// fraction silently and turn a huge number into an undefined conversion, so
// both throw a type error here, as a wrong member type does (the readers
// above turn it into nothing read and a log line).
int32_t ReadInt32(const nlohmann::json& object, const char* key);

}  // namespace JsonTools

// The same {"Items":[...]} wrapping, as the services configuration uses it.
namespace JsonHelper {

template <class T>
std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
    return JsonTools::detail::Wrap("Items", array, prettyPrint, "JsonHelper::ToJson");
}

template <class T>
std::optional<std::vector<T>> FromJson(std::string_view json) {
    return JsonTools::detail::ReadMember<std::vector<T>>(json, "Items", "JsonHelper::FromJson");
}

}  // namespace JsonHelper

namespace Tools {

// A copy made by a JSON round trip, so it holds exactly what the record's
// JSON mapping carries. Should the round trip fail (logged), a plain copy.
template <class T>
T JSONDeepClone(const T& obj) {
    auto copy = JsonTools::GetItemFromJson<T>(JsonTools::ToJsonItem(obj));
    return copy ? std::move(*copy) : T(obj);
}

// "RRGGBB" (opaque) or "RRGGBBAA", two hex digits per channel read from
// positions 0, 2, 4 and 6; characters after the eighth are not read.
// Anything else: a log line and opaque white.
eng::Color HexToColor(std::string_view hex);

}  // namespace Tools

namespace DictionaryExtension {

// The value under `key`, or nullopt when the map has none.
template <class Map, class Key>
std::optional<typename Map::mapped_type> TryGet(const Map& dict, const Key& key) {
    auto it = dict.find(key);
    if (it == dict.end()) return std::nullopt;
    return it->second;
}

}  // namespace DictionaryExtension
