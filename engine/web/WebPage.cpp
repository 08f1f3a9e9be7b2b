#include "engine/web/WebPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/base/Log.h"

namespace eng::web {

namespace {

std::function<void()>& Step() {
    static std::function<void()> step;
    return step;
}

struct Visibility {
    std::function<void()> hidden, shown;
    bool isHidden = false;
};
Visibility& Page() {
    static Visibility v;
    return v;
}

std::function<bool(double)>& IdleWork() {
    static std::function<bool(double)> work;
    return work;
}

void RunStep(void*) {
    if (Step()) Step()();
}

void Hide() {
    Visibility& v = Page();
    if (!v.isHidden && v.hidden) v.hidden();
    v.isHidden = true;
    SyncDataFolder();
}

void Show() {
    Visibility& v = Page();
    if (v.isHidden && v.shown) v.shown();
    v.isHidden = false;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (e->hidden) Hide();
    else Show();
    return EM_FALSE;
}

}  // namespace

std::function<std::string(const std::string&, const std::string&)>& Probe() {
    static std::function<std::string(const std::string&, const std::string&)> probe;
    return probe;
}

// The next idle period: what the browser says is left of it, less a
// millisecond of margin. A browser busy with every frame (a slow device)
// gives none: after 50 ms without one, a 4 ms turn anyway (at most a
// twelfth of the time), so the work still ends. Without idle callbacks the
// same turn after a 50 ms timer.
// Module.blockawayIdle counts the turns and keeps the longest and the
// longest past its budget, for the page's tests.
EM_JS(void, AskForIdleTime, (), {
    var run = function(ms) {
        var start = performance.now();
        Module._blockaway_idle(ms);
        var took = performance.now() - start;
        var s = Module.blockawayIdle || (Module.blockawayIdle = {turns: 0, longest: 0, over: 0});
        s.turns++;
        s.longest = Math.max(s.longest, took);
        s.over = Math.max(s.over, took - ms);
    };
    if (typeof requestIdleCallback === 'function')
        requestIdleCallback(function(d) { run(d.didTimeout ? 4 : Math.max(0, d.timeRemaining() - 1)); }, {timeout: 50});
    else
        setTimeout(function() { run(4); }, 50);
});

extern "C" EMSCRIPTEN_KEEPALIVE void blockaway_idle(double msLeft) {
    if (!IdleWork()) return;
    if (IdleWork()(msLeft)) AskForIdleTime();
    else IdleWork() = nullptr;
}

extern "C" EMSCRIPTEN_KEEPALIVE void blockaway_page_hidden() {
    Hide();
}

// The answer stays valid until the next question.
extern "C" EMSCRIPTEN_KEEPALIVE const char* blockaway_probe(const char* what, const char* arg) {
    static std::string answer;
    answer = Probe() ? Probe()(what ? what : "", arg ? arg : "") : "null";
    return answer.c_str();
}

void SetProbe(std::function<std::string(const std::string& what, const std::string& arg)> probe) {
    Probe() = std::move(probe);
}

void RunEveryAnimationFrame(std::function<void()> step) {
    Step() = std::move(step);
    // fps 0: the browser's animation frames; no simulated infinite loop, so
    // main() returns normally and everything it made on the heap stays.
    emscripten_set_main_loop_arg(&RunStep, nullptr, 0, EM_FALSE);
}

void StopAnimationFrames() {
    emscripten_cancel_main_loop();
}

void RunWhileIdle(std::function<bool(double msLeft)> work) {
    const bool asked = static_cast<bool>(IdleWork());
    IdleWork() = std::move(work);
    if (!asked && IdleWork()) AskForIdleTime();
}

void SyncDataFolder() {
    EM_ASM({
        if (Module.blockawaySync) Module.blockawaySync();
    });
}

void OnPageVisibility(std::function<void()> hidden, std::function<void()> shown) {
    Page().hidden = std::move(hidden);
    Page().shown = std::move(shown);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &OnVisibility);
    EM_ASM({
        window.addEventListener('pagehide', function() { Module._blockaway_page_hidden(); });
    });
}

EM_JS(char*, BrowserLanguageJs, (), {
    var lang = (navigator.language || "") + "";
    var size = lengthBytesUTF8(lang) + 1;
    var out = _malloc(size);
    stringToUTF8(lang, out, size);
    return out;
});

std::string BrowserLanguage() {
    char* raw = BrowserLanguageJs();
    std::string lang = raw ? raw : "";
    free(raw);
    return lang.empty() ? "en-US" : lang;
}

bool OpenInNewTab(const std::string& url) {
    LogInfo("link: " + url);
    return EM_ASM_INT(
               {
                   var w = window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer');
                   return w === null ? 0 : 1;
               },
               url.c_str()) != 0;
}

bool CopyToClipboard(const std::string& text) {
    return EM_ASM_INT(
               {
                   if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
                   navigator.clipboard.writeText(UTF8ToString($0)).catch(function() {});
                   return 1;
               },
               text.c_str()) != 0;
}

bool Vibrate(const std::vector<int>& patternMs) {
    std::string list = "0";  // the browser's patterns start with a vibration
    for (int ms : patternMs) list += "," + std::to_string(ms < 0 ? 0 : ms);
    return EM_ASM_INT(
               {
                   if (!navigator.vibrate) return 0;
                   return navigator.vibrate(JSON.parse('[' + UTF8ToString($0) + ']')) ? 1 : 0;
               },
               list.c_str()) != 0;
}

std::pair<int, int> CanvasCssSize() {
    double w = 0, h = 0;
    if (emscripten_get_element_css_size("#canvas", &w, &h) != EMSCRIPTEN_RESULT_SUCCESS) return {0, 0};
    return {static_cast<int>(w + 0.5), static_cast<int>(h + 0.5)};
}

void MarkFirstFrame() {
    EM_ASM({
        performance.mark('blockaway-first-frame');
        if (Module.onFirstFrame) Module.onFirstFrame();
    });
}

}  // namespace eng::web
