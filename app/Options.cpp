#include "app/Options.h"

#include <charconv>

#include "state/GameClock.h"

const char* Usage() {
    return "usage: blockaway [--data-dir DIR] [--headless] [--script FILE] [--screenshot-dir DIR]\n"
           "                 [--assets DIR] [--lang zh|en] [--date YYYY-MM-DD] [--seed N]\n"
           "                 [--ads none|scripted|scripted-skip] [--software]\n"
           "                 [--autoplay MODE TIER FIRST LAST]\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    ParsedOptions out;
    Options& o = out.options;
    auto fail = [&](std::string why) {
        out.error = std::move(why);
        return out;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) return nullptr;
            return &args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--software") {
            o.software = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--autoplay") {
            // MODE 1-2, TIER 1-8, stages FIRST..LAST from 1; the level file bounds LAST.
            int v[4] = {};
            for (int& x : v) {
                const std::string* w = value();
                if (w == nullptr) return fail("--autoplay takes MODE TIER FIRST LAST");
                auto [end, ec] = std::from_chars(w->data(), w->data() + w->size(), x);
                if (ec != std::errc() || end != w->data() + w->size())
                    return fail("--autoplay takes whole numbers MODE TIER FIRST LAST, not " + *w);
            }
            if (v[0] < 1 || v[0] > 2) return fail("--autoplay plays mode 1 or 2");
            if (v[1] < 1 || v[1] > 8) return fail("--autoplay takes a TIER from 1 to 8");
            if (v[2] < 1 || v[3] < v[2]) return fail("--autoplay takes stages 1 <= FIRST <= LAST");
            o.autoplay = AutoplayRange{v[0], v[1], v[2], v[3]};
        } else if (a == "--data-dir" || a == "--script" || a == "--screenshot-dir" || a == "--assets" ||
                   a == "--lang" || a == "--date" || a == "--seed" || a == "--ads") {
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
                uint32_t seed = 0;
                auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), seed);
                if (ec != std::errc() || end != v->data() + v->size())
                    return fail("--seed takes a whole number from 0 to 4294967295, not " + *v);
                o.seed = seed;
            }
        } else {
            return fail("unknown option " + a);
        }
    }
    if (o.script && !o.headless) return fail("--script runs only with --headless");
    if (o.autoplay && !o.headless) return fail("--autoplay runs only with --headless");
    if (o.autoplay && o.script) return fail("--autoplay and --script do not go together");
    return out;
}
