/*
 * Checks the files in list order and returns the path of the first one absent.
 */
#include "ui/RequiredAssets.h"

#include "engine/base/Assets.h"

std::optional<std::string> MissingRequiredAsset() {
    for (const char* file : {"UIPanelType.json", "BlockTemplates.json"})
        if (!eng::Assets::Exists(file)) return (eng::Assets::Root() / file).string();
    return std::nullopt;
}
