// Level files from anywhere: any bytes go through the level-file reader and the
// stage checks of both sliding modes. Besides not crashing, every stage that is
// accepted must be sound by itself and read back the same after being written.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/BlockTemplates.h"
#include "core/Mode.h"
#include "core/StageValidator.h"
#include "engine/base/Log.h"

namespace {

const BlockTemplateSet& Templates(int mode) {
    static const BlockTemplateSet sets[2] = {
        [] {
            auto s = LoadBlockTemplates(BLOCKAWAY_SOURCE_DIR "/assets/BlockTemplates.json", 1);
            if (!s) std::abort();
            return *s;
        }(),
        [] {
            auto s = LoadBlockTemplates(BLOCKAWAY_SOURCE_DIR "/assets/BlockTemplates.json", 2);
            if (!s) std::abort();
            return *s;
        }(),
    };
    return sets[mode - 1];
}

void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz_level_file: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    eng::SetLogLevel(eng::LogLevel::Error);  // refused stages log warnings; keep the run fast
    Templates(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const ModeInfo& info : kModes) {
        if (!info.sliding) continue;
        const int mode = Number(info.mode);
        auto stages = LoadStages(text, mode, Templates(mode), "fuzz.json");
        if (!stages) continue;
        nlohmann::json items = nlohmann::json::array();
        for (const auto& stage : *stages) {
            if (!stage) continue;
            Require(ValidateStage(*stage, mode, Templates(mode)).ok(),
                    "an accepted stage fails its own check");
            items.push_back(*stage);
        }
        auto again = LoadStages(nlohmann::json{{"Items", items}}.dump(), mode, Templates(mode), "again.json");
        Require(again.has_value() && again->size() == items.size(), "written stages do not read back");
        size_t i = 0;
        for (const auto& stage : *stages) {
            if (!stage) continue;
            Require((*again)[i].has_value() && *(*again)[i] == *stage, "a stage changed in a write and read");
            ++i;
        }
    }
    return 0;
}
