#include "app/PlayCommands.h"

#include <charconv>
#include <string>

#include "app/PlayDriver.h"
#include "app/ScriptRunner.h"

namespace {

bool ParseInt(const std::string& s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

ScriptRunner::Result FromDriver(const std::string& why) {
    return why.empty() ? ScriptRunner::Ok() : ScriptRunner::Fail(why);
}

}  // namespace

void AddPlayCommands(ScriptRunner& runner, PlayDriver& driver) {
    using R = ScriptRunner;
    runner.Add("hint-walk", [&driver](const R::Args& a) {
        if (!a.words.empty()) return R::Error("hint-walk takes no arguments");
        return FromDriver(driver.HintWalk());
    });
    runner.Add("drag-block", [&driver](const R::Args& a) {
        int index = 0, row = 0, col = 0;
        if (a.words.size() != 3 || !ParseInt(a.words[0], index) || !ParseInt(a.words[1], row) ||
            !ParseInt(a.words[2], col))
            return R::Error("drag-block takes INDEX ROW COL");
        return FromDriver(driver.DragBlock(index, eng::Cell(row, col)));
    });
    runner.Add("solve-tiles", [&driver](const R::Args& a) {
        if (!a.words.empty()) return R::Error("solve-tiles takes no arguments");
        return FromDriver(driver.SolveTiles());
    });
    runner.Add("expect-moves", [&driver](const R::Args& a) {
        int n = 0;
        if (a.words.size() != 1 || !ParseInt(a.words[0], n)) return R::Error("expect-moves takes a count N");
        if (!driver.sliding()) return R::Fail("no sliding-block stage is in play");
        const int moves = driver.Moves();
        return moves == n ? R::Ok() : R::Fail("the move counter is " + std::to_string(moves));
    });
}
