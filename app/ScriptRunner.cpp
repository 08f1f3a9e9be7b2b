/*
 * Reads a script line by line, looks the first word up in a table of commands and runs it against
 * the live scene. Each command returns a Result: Ok goes on, Quit ends the run with 0, a failed
 * expectation ends it with 1 and a script error with 2. Commands that act on the game send input
 * through the host's scene and advance time with Frames, while the expect commands read state
 * without running frames. The built-in commands enter the table in the constructor, and others
 * join through Add.
 */
#include "app/ScriptRunner.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/GameScene.h"
#include "core/Mode.h"
#include "engine/base/CanvasFrame.h"
#include "engine/base/Input.h"
#include "engine/base/Label.h"
#include "engine/base/Log.h"
#include "state/GameManager.h"
#include "state/Prefs.h"
#include "ui/UIManager.h"

namespace {

using Args = ScriptRunner::Args;
using Result = ScriptRunner::Result;

// Splits on blanks with no quoting, so commands that take free text read it with Args::Rest
// instead.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

bool ParseInt(const std::string& s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole word must be used up: "12x" stops at the x and is refused, and a number too large
    // for an int sets ec.
    return ec == std::errc() && end == s.data() + s.size();
}

bool ParseFloat(const std::string& s, float& out) {
    // Needed because strtof reads nothing from an empty text and leaves end at its start, which
    // would pass the test below as a full match.
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    // isfinite refuses "inf" and "nan", which strtof accepts, and numbers that overflow, such as
    // "1e99".
    return end == s.c_str() + s.size() && std::isfinite(out);
}

// A screenshot name becomes one file in the screenshot folder, never a path.
bool SafeName(std::string_view name) {
    // "." and ".." are made of allowed characters but name folders, so they are refused by name.
    // Slashes fail the character test below.
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')) return false;
    return true;
}

std::string TopPanelName() {
    BasePanel* top = UIManager::Instance().GetTopPanel();
    return top ? std::string(UIPanelTypeName(top->GetUIPanelType())) : "None";
}

}  // namespace

// Returns the text after the command and n arguments with its inner blanks kept, which joining the
// words again would lose. For the line "expect-text A/B  two  words", Rest(1) gives "two  words".
// A line with nothing after those words gives an empty text.
std::string ScriptRunner::Args::Rest(size_t n) const {
    // Skip the command and n words, then one run of blanks.
    size_t at = 0;
    // Runs n + 1 times, since `line` still begins with the command although `words` no longer
    // does.
    for (size_t i = 0; i <= n; ++i) {
        at = line.find_first_not_of(" \t", at);
        if (at == std::string::npos) return {};
        at = line.find_first_of(" \t", at);
        if (at == std::string::npos) return {};
    }
    at = line.find_first_not_of(" \t", at);
    if (at == std::string::npos) return {};
    // Trailing blanks are dropped, so an expected text cannot end in one.
    const size_t end = line.find_last_not_of(" \t\r");
    return line.substr(at, end + 1 - at);
}

ScriptRunner::ScriptRunner(ScriptHost host) : host_(std::move(host)) {
    AddBuiltins();
}

void ScriptRunner::Add(std::string name, Command command) {
    // A name added again replaces the earlier command, built-in ones included.
    commands_[std::move(name)] = std::move(command);
}

eng::Node* ScriptRunner::FindNode(std::string_view path) const {
    if (path.empty()) return nullptr;
    // Panels first; then the layers over them ("Diagnostics/LogOverlay/...").
    if (eng::Node* node = host_.scene.panelCanvas().Find(path)) return node;
    return host_.scene.sceneRoot().Find(path);
}

void ScriptRunner::Frames(int n) {
    for (int i = 0; i < n; ++i) host_.stepFrame();
}

// Takes layout units and converts them, since the scene's pointer events are in screen units. It
// runs two frames in all.
void ScriptRunner::Tap(float x, float y) {
    // A real press and release through the mouse's path, one frame apart.
    const eng::Vec2 screen = eng::CanvasFrame::Main().LayoutToScreen({x, y});
    host_.scene.Pointer({eng::PointerPhase::Down, screen, 0, eng::PointerSource::Mouse});
    Frames(1);
    host_.scene.Pointer({eng::PointerPhase::Up, screen, 0, eng::PointerSource::Mouse});
    Frames(1);
}

int ScriptRunner::RunFile(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code form does not throw. A path that does not exist gives false here and is
    // reported when the stream fails to open.
    if (std::filesystem::is_directory(file, ec)) {  // a folder opens as an empty stream
        std::cerr << "script: cannot read " << file.string() << ": it is a folder\n";
        return 2;
    }
    std::ifstream in(file);
    if (!in) {
        std::cerr << "script: cannot read " << file.string() << "\n";
        return 2;
    }
    return Run(in);
}

// Stops at the first command that does not succeed, so later lines never run on a state the script
// did not expect. Reaching the end counts as success, just like quit.
int ScriptRunner::Run(std::istream& in) {
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank and comment lines are skipped, so the number in a message matches
        // the line in an editor.
        ++number;
        // getline leaves the carriage return of a CRLF file on the line; it would otherwise show
        // up in the error message.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A # starts a comment wherever it stands, even inside a text argument, so an expected
        // text cannot contain one.
        const size_t hash = line.find('#');
        const std::string code = hash == std::string::npos ? line : line.substr(0, hash);
        Args args{Words(code), code};
        if (args.words.empty()) continue;
        const std::string name = args.words.front();
        // Only `words` loses the command; `line` keeps it, and Args::Rest counts on that.
        args.words.erase(args.words.begin());
        auto it = commands_.find(name);
        Result r = it == commands_.end() ? Error("unknown command " + name) : it->second(args);
        if (r.status == Status::Ok) continue;
        if (r.status == Status::Quit) return 0;
        std::cerr << "script:" << number << ": " << line << ": " << r.why << "\n";
        return r.status == Status::Failed ? 1 : 2;
    }
    return 0;
}

// In the commands below, Error is for a wrongly written line or something the script cannot work
// with, and Fail is for a well-formed line whose expectation or action did not hold. Many of them
// capture `this`, so the runner must stay at its address once built.
void ScriptRunner::AddBuiltins() {
    Add("quit", [](const Args&) { return Result{Status::Quit, {}}; });

    Add("frames", [this](const Args& a) {
        int n = 0;
        if (a.words.size() != 1 || !ParseInt(a.words[0], n) || n < 0)
            return Error("frames takes a count N >= 0");
        Frames(n);
        return Ok();
    });
    Add("wait", [this](const Args& a) {
        float s = 0;
        if (a.words.size() != 1 || !ParseFloat(a.words[0], s) || s < 0)
            return Error("wait takes SECONDS >= 0");
        // Time is counted as 60 frames a second and rounded to the nearest frame: 0.5 gives 30,
        // 0.01 gives 1, and 0.008 gives none.
        Frames(static_cast<int>(std::lround(s * 60)));
        return Ok();
    });

    Add("tap", [this](const Args& a) {
        if (a.words.size() != 1) return Error("tap takes one NODE_PATH");
        eng::Node* node = FindNode(a.words[0]);
        if (node == nullptr) return Error("no node " + a.words[0]);
        // Only the node's position is used. The press goes in as a pointer event at that point,
        // with nothing tying it to the node.
        const eng::Vec3 p = node->position();
        Tap(p.x, p.y);
        return Ok();
    });
    Add("tap-at", [this](const Args& a) {
        float x = 0, y = 0;
        if (a.words.size() != 2 || !ParseFloat(a.words[0], x) || !ParseFloat(a.words[1], y))
            return Error("tap-at takes X Y in layout units");
        Tap(x, y);
        return Ok();
    });
    Add("drag", [this](const Args& a) {
        float v[4];
        int frames = 10;
        if (a.words.size() < 4 || a.words.size() > 5) return Error("drag takes X1 Y1 X2 Y2 [FRAMES]");
        for (int i = 0; i < 4; ++i)
            if (!ParseFloat(a.words[i], v[i])) return Error("drag takes X1 Y1 X2 Y2 [FRAMES]");
        if (a.words.size() == 5 && (!ParseInt(a.words[4], frames) || frames < 1))
            return Error("drag takes FRAMES >= 1");
        const eng::CanvasFrame& f = eng::CanvasFrame::Main();
        // Gives the point a fraction t along the line. From x 100 to 200 in 10 frames the first
        // move goes to 110 and the last to 200, so the release happens where the pointer already
        // is. With the press and the release the drag takes FRAMES + 2 frames.
        auto at = [&](float t) {
            return f.LayoutToScreen({v[0] + (v[2] - v[0]) * t, v[1] + (v[3] - v[1]) * t});
        };
        host_.scene.Pointer({eng::PointerPhase::Down, at(0), 0, eng::PointerSource::Mouse});
        Frames(1);
        for (int i = 1; i <= frames; ++i) {
            host_.scene.Pointer(
                {eng::PointerPhase::Move, at(float(i) / frames), 0, eng::PointerSource::Mouse});
            Frames(1);
        }
        host_.scene.Pointer({eng::PointerPhase::Up, at(1), 0, eng::PointerSource::Mouse});
        Frames(1);
        return Ok();
    });

    Add("screenshot", [this](const Args& a) {
        if (a.words.size() != 1 || !SafeName(a.words[0]))
            return Error("screenshot takes a NAME of letters, digits, '-', '_' and '.'");
        std::error_code ec;
        // A failure here is not reported by itself; it shows when the picture cannot be written.
        std::filesystem::create_directories(host_.screenshotDir, ec);
        const auto file = host_.screenshotDir / (a.words[0] + ".png");
        if (!host_.screenshot(file)) return Fail("cannot write " + file.string());
        eng::LogInfo("screenshot " + file.string());
        return Ok();
    });

    Add("expect-key", [](const Args& a) {
        // A string VALUE is the rest of the line and may be empty.
        if (a.words.size() < 2 || (a.words.size() < 3 && a.words[1] != "string" && a.words[1] != "any"))
            return Error("expect-key takes KEY int|float|string VALUE, or KEY any");
        const std::string& key = a.words[0];
        const std::string& kind = a.words[1];
        const eng::Preferences& s = Prefs::Store();
        // Tested before the kind, so that a fallback value met below means a wrong kind and not a
        // missing key.
        if (!s.HasKey(key)) return Fail(key + " is not stored");
        if (kind == "any") return a.words.size() == 2 ? Ok() : Error("expect-key KEY any takes no VALUE");
        if (kind == "int") {
            int want = 0;
            if (a.words.size() != 3 || !ParseInt(a.words[2], want))
                return Error("expect-key int takes a whole number");
            // Read with two different fallbacks: if the answers differ, they are the fallbacks and
            // the key holds no int. One fallback alone could be mistaken for a stored value equal
            // to it.
            const int v = s.GetInt(key, INT_MIN);
            if (v != s.GetInt(key, INT_MAX)) return Fail(key + " is not stored as an int");
            return v == want ? Ok() : Fail(key + " is " + std::to_string(v));
        }
        if (kind == "float") {
            float want = 0;
            if (a.words.size() != 3 || !ParseFloat(a.words[2], want))
                return Error("expect-key float takes a number");
            // NaN serves as the fallback because ParseFloat refuses it, so it can never be a
            // wanted value and a single read is enough.
            const float v = s.GetFloat(key, NAN);
            if (std::isnan(v)) return Fail(key + " is not stored as a float");
            // The tolerance grows with the wanted value but never falls below 0.0001: for 250 it
            // is 0.025, for 0.5 it is 0.0001. This absorbs the rounding between decimal text and
            // float.
            return std::fabs(v - want) <= 1e-4f * std::max(1.f, std::fabs(want))
                       ? Ok()
                       : Fail(key + " is " + std::to_string(v));
        }
        if (kind == "string") {
            // Skips KEY and the kind. With nothing after them the wanted text is empty, which is
            // why the count test above lets a string go without VALUE.
            const std::string want = a.Rest(2);
            const std::string v = s.GetString(key, "\x01");
            if (v != s.GetString(key, "\x02")) return Fail(key + " is not stored as a string");
            return v == want ? Ok() : Fail(key + " is \"" + v + "\"");
        }
        return Error("expect-key kind is int, float, string or any, not " + kind);
    });
    Add("expect-no-key", [](const Args& a) {
        if (a.words.size() != 1) return Error("expect-no-key takes one KEY");
        return Prefs::Store().HasKey(a.words[0]) ? Fail(a.words[0] + " is stored") : Ok();
    });
    // Writes straight to the store under the kind the script names, and expect-key must later ask
    // for that same kind. A string without VALUE stores an empty text.
    Add("set-key", [](const Args& a) {
        if (a.words.size() < 2 || (a.words.size() < 3 && a.words[1] != "string"))
            return Error("set-key takes KEY int|float|string VALUE");
        const std::string& key = a.words[0];
        const std::string& kind = a.words[1];
        eng::Preferences& s = Prefs::Store();
        if (kind == "int") {
            int v = 0;
            if (a.words.size() != 3 || !ParseInt(a.words[2], v))
                return Error("set-key int takes a whole number");
            s.SetInt(key, v);
        } else if (kind == "float") {
            float v = 0;
            if (a.words.size() != 3 || !ParseFloat(a.words[2], v))
                return Error("set-key float takes a number");
            s.SetFloat(key, v);
        } else if (kind == "string") {
            s.SetString(key, a.Rest(2));
        } else {
            return Error("set-key kind is int, float or string, not " + kind);
        }
        return Ok();
    });
    Add("expect-written", [this](const Args& a) {
        const WriteJournal* journal = host_.scene.journal();
        if (journal == nullptr) return Error("this run keeps no journal of written keys");
        // A set, so the order of the words and repeats among them do not matter. Without arguments
        // the command demands that nothing was written.
        const std::set<std::string> want(a.words.begin(), a.words.end());
        std::string extra, missing;
        for (const auto& k : journal->Written())
            if (!want.contains(k)) extra += " " + k;
        for (const auto& k : want)
            if (!journal->Written().contains(k)) missing += " " + k;
        if (extra.empty() && missing.empty()) return Ok();
        // Both differences go into one message. With A and B wanted, and B and C written, it reads
        // "also written: C; not written: A". Each name brings its own leading blank, so none
        // follows the colons here.
        return Fail((extra.empty() ? "" : "also written:" + extra) +
                    (extra.empty() || missing.empty() ? "" : "; ") +
                    (missing.empty() ? "" : "not written:" + missing));
    });

    Add("expect-file", [this](const Args& a) {
        if (a.words.size() != 1 || !SafeName(a.words[0]))
            return Error("expect-file takes a file NAME of letters, digits, '-', '_' and '.'");
        const auto file = host_.scene.dataDir() / a.words[0];
        std::error_code ec;
        const auto size = std::filesystem::file_size(file, ec);
        // file_size reports a missing file through ec instead of throwing, so absence and
        // emptiness get separate messages.
        if (ec) return Fail(a.words[0] + " is not in the data folder");
        return size > 0 ? Ok() : Fail(a.words[0] + " is empty");
    });
    Add("expect-top", [](const Args& a) {
        if (a.words.size() != 1) return Error("expect-top takes one PANELTYPE");
        // A misspelt type is a script error with exit 2; otherwise it would look like the wrong
        // panel being on top. None is let through because it is what TopPanelName gives when no
        // panel is there.
        if (a.words[0] != "None" && !ParseUIPanelType(a.words[0]))
            return Error("no panel type " + a.words[0]);
        const std::string top = TopPanelName();
        return top == a.words[0] ? Ok() : Fail("the top panel is " + top);
    });
    Add("expect-text", [this](const Args& a) {
        if (a.words.empty()) return Error("expect-text takes NODE_PATH TEXT");
        eng::Node* node = FindNode(a.words[0]);
        if (node == nullptr) return Error("no node " + a.words[0]);
        auto* label = dynamic_cast<eng::Label*>(node);
        if (label == nullptr) return Fail(a.words[0] + " is not a text label");
        // Taken from the line, not from the words, so runs of blanks inside the text must match.
        // No TEXT means that the label must be empty.
        const std::string want = a.Rest(1);
        return label->text == want ? Ok() : Fail("the text is \"" + label->text + "\"");
    });
    Add("expect-active", [this](const Args& a) {
        if (a.words.size() != 2 || (a.words[1] != "true" && a.words[1] != "false"))
            return Error("expect-active takes NODE_PATH true|false");
        eng::Node* node = FindNode(a.words[0]);
        if (node == nullptr) return Error("no node " + a.words[0]);
        const bool active = node->activeInHierarchy();
        return active == (a.words[1] == "true")
                   ? Ok()
                   : Fail(a.words[0] + (active ? " is active" : " is not active"));
    });

    Add("expect-log", [this](const Args& a) {
        const std::string want = a.Rest(0);
        if (want.empty()) return Error("expect-log takes TEXT");
        // Looks through what has been logged since the start or the last forget-log, so a script
        // clears the log first when it wants to see a line appear again.
        return log_.Contains(want) ? Ok() : Fail("no line logged so far contains \"" + want + "\"");
    });
    Add("forget-log", [this](const Args& a) {
        if (!a.words.empty()) return Error("forget-log takes no arguments");
        log_.Clear();
        return Ok();
    });
    Add("secondary-click", [this](const Args& a) {
        if (!a.words.empty()) return Error("secondary-click takes no arguments");
        // Raises the event directly on the input object, with no pointer position, then runs a
        // frame for what it set off.
        eng::Input::Main().secondaryPress.Invoke();
        Frames(1);
        return Ok();
    });
    Add("key", [this](const Args& a) {
        // "Escape", "H", "Ctrl+Z": the keys go down in order, then up in reverse, in one frame.
        const std::string chord = a.Rest(0);
        if (chord.empty())
            return Error("key takes KEY or KEY+KEY (SDL key names; Ctrl, Shift for the left ones)");
        std::vector<std::string> keys;
        std::istringstream parts(chord);
        for (std::string k; std::getline(parts, k, '+');) {
            if (k.empty()) return Error("key: an empty key name in " + chord);
            // "Ctrl+Z" becomes "Left Ctrl" and "Z": Ctrl down, Z down, Z up, Ctrl up.
            keys.push_back(k == "Ctrl" ? "Left Ctrl" : k == "Shift" ? "Left Shift" : k);
        }
        // getline yields no last empty part, so "Ctrl+" would pass the loop as plain Ctrl; the
        // trailing plus has to be caught here.
        if (chord.back() == '+') return Error("key: an empty key name in " + chord);
        // Key events start only after the whole chord has been checked, so a malformed one leaves
        // no key held down.
        for (const auto& k : keys) host_.scene.Key(k, true);
        for (auto it = keys.rbegin(); it != keys.rend(); ++it) host_.scene.Key(*it, false);
        Frames(1);
        return Ok();
    });
    Add("expect-focus", [this](const Args& a) {
        // The keyboard's focus ring is on this button (None: no ring is shown).
        if (a.words.size() != 1) return Error("expect-focus takes NODE_PATH or None");
        // A focused button counts only while its ring is shown; with the ring hidden this is null,
        // the same as no focus at all.
        const eng::Pressable* focus = host_.scene.keyFocus().ringShown() ? host_.scene.keyFocus().focused() : nullptr;
        // Handled before the node lookup, so the word None is never taken as a path.
        if (a.words[0] == "None") return focus ? Fail("the ring is on " + focus->name) : Ok();
        eng::Node* node = FindNode(a.words[0]);
        if (node == nullptr) return Error("no node " + a.words[0]);
        if (focus == node) return Ok();
        return Fail(focus ? "the ring is on " + focus->name : std::string("no ring is shown"));
    });
    Add("expect-help", [this](const Args& a) {
        // The key help card is up (shown) or not (hidden).
        if (a.words.size() != 1 || (a.words[0] != "shown" && a.words[0] != "hidden"))
            return Error("expect-help takes shown|hidden");
        const bool shown = host_.scene.help().shown();
        return shown == (a.words[0] == "shown") ? Ok() : Fail(shown ? "the help is up" : "the help is not up");
    });
    Add("wheel", [this](const Args& a) {
        // The mouse wheel at a point (layout units): NOTCHES up (+) or down (-), then one frame.
        float x = 0, y = 0, n = 0;
        if (a.words.size() != 3 || !ParseFloat(a.words[0], x) || !ParseFloat(a.words[1], y) ||
            !ParseFloat(a.words[2], n))
            return Error("wheel takes X Y NOTCHES");
        // NOTCHES may be a fraction, since it is read as a float and passed on unrounded.
        host_.scene.Wheel(eng::CanvasFrame::Main().LayoutToScreen({x, y}), n);
        Frames(1);
        return Ok();
    });
    Add("start-stage", [this](const Args& a) {
        // What the stage grid does: the selection, the tier's level file, the in-game panel.
        int mode = 0, tier = 0, stage = 0;
        if (a.words.size() != 3 || !ParseInt(a.words[0], mode) || !ParseInt(a.words[1], tier) ||
            !ParseInt(a.words[2], stage) || ModeOf(mode) == Mode::None || tier < 1 || tier > 8 || stage < 1 ||
            stage > 200)
            return Error("start-stage takes MODE (1-3) TIER (1-8) STAGE (1-200)");
        GameManager& gm = GameManager::Instance();
        // Turns the daily-challenge flag off, so the stage runs as an ordinary one.
        // PlayDriver::Won reads the same flag when it meets the daily reward panel.
        gm.set_ed(false);
        gm.set_model(mode);
        gm.set_level(tier);
        gm.set_stage(stage);
        // Number tiles skip the load, as they need no level file. For the other modes it must
        // succeed before the panel is opened; on failure the panels stay as they were, but the new
        // mode, tier and stage are already set.
        if (ModeOf(mode) != Mode::Tiles && !gm.LoadLevelDatas(mode, tier))
            return Fail("no level file for mode " + a.words[0] + " tier " + a.words[1]);
        // The grid switches to the stage: no panel stays under the board to
        // take a press that misses every block.
        UIManager::Instance().SwitchPanel(UIPanelType::Game);
        Frames(1);
        return Ok();
    });
    Add("background", [this](const Args& a) {
        if (!a.words.empty()) return Error("background takes no arguments");
        // Runs no frame, unlike foreground, so a script can go from background to foreground with
        // nothing stepped in between, or put frames between the two itself.
        host_.scene.WillEnterBackground();
        return Ok();
    });
    Add("foreground", [this](const Args& a) {
        if (!a.words.empty()) return Error("foreground takes no arguments");
        host_.scene.DidEnterForeground();
        Frames(1);
        return Ok();
    });
}
