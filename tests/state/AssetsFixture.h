#pragma once
// A data folder of the test's own: files written into a fresh folder that
// eng::Assets reads from while the test runs.

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Assets.h"
#include "tests/engine/sqlite/TempDir.h"
#include "tests/state/StoreFixture.h"

class AssetsTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        eng::Assets::SetRoot(dir_.path());
    }
    void TearDown() override {
        eng::Assets::SetRoot({});
        StoreTest::TearDown();
    }
    void Write(const std::string& relPath, const std::string& text) {
        auto path = dir_.path() / relPath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    void CopyShippedTemplates() {
        std::filesystem::copy_file(BLOCKAWAY_SOURCE_DIR "/assets/BlockTemplates.json",
                                   dir_.path() / "BlockTemplates.json");
    }
    const std::filesystem::path& root() const { return dir_.path(); }

private:
    TempDir dir_;
};
