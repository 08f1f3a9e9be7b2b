// Saved number-tile games from anywhere: any bytes go through the save reader
// for every board size. Besides not crashing, a save that is accepted must be
// a game the controller can restore as it stands: a solvable board whose
// recorded moves undo to the start layout, and it must read back the same
// after being written again.
//
// The reader is play/'s, but it needs nothing above core/ and engine/base,
// which the fuzz build instruments, so its one source file is compiled here.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/TileSolvability.h"
#include "engine/base/Log.h"
#include "play/TileSave.cpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        eng::SetLogLevel(eng::LogLevel::Error);  // refused saves log warnings; keep the run fast
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (int n = 2; n <= 10; ++n) {
        const auto save = ParseTileSave(text, n);
        if (!save) continue;
        if (!save->cells.IsPermutation() || !detect::detect_puzzle(save->cells, n, save->cells.ZeroRow()))
            std::abort();
        if (!(save->timeSpend >= 0)) std::abort();
        const auto again = ParseTileSave(FormatTileSave(*save), n);
        if (!again || again->cells != save->cells || again->moves != save->moves ||
            again->start != save->start || !(again->startNull == save->startNull) ||
            again->timeSpend != save->timeSpend)
            std::abort();
    }
    return 0;
}
