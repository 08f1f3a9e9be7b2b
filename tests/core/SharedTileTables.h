#pragma once
// Included once by a test binary: its test processes make the 4 x 4 tables
// once between them. The first writes this cache file, the others read it (a
// damaged or foreign one is built again, as in the game).

#include <gtest/gtest.h>

#include <filesystem>

#include "core/FifteenPatternTables.h"

namespace {

class SharedTileTables : public ::testing::Environment {
public:
    void SetUp() override {
        fifteen::SetCacheFile(std::filesystem::temp_directory_path() / "blockaway-tests-tile-tables.bin");
    }
};
[[maybe_unused]] ::testing::Environment* const kSharedTileTables =
    ::testing::AddGlobalTestEnvironment(new SharedTileTables);

}  // namespace
