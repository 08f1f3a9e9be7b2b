// The rules object of each sliding mode: with the mode table, the one place
// in play/ that picks code by mode.

#include "play/EscapeRules.h"
#include "play/SlidingRules.h"
#include "play/UnblockRules.h"

const SlidingRules* SlidingRulesOf(Mode mode) {
    static const UnblockRules unblock;
    static const EscapeRules escape;
    switch (mode) {
        case Mode::Unblock: return &unblock;
        case Mode::Escape: return &escape;
        default: return nullptr;
    }
}
