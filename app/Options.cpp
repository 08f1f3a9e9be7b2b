/*
 * Holds the help text and turns the argument list into an Options value or an error message. One
 * pass walks the arguments from left to right, and options that take values consume the words
 * after them. The first bad argument ends the pass with its message in error; rules between
 * options are checked once the pass is over. Callers must look at error first, since options may
 * then be only partly filled.
 */
#include "app/Options.h"

#include <limits>

#include "engine/base/CommandLine.h"
#include "state/GameClock.h"

const char* Usage() {
    return "usage: blockaway [OPTION]...\n"
           "Blockaway: three sliding-block puzzles (UNBLOCK, ESCAPE, ZUVEDA) in a window.\n"
           "\n"
           "Options:\n"
           "  --data-dir DIR        keep the saved progress (prefs.db) and every file the game\n"
           "                        writes in DIR (default: ~/.local/share/Blockaway)\n"
           "  --lang zh|en          the language of a first launch (default: the system's)\n"
           "  --assets DIR          the game data folder (default: found beside the program)\n"
           "  --software            draw with SDL's software renderer\n"
           "  --help                print this help and exit\n"
           "  --version             print the version and exit\n"
           "\n"
           "Testing and development (end-to-end scripts, screenshots, repeatable runs;\n"
           "see docs/SCRIPTS.md):\n"
           "  --headless            no window: fixed 1/60 s frames, as fast as the machine allows\n"
           "  --script FILE         with --headless: play the script FILE and exit\n"
           "  --screenshot-dir DIR  where a script's screenshots go (default: .)\n"
           "  --date YYYY-MM-DD     today's date for the daily challenge\n"
           "  --seed N              the seed of the tile dealing, 0 to 4294967295\n"
           "  --ads none|scripted|scripted-skip\n"
           "                        the advertising network a script plays against\n"
           "  --autoplay MODE TIER FIRST LAST\n"
           "                        with --headless: play stages FIRST..LAST of a tier of\n"
           "                        mode 1 or 2 by the hints, report each and exit\n"
           "\n"
           "Exit status: 0 done, 1 a script's expectation or an autoplayed stage failed\n"
           "(or no window could open), 2 the command line, a script or the game data is wrong.\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    ParsedOptions out;
    Options& o = out.options;
    // Returns a copy of out as it stands, so a failed parse still carries the options read before
    // the bad one.
    auto fail = [&](std::string why) {
        out.error = std::move(why);
        return out;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the next word and returns it, so the loop's own ++i then steps past the
        // value. At the end of the list it returns null and leaves i alone. The pointer refers
        // into args, so nothing is copied until an option stores it.
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) return nullptr;
            return &args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--software") {
            o.software = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this flag, so an unknown option later on the line still ends
            // in an error.
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--autoplay") {
            // MODE 1-2, TIER 1-8, stages FIRST..LAST from 1; the level file bounds LAST.
            int v[4] = {};
            // Takes four words in order: for "--autoplay 1 3 5 9" v becomes {1, 3, 5, 9} and i
            // ends on the 9. The wide limit here only settles that each word is a number; the
            // checks below give each position its own range and message.
            for (int& x : v) {
                const std::string* w = value();
                if (w == nullptr) return fail("--autoplay takes MODE TIER FIRST LAST");
                const std::optional<int> n = eng::cli::ParseNumber<int>(*w, 0, 1'000'000);
                if (!n) return fail("--autoplay takes whole numbers MODE TIER FIRST LAST, not " + *w);
                x = *n;
            }
            if (v[0] < 1 || v[0] > 2) return fail("--autoplay plays mode 1 or 2");
            if (v[1] < 1 || v[1] > 8) return fail("--autoplay takes a TIER from 1 to 8");
            // FIRST may equal LAST, which plays a single stage.
            if (v[2] < 1 || v[3] < v[2]) return fail("--autoplay takes stages 1 <= FIRST <= LAST");
            o.autoplay = AutoplayRange{v[0], v[1], v[2], v[3]};
        } else if (a == "--data-dir" || a == "--script" || a == "--screenshot-dir" || a == "--assets" ||
                   a == "--lang" || a == "--date" || a == "--seed" || a == "--ads") {
            // Shared by the options that take one value, so a missing or empty one is refused
            // here, before the branches below dereference v.
            const std::string* v = value();
            if (v == nullptr) return fail(a + " needs a value");
            if (v->empty()) return fail(a + " needs a non-empty value");
            if (a == "--data-dir")
                o.dataDir = *v;
            else if (a == "--script")
                o.script = *v;
            else if (a == "--screenshot-dir")
                o.screenshotDir = *v;
            else if (a == "--assets")
                o.assets = *v;
            else if (a == "--ads")
                o.ads = *v;
            else if (a == "--lang") {
                if (*v != "zh" && *v != "en") return fail("--lang takes zh or en, not " + *v);
                o.lang = *v;
            } else if (a == "--date") {
                if (!GameClock::IsDate(*v)) return fail("--date takes a calendar date YYYY-MM-DD, not " + *v);
                o.date = *v;
            } else {  // --seed
                // This last branch takes whatever the list above admits and no earlier branch
                // claims. A new name added to that list needs its own branch before this one, or
                // its value would be parsed as a seed.
                constexpr uint32_t kMax = std::numeric_limits<uint32_t>::max();
                const std::optional<uint32_t> seed = eng::cli::ParseNumber<uint32_t>(*v, 0, kMax);
                if (!seed) return fail(eng::cli::NumberWanted("--seed", 0, kMax, *v));
                o.seed = *seed;
            }
        } else {
            return fail(eng::cli::UnknownOption(a));
        }
    }
    // Checked after the loop so that the order of the options does not matter: "--script FILE
    // --headless" passes just as "--headless --script FILE" does.
    if (o.script && !o.headless) return fail("--script runs only with --headless");
    if (o.autoplay && !o.headless) return fail("--autoplay runs only with --headless");
    if (o.autoplay && o.script) return fail("--autoplay and --script do not go together");
    return out;
}
