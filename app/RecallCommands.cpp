/*
 * Adds script commands that note a stored key or a label's text and later compare it with the
 * present value. The remember commands write into two maps, one for keys and one for texts, and
 * the expect commands look the noted value up by the same word, so remember must run first. A
 * changed value is a failed expectation, while comparing something never noted is a script error.
 */
#include "app/RecallCommands.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/ScriptRunner.h"
#include "engine/base/Label.h"
#include "state/Prefs.h"

namespace {

using R = ScriptRunner;

// A stored value as text with its kind, so "1" stored as an int and as a
// string do not compare equal.
std::optional<std::string> KeyText(const std::string& key) {
    const eng::Preferences& s = Prefs::Store();
    if (!s.HasKey(key)) return std::nullopt;
    // The kind is found by reading twice with different fallbacks: equal answers must come from
    // the store. A stored int 7 gives two different strings here, then 7 twice below, and becomes
    // "int 7".
    if (const std::string v = s.GetString(key, "\x01"); v == s.GetString(key, "\x02")) return "string " + v;
    if (const int v = s.GetInt(key, 0); v == s.GetInt(key, 1)) return "int " + std::to_string(v);
    return "float " + std::to_string(s.GetFloat(key, 0));
}

}  // namespace

void AddRecallCommands(ScriptRunner& runner) {
    // Shared ownership, because the commands that hold these maps run after this function has
    // returned.
    auto keys = std::make_shared<std::map<std::string, std::optional<std::string>>>();
    auto texts = std::make_shared<std::map<std::string, std::string>>();
    runner.Add("remember-key", [keys](const R::Args& a) {
        if (a.words.size() != 1) return R::Error("remember-key takes one KEY");
        (*keys)[a.words[0]] = KeyText(a.words[0]);
        return R::Ok();
    });
    runner.Add("expect-same-key", [keys](const R::Args& a) {
        if (a.words.size() != 1) return R::Error("expect-same-key takes one KEY");
        auto it = keys->find(a.words[0]);
        if (it == keys->end()) return R::Error(a.words[0] + " was not remembered");
        const auto now = KeyText(a.words[0]);
        // Two absent values compare equal, so a key that was missing when noted passes as long as
        // it is still missing.
        if (now == it->second) return R::Ok();
        return R::Fail(a.words[0] + " was " + it->second.value_or("not stored") + ", now " +
                       now.value_or("not stored"));
    });
    // Holds the runner by reference, so the runner must stay at its address while its commands can
    // run.
    runner.Add("remember-text", [texts, &runner](const R::Args& a) {
        if (a.words.size() != 1) return R::Error("remember-text takes one NODE_PATH");
        auto* label = dynamic_cast<eng::Label*>(runner.FindNode(a.words[0]));
        if (!label) return R::Error("no text label " + a.words[0]);
        (*texts)[a.words[0]] = label->text;
        return R::Ok();
    });
    runner.Add("expect-same-text", [texts, &runner](const R::Args& a) {
        if (a.words.size() != 1) return R::Error("expect-same-text takes one NODE_PATH");
        auto it = texts->find(a.words[0]);
        if (it == texts->end()) return R::Error(a.words[0] + " was not remembered");
        auto* label = dynamic_cast<eng::Label*>(runner.FindNode(a.words[0]));
        if (!label) return R::Error("no text label " + a.words[0]);
        if (label->text == it->second) return R::Ok();
        return R::Fail("the text was \"" + it->second + "\", now \"" + label->text + "\"");
    });
}
