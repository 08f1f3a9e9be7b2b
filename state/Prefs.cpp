/*
 * Gives the process one store, owned by Slot and reached through a range-checking wrapper that
 * only points at it.
 */
#include "state/Prefs.h"

#include "state/StoredRanges.h"

namespace Prefs {
namespace {

std::unique_ptr<eng::Preferences>& Slot() {
    static std::unique_ptr<eng::Preferences> store = std::make_unique<eng::MemoryPreferences>();
    return store;
}

// Every read of a stored number goes through the range check.
StoredRanges::CheckedStore& Checked() {
    static StoredRanges::CheckedStore checked;
    return checked;
}

}  // namespace

eng::Preferences& Store() {
    StoredRanges::CheckedStore& checked = Checked();
    // The first use connects the wrapper to the store in memory, unless SetStore has already done
    // so.
    if (!checked.HasInner()) checked.SetInner(Slot().get());
    return checked;
}

std::unique_ptr<eng::Preferences> SetStore(std::unique_ptr<eng::Preferences> store) {
    if (!store) store = std::make_unique<eng::MemoryPreferences>();
    Slot().swap(store);
    // The wrapper must be pointed at the new store before the old one leaves with the caller, who
    // may destroy it.
    Checked().SetInner(Slot().get());
    return store;
}

}  // namespace Prefs
