#include "state/Prefs.h"

#include "state/StoredRanges.h"

namespace Prefs {
namespace {

std::unique_ptr<eng::Preferences>& Slot() {
    static std::unique_ptr<eng::Preferences> store = std::make_unique<eng::MemoryPreferences>();
    return store;
}

}  // namespace

eng::Preferences& Store() {
    // Every read of a stored number is checked against its range.
    static StoredRanges::CheckedStore checked;
    checked.SetInner(Slot().get());
    return checked;
}

std::unique_ptr<eng::Preferences> SetStore(std::unique_ptr<eng::Preferences> store) {
    if (!store) store = std::make_unique<eng::MemoryPreferences>();
    Slot().swap(store);
    return store;
}

}  // namespace Prefs
