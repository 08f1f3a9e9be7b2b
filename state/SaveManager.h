#pragma once
// Reads a data file of records, {"Items": [...]}, from the game's data folder
// (eng::Assets). A missing, empty, malformed or wrongly typed file gives
// std::nullopt and a log line naming the file; the caller carries on without it.
// It has no state: make one wherever a file is read.
//
// Level files are better read with GameManager::ReadLevelFile, which checks
// every stage and keeps the good ones when one stage is bad.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Assets.h"
#include "engine/base/JsonTools.h"
#include "engine/base/Log.h"

template <class T>
class SaveManager {
public:
    // The whole text of the file; empty when it is missing or unreadable (logged).
    static std::string LoadGameDataFromLocal(std::string_view fileName) {
        return eng::Assets::ReadText(fileName).value_or(std::string());
    }

    std::optional<std::vector<T>> GetData(std::string_view fileName) const {
        const std::string text = LoadGameDataFromLocal(fileName);
        if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
            eng::LogWarning(std::string(fileName) + ": no data (the file is missing or empty)");
            return std::nullopt;
        }
        auto items = JsonTools::FromJson<T>(text);
        if (!items) eng::LogWarning(std::string(fileName) + ": no data (the file cannot be read as records)");
        return items;
    }
};
