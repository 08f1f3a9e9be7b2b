#pragma once
// What the game needs from the web page beyond SDL: running once per browser
// animation frame, the data folder's copy in IndexedDB, the page being hidden
// or left, the browser's language, links, clipboard and vibration. The page's
// own script (page-runtime.js, linked in front of the game) mounts the data
// folder from IndexedDB before main() runs and resumes the sound on the
// first touch end, click or key.

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace eng::web {

// Calls `step` once per browser animation frame from now on, and returns:
// main() then returns to the browser with the game still running.
void RunEveryAnimationFrame(std::function<void()> step);
void StopAnimationFrames();

// Calls `work` in the browser's idle time between frames (requestIdleCallback;
// where the browser has none, a short timer) with the milliseconds it may
// take, for as long as it returns true: work that can wait, done without
// lengthening a frame.
void RunWhileIdle(std::function<bool(double msLeft)> work);

// Starts copying the data folder to IndexedDB. A call while a copy runs asks
// for one more after it, so the last write always reaches IndexedDB.
void SyncDataFolder();
// `hidden` runs when the page is hidden or left (visibilitychange to hidden,
// pagehide), `shown` when it is visible again; the data folder is copied to
// IndexedDB right after `hidden`.
void OnPageVisibility(std::function<void()> hidden, std::function<void()> shown);

// navigator.language, such as "zh-CN" or "en-US"; "en-US" when it is empty.
std::string BrowserLanguage();
// Opens the link in a new tab. False: the browser blocked the new tab.
bool OpenInNewTab(const std::string& url);
// Hands the text to the browser's clipboard. False: the page has no clipboard.
bool CopyToClipboard(const std::string& text);
// navigator.vibrate with an off / on pattern in milliseconds (starting with
// off). False: the browser cannot vibrate.
bool Vibrate(const std::vector<int>& patternMs);

// The game canvas's size in CSS pixels (the page's style sizes it), rounded;
// {0, 0} when the page has no #canvas.
std::pair<int, int> CanvasCssSize();

// Answers Module.blockawayProbe(what, arg) from the page's scripts (the
// browser tests) with the text `probe` returns.
void SetProbe(std::function<std::string(const std::string& what, const std::string& arg)> probe);

// Marks the first frame on the page (performance mark "blockaway-first-frame"),
// which the page's loading bar and the browser tests wait for.
void MarkFirstFrame();

}  // namespace eng::web
