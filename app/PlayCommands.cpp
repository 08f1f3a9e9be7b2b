/*
 * Registers the script commands that play the game and check what it shows. Each handler first
 * checks the words it was given, then hands the work to the PlayDriver or compares the observed
 * state with the expected one. Malformed arguments come back as Error, while a move or expectation
 * that does not hold comes back as Fail. The note commands keep an observed text in the data
 * folder, so the state seen at one moment can be compared with a later one.
 */
#include "app/PlayCommands.h"

#include <charconv>
#include <string>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/GameScene.h"
#include "app/PlayDriver.h"
#include "app/ScriptRunner.h"
#include "engine/base/Label.h"

namespace {

// The whole word must be the number: "12x" stops at the x and is refused, as are an empty word, a
// leading space or plus sign, and a value too large for int. A minus sign is accepted, so callers
// check the range where it matters.
bool ParseInt(const std::string& s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// The driver reports success as an empty string and otherwise the reason it stopped.
ScriptRunner::Result FromDriver(const std::string& why) {
    return why.empty() ? ScriptRunner::Ok() : ScriptRunner::Fail(why);
}

// A note is one file in the data folder, so that a later launch on the same
// folder can compare with what an earlier one saw. Its name is one file name.
bool SafeNoteName(const std::string& name) {
    if (name.empty()) return false;
    // Dots and slashes are refused along with the rest, which keeps the note inside the data
    // folder. The cast matters because isalnum is undefined for negative char values.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) return false;
    return true;
}

std::filesystem::path NoteFile(const PlayDriver& driver, const std::string& name) {
    return driver.scene().dataDir() / ("note-" + name + ".txt");
}

// What WHAT shows now: the number-tile board for "tiles", else the text of the label at that path.
ScriptRunner::Result Observe(const ScriptRunner& runner, const PlayDriver& driver, const std::string& what,
                             std::string& out) {
    // The word "tiles" is tested before the node lookup, so a node path spelled that way cannot be
    // observed.
    if (what == "tiles") {
        out = driver.TilesText();
        // Empty text means no tile game here, whereas a label with empty text below is a valid
        // observation.
        return out.empty() ? ScriptRunner::Fail("no number-tile game is in play") : ScriptRunner::Ok();
    }
    eng::Node* node = runner.FindNode(what);
    if (node == nullptr) return ScriptRunner::Error("no node " + what);
    auto* label = dynamic_cast<eng::Label*>(node);
    if (label == nullptr) return ScriptRunner::Fail(what + " is not a text label");
    out = label->text;
    return ScriptRunner::Ok();
}

}  // namespace

// The handlers hold references to driver, and some to runner itself, so both must outlive the use
// of these commands.
void AddPlayCommands(ScriptRunner& runner, PlayDriver& driver) {
    using R = ScriptRunner;
    runner.Add("hint-walk", [&driver](const R::Args& a) {
        // Stays -1 when no number is given, which a script cannot pass itself because negative
        // values are refused; 0 is accepted.
        int steps = -1;
        if (a.words.size() > 1 || (a.words.size() == 1 && (!ParseInt(a.words[0], steps) || steps < 0)))
            return R::Error("hint-walk takes no arguments, or a number of STEPS");
        return FromDriver(driver.HintWalk(steps));
    });
    runner.Add("drag-block", [&driver](const R::Args& a) {
        int index = 0, row = 0, col = 0;
        const bool noRest = a.words.size() == 4 && a.words[3] == "no-rest";
        // The word count is tested first, and || stops there on a mismatch, so the indexing after
        // it stays in range. Four words pass only when the last is no-rest.
        if ((a.words.size() != 3 && !noRest) || !ParseInt(a.words[0], index) || !ParseInt(a.words[1], row) ||
            !ParseInt(a.words[2], col))
            return R::Error("drag-block takes INDEX ROW COL [no-rest]");
        using After = PlayDriver::AfterDrag;
        return FromDriver(driver.DragBlock(index, eng::Cell(row, col), noRest ? After::Release : After::Rest));
    });
    runner.Add("tap-block", [&driver](const R::Args& a) {
        int index = 0;
        if (a.words.size() != 1 || !ParseInt(a.words[0], index)) return R::Error("tap-block takes INDEX");
        return FromDriver(driver.TapBlock(index));
    });
    runner.Add("solve-tiles", [&driver](const R::Args& a) {
        if (!a.words.empty()) return R::Error("solve-tiles takes no arguments");
        return FromDriver(driver.SolveTiles());
    });
    runner.Add("key-solve-tiles", [&driver](const R::Args& a) {
        if (!a.words.empty()) return R::Error("key-solve-tiles takes no arguments");
        return FromDriver(driver.SolveTiles(PlayDriver::TileMoves::ArrowKeys));
    });
    runner.Add("tap-tile", [&driver](const R::Args& a) {
        int n = 0;
        if (a.words.size() != 1 || !ParseInt(a.words[0], n)) return R::Error("tap-tile takes a tile NUMBER");
        return FromDriver(driver.TapTile(n));
    });
    runner.Add("tap-tiles-beside-gap", [&driver](const R::Args& a) {
        int n = 0;
        if (a.words.size() != 1 || !ParseInt(a.words[0], n) || n < 1)
            return R::Error("tap-tiles-beside-gap takes a COUNT >= 1");
        return FromDriver(driver.TapTilesBesideGap(n));
    });
    runner.Add("expect-tiles", [&driver](const R::Args& a) {
        if (a.words.empty())
            return R::Error("expect-tiles takes the numbers row by row, 0 for the empty cell");
        const std::string now = driver.TilesText();
        if (now.empty()) return R::Fail("no number-tile game is in play");
        std::string want;
        // Joins the words with single spaces, so 1 2 0 becomes "1 2 0". The comparison is on text,
        // not numbers: 01 does not match 1.
        for (const auto& w : a.words) want += (want.empty() ? "" : " ") + w;
        return now == want ? R::Ok() : R::Fail("the board is " + now);
    });
    runner.Add("note", [&runner, &driver](const R::Args& a) {
        if (a.words.size() != 2 || !SafeNoteName(a.words[0]))
            return R::Error("note takes NAME (letters, digits, '-', '_') and tiles or a NODE_PATH");
        std::string seen;
        // Observing comes before the file is opened, because opening truncates it; a failed
        // observation thus leaves an earlier note of that name untouched.
        if (R::Result r = Observe(runner, driver, a.words[1], seen); r.status != R::Status::Ok) return r;
        std::ofstream out(NoteFile(driver, a.words[0]), std::ios::trunc);
        out << seen;
        return out.good() ? R::Ok() : R::Fail("cannot write the note " + a.words[0]);
    });
    runner.Add("expect-noted", [&runner, &driver](const R::Args& a) {
        if (a.words.size() != 2 || !SafeNoteName(a.words[0]))
            return R::Error("expect-noted takes NAME and tiles or a NODE_PATH");
        std::ifstream in(NoteFile(driver, a.words[0]));
        if (!in) return R::Error("no note " + a.words[0] + " in the data folder");
        std::stringstream noted;
        // An empty note sets the fail bit on noted, but str() still gives an empty string, so it
        // matches a label that shows nothing.
        noted << in.rdbuf();
        std::string seen;
        if (R::Result r = Observe(runner, driver, a.words[1], seen); r.status != R::Status::Ok) return r;
        return seen == noted.str() ? R::Ok()
                                   : R::Fail("it shows \"" + seen + "\", noted \"" + noted.str() + "\"");
    });
    runner.Add("expect-moves", [&driver](const R::Args& a) {
        int n = 0;
        if (a.words.size() != 1 || !ParseInt(a.words[0], n)) return R::Error("expect-moves takes a count N");
        // Asked before the counter is read, so expect-moves 0 cannot pass merely because no stage
        // is open.
        if (!driver.sliding()) return R::Fail("no sliding-block stage is in play");
        const int moves = driver.Moves();
        return moves == n ? R::Ok() : R::Fail("the move counter is " + std::to_string(moves));
    });
}
