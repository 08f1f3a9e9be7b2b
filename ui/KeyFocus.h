#pragma once
// KeyFocus: keyboard play of the menus and dialogs. While the panel in front
// does not take a key itself (BasePanel::TakesKey), the keys move a visible
// focus ring over the buttons a tap could reach right now:
//
//   Left / Right / Up / Down   the nearest button that way; the first key
//                              shows the ring on the panel's main button
//                              (Next, Play, UNBLOCK) or the first (a
//                              dialog's safe answer)
//   Tab / Shift+Tab            the next / previous button in reading order
//   Return / Space             presses the focused button, as a click does
//   Escape                     the panel's way back: the top dialog's close
//                              or "no" button, else the panel's back / home
//   Page Up / Page Down        scrolls the scroll view of the panel a page
//
// "Reachable" is what the UI router would hit at the button's centre: a
// dialog's dim hides what is behind it, hidden and inactive buttons are out;
// a button inside a scroll view counts while the view itself is reachable,
// and focusing it scrolls it into the viewport. Like the lists' back key,
// Escape and Return act on the frame after the press, and only if the same
// panel is still in front, so a panel that comes up during a press does not
// take it too. A pointer press hides the ring until the next focus key.

#include <vector>

#include "engine/base/Button.h"
#include "engine/base/Keyboard.h"
#include "engine/base/Node.h"
#include "engine/base/Scheduler.h"
#include "engine/base/ScrollView.h"
#include "engine/base/UiInput.h"

class BasePanel;
class FocusRingGraphic;

class KeyFocus {
public:
    // `ringParent` is where the ring is drawn (above every panel); `router`
    // answers what a tap would hit.
    KeyFocus(eng::Node& ringParent, const eng::UiRouter& router);
    ~KeyFocus();
    KeyFocus(const KeyFocus&) = delete;
    KeyFocus& operator=(const KeyFocus&) = delete;

    // Once per frame, before drawing: drops a focus that went out of reach
    // and places the ring.
    void Update();
    // A pointer went down: the ring hides until the next focus key.
    void PointerPressed() { shown_ = false; }

    // What the panel in front offers now, in reading order (top row first).
    std::vector<eng::Pressable*> Reachable() const;
    // The focused button, when it is still reachable; null otherwise.
    eng::Pressable* focused() const;
    bool ringShown() const;

    // Scrolls the scroll view holding or under `world` (none: the first
    // reachable one of the panel in front) by `pages` viewports (+ down).
    static bool ScrollPages(const eng::UiRouter& router, eng::Node* under, float pages);
    // The mouse wheel at `world`: `notches` up (+) or down (-).
    static bool Wheel(const eng::UiRouter& router, eng::Vec2 world, float notches);

private:
    void OnKey(const eng::KeyPress& key);
    void Move(eng::Vec2 dir);
    void Cycle(int step);
    void Focus(eng::Pressable* p);
    void Back(BasePanel* panel);
    bool Reaches(const eng::Pressable& p) const;

    const eng::UiRouter& router_;
    FocusRingGraphic* ring_ = nullptr;  // owned by the ring parent
    eng::Pressable* focus_ = nullptr;   // compared with live buttons only, never followed blindly
    bool shown_ = false;
    BasePanel* focusPanel_ = nullptr;   // the panel the focus belongs to
    int subscription_ = 0;
    eng::Handle later_;
};
