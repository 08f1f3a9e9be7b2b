/*
 * Keeps a map from layout path to factory and runs the matching factory on Create.
 */
#include "ui/PanelRegistry.h"

#include <map>

namespace PanelRegistry {
namespace {
// Built on first use, so registration during static initialisation works; std::less<> permits
// lookup by string_view.
std::map<std::string, Factory, std::less<>>& Factories() {
    static std::map<std::string, Factory, std::less<>> factories;
    return factories;
}
}  // namespace

void Register(std::string layoutPath, Factory factory) {
    Factories()[std::move(layoutPath)] = std::move(factory);
}

std::unique_ptr<BasePanel> Create(std::string_view layoutPath) {
    auto& f = Factories();
    auto it = f.find(layoutPath);
    return it == f.end() ? nullptr : it->second();
}

void ClearForTests() {
    Factories().clear();
}

}  // namespace PanelRegistry
