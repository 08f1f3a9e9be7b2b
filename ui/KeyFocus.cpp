/*
 * Gives the front panel keyboard play: a ring marks one button, and keys move it, press it, go
 * back or scroll. The set of reachable buttons is rebuilt from the node tree on each use, filtered
 * by hit tests through the router, so covered or disabled buttons drop out by themselves. The
 * focus is only a remembered pointer, checked against that fresh set before use. Key presses
 * change the focus or schedule a click, while the regular update follows panel changes and places
 * the ring.
 */
#include "ui/KeyFocus.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "engine/base/FadeGroup.h"
#include "engine/base/Graphic.h"
#include "ui/BasePanel.h"
#include "ui/PanelKit.h"
#include "ui/UIManager.h"

// The ring around the focused button: a bright band with a dark edge, so it
// reads on the sky, on white cards and on every mode colour.
class FocusRingGraphic : public eng::Graphic {
public:
    FocusRingGraphic() : eng::Graphic("FocusRing") {}
    void Draw(eng::Canvas& canvas) override {
        const eng::Rect box = LocalRect();
        // The corner radius is capped at half the shorter side, so a box 60 high gets 30 instead
        // of 36.
        const float r = std::min(36.f, std::min(size.x, size.y) / 2);
        // The wide dark band goes first; the narrower bright one painted over it leaves the dark
        // showing as an edge.
        canvas.StrokeRoundedRect(box, eng::Corners::All(r), 10, eng::Rgb(0x2A1F66, 200));
        canvas.StrokeRoundedRect(box, eng::Corners::All(r), 6, eng::Rgb(0xFFD23F));
    }
};

namespace {

constexpr float kRowSlack = 30;   // layout units: centres this close in y share a reading row
constexpr float kRingMargin = 10; // layout units between a button's box and its ring
constexpr float kWheelStep = 120; // layout units one wheel notch scrolls

// The buttons that leave a panel or close its top dialog, most specific first.
constexpr std::array<std::string_view, 6> kBackNames{"closeBtn", "noThxBtn", "backBtn",
                                                     "BackBtn",  "playBtn",  "homeBtn"};

// Where the ring starts on a panel: its main way on; else the first button in
// reading order (a dialog's safe answer stands first).
constexpr std::array<std::string_view, 3> kDefaultNames{"nextBtn", "playBtn", "unblockBtn"};

eng::Pressable* DefaultOf(const std::vector<eng::Pressable*>& reach) {
    // Names form the outer loop, so an earlier name wins even when a later one stands first in
    // reading order.
    for (std::string_view name : kDefaultNames)
        for (eng::Pressable* p : reach)
            if (p->name == name) return p;
    return reach.empty() ? nullptr : reach.front();
}

// A node counts as being under itself, which lets a hit on the button's own graphic pass as well
// as one on its children.
bool IsUnder(const eng::Node* n, const eng::Node* ancestor) {
    for (; n; n = n->parent())
        if (n == ancestor) return true;
    return false;
}

// The search begins at the parent, so a scroll view passed in does not find itself.
eng::ScrollView* EnclosingScroll(eng::Node& n) {
    for (eng::Node* p = n.parent(); p; p = p->parent())
        if (auto* sv = dynamic_cast<eng::ScrollView*>(p)) return sv;
    return nullptr;
}

void Collect(eng::Node& n, std::vector<eng::Pressable*>& out) {
    if (!n.activeSelf) return;
    // A fade group that lets raycasts through takes its whole subtree out, whatever its children
    // are set to.
    if (auto* fg = dynamic_cast<eng::FadeGroup*>(&n); fg && !fg->blocksRaycasts) return;
    if (auto* p = dynamic_cast<eng::Pressable*>(&n)) out.push_back(p);
    for (const auto& c : n.children()) Collect(*c, out);
}

eng::Vec2 Centre(const eng::Graphic& g) {
    return g.WorldRect().Center();
}

bool PanelTakes(const BasePanel* top, std::string_view key) {
    return top && top->TakesKey(eng::KeyPress{std::string(key)});
}

// Scrolls `sv` so that `item` lies inside its viewport.
void Reveal(eng::ScrollView& sv, const eng::Graphic& item) {
    // The y axis points up, while a larger scrollY shows content further down. With a view from 0
    // to 400, an item whose top is at 450 lowers scrollY by 60, the 50 it sticks out plus the
    // ring's margin. An item already inside causes no scrolling.
    const eng::Rect view = sv.WorldRect(), box = item.WorldRect();
    const float top = box.y + box.h, viewTop = view.y + view.h;
    if (top > viewTop)
        sv.SetScrollY(sv.scrollY() - (top - viewTop) - kRingMargin);
    else if (box.y < view.y)
        sv.SetScrollY(sv.scrollY() + (view.y - box.y) + kRingMargin);
}

// What is no button to the player is not offered to the keyboard: a press
// area with no face and no press feedback (a hidden switch, the result's row
// of stars that only clicks) and a dialog's dim.
bool Invisible(const eng::Pressable& p) {
    const auto* b = dynamic_cast<const eng::Button*>(&p);
    if (!b) return false;
    const bool faceless = b->sprite.empty() && b->color.a == 0;
    return (faceless && b->pressedScale == 1) || b->name == "Dim";
}

}  // namespace

KeyFocus::KeyFocus(eng::Node& ringParent, const eng::UiRouter& router) : router_(router) {
    ring_ = &ringParent.Add<FocusRingGraphic>();
    ring_->SetActive(false);
    subscription_ = eng::Keyboard::Main().pressed.Subscribe([this](const eng::KeyPress& k) { OnKey(k); });
}

KeyFocus::~KeyFocus() {
    // Both the subscription and the pending call capture this, so both must end here.
    eng::Keyboard::Main().pressed.Unsubscribe(subscription_);
    later_.Cancel();
}

bool KeyFocus::Reaches(const eng::Pressable& p) const {
    if (Invisible(p) || !p.activeInHierarchy() || !p.IsInteractable() || !eng::RaycastsInHierarchy(p)) return false;
    if (eng::ScrollView* sv = EnclosingScroll(const_cast<eng::Pressable&>(p))) {
        // Scrolled out of the window still counts: focusing scrolls it in.
        const eng::Graphic* hit = router_.HitTest(Centre(*sv));
        return hit && IsUnder(hit, sv);
    }
    if (p.worldAlpha() <= 0.01f) return false;
    // The router tells what lies in front at the button's centre. Anything but the button or one
    // of its descendants there means it is covered, for example by a dialog.
    const eng::Graphic* hit = router_.HitTest(Centre(p));
    return hit && IsUnder(hit, &p);
}

std::vector<eng::Pressable*> KeyFocus::Reachable() const {
    std::vector<eng::Pressable*> all, out;
    BasePanel* top = UIManager::Instance().GetTopPanel();
    // Without a front panel or its canvas group the list is empty, and callers treat that as
    // nothing to do.
    if (!top || !top->canvasGroup) return out;
    Collect(*top->canvasGroup, all);
    for (eng::Pressable* p : all)
        if (Reaches(*p)) out.push_back(p);
    std::stable_sort(out.begin(), out.end(), [](const eng::Pressable* a, const eng::Pressable* b) {
        const eng::Vec2 ca = Centre(*a), cb = Centre(*b);
        if (std::fabs(ca.y - cb.y) > kRowSlack) return ca.y > cb.y;
        return ca.x < cb.x;
    });
    return out;
}

eng::Pressable* KeyFocus::focused() const {
    if (!focus_) return nullptr;
    // focus_ may point to a button that no longer exists, so it is only compared by address with
    // the fresh list and not dereferenced before it is found there.
    for (eng::Pressable* p : Reachable())
        if (p == focus_) return p;
    return nullptr;
}

bool KeyFocus::ringShown() const {
    return ring_->activeSelf;
}

void KeyFocus::Focus(eng::Pressable* p) {
    focus_ = p;
    shown_ = p != nullptr;
    if (!p) return;
    if (eng::ScrollView* sv = EnclosingScroll(*p)) Reveal(*sv, *p);
}

void KeyFocus::Move(eng::Vec2 dir) {
    const auto reach = Reachable();
    if (reach.empty()) return;
    eng::Pressable* from = focused();
    // While the ring is hidden, the first key only brings it up, on the remembered button if that
    // is still reachable.
    if (!from || !shown_) return Focus(from ? from : DefaultOf(reach));  // the first key shows the ring
    const eng::Vec2 c = Centre(*from);
    eng::Pressable* best = nullptr;
    float bestScore = 0;
    for (eng::Pressable* p : reach) {
        if (p == from) continue;
        const eng::Vec2 v = Centre(*p) - c;
        const float along = v.x * dir.x + v.y * dir.y;
        // Drops buttons that lie behind or level with the current one in this direction.
        if (along <= 1) continue;
        const float across = std::fabs(v.x * dir.y - v.y * dir.x);
        // Moving right from (0, 0), a button at (200, 0) scores 200 and one at (100, 80) scores
        // 100 + 2 * 80 = 260, so the farther but aligned one wins.
        const float score = along + 2 * across;  // straight ahead first, then the nearest
        if (!best || score < bestScore) best = p, bestScore = score;
    }
    if (best) Focus(best);
}

void KeyFocus::Cycle(int step) {
    const auto reach = Reachable();
    if (reach.empty()) return;
    eng::Pressable* from = focused();
    if (!from || !shown_) return Focus(from ? from : DefaultOf(reach));
    const auto at = std::find(reach.begin(), reach.end(), from) - reach.begin();
    const auto n = static_cast<long>(reach.size());
    // The % operator keeps the sign of its left side, hence the added n: with five buttons,
    // stepping back from index 0 gives (-1 + 5) % 5 = 4, the last.
    Focus(reach[static_cast<size_t>(((at + step) % n + n) % n)]);
}

void KeyFocus::Back(BasePanel* panel) {
    // This runs deferred, so the panel that was in front at the key press may have been replaced;
    // then the press is dropped.
    if (UIManager::Instance().GetTopPanel() != panel) return;
    const auto reach = Reachable();
    for (std::string_view name : kBackNames)
        for (eng::Pressable* p : reach)
            if (p->name == name) return p->Click();
}

void KeyFocus::OnKey(const eng::KeyPress& key) {
    using eng::Keyboard;
    BasePanel* top = UIManager::Instance().GetTopPanel();
    // A panel that claims the key keeps it, and none of the handling below applies.
    if (!top || top->TakesKey(key)) return;
    const bool escape = Keyboard::Is(key, "Escape") || Keyboard::Is(key, "AC Back");
    if (escape) {
        if (key.repeat || PanelKit::OwnsBackKey(top)) return;
        // There is one pending slot for both back and press, so a newer key replaces an action
        // that has not run yet.
        later_.Cancel();
        later_ = eng::After(0, [this, top] { Back(top); }, eng::TimeKind::Real);
    } else if (Keyboard::Is(key, "Return") || Keyboard::Is(key, "Keypad Enter") || Keyboard::Is(key, "Space")) {
        if (key.repeat) return;
        // Without a visible ring the key does nothing, so the player does not press a button they
        // cannot see marked.
        eng::Pressable* p = shown_ ? focused() : nullptr;
        if (!p) return;
        later_.Cancel();
        later_ = eng::After(0, [this, top, p] {
            // Still in front, and the button still there and reachable.
            if (UIManager::Instance().GetTopPanel() == top && focused() == p) p->Click();
        }, eng::TimeKind::Real);
    } else if (Keyboard::Is(key, "Tab")) {
        Cycle(key.shift ? -1 : 1);
    } else if (Keyboard::Is(key, "Left")) {
        Move({-1, 0});
    } else if (Keyboard::Is(key, "Right")) {
        Move({1, 0});
    } else if (Keyboard::Is(key, "Up")) {
        Move({0, 1});
    } else if (Keyboard::Is(key, "Down")) {
        Move({0, -1});
    } else if (Keyboard::Is(key, "PageDown") || Keyboard::Is(key, "PageUp")) {
        ScrollPages(router_, shown_ ? focused() : nullptr, Keyboard::Is(key, "PageDown") ? 1.f : -1.f);
    }
}

void KeyFocus::Update() {
    BasePanel* top = UIManager::Instance().GetTopPanel();
    if (top != focusPanel_) {
        // The old focus belongs to the former panel and is forgotten, but shown_ stays, so the
        // ring reappears on the new panel's default button.
        focusPanel_ = top;
        focus_ = nullptr;
    }
    eng::Pressable* f = nullptr;
    // A panel that uses Tab itself gets no ring. shown_ is left alone, so the ring returns once
    // another panel is in front.
    if (shown_ && !PanelTakes(top, "Tab")) {
        f = focused();
        if (!f) {  // the panel changed or a dialog came up: keep a ring in keyboard play
            const auto reach = Reachable();
            f = focus_ = DefaultOf(reach);
        }
    }
    ring_->SetActive(f != nullptr);
    if (!f) return;
    const eng::Rect box = f->WorldRect();
    ring_->localPosition = eng::Vec3(box.Center().x, box.Center().y, 0);
    // The margin counts on both sides: a 200 by 80 button gets a 220 by 100 ring.
    ring_->size = {box.w + 2 * kRingMargin, box.h + 2 * kRingMargin};
}

bool KeyFocus::ScrollPages(const eng::UiRouter& router, eng::Node* under, float pages) {
    // The list around the focused button comes first. Failing that, the panel's tree is searched
    // depth first for an active scroll view that is not covered at its centre.
    eng::ScrollView* sv = under ? EnclosingScroll(*under) : nullptr;
    if (!sv) {
        BasePanel* top = UIManager::Instance().GetTopPanel();
        if (!top || !top->canvasGroup) return false;
        std::vector<eng::Node*> stack{top->canvasGroup};
        while (!stack.empty() && !sv) {
            eng::Node* n = stack.back();
            stack.pop_back();
            if (!n->activeSelf) continue;
            if (auto* s = dynamic_cast<eng::ScrollView*>(n)) {
                const eng::Graphic* hit = router.HitTest(Centre(*s));
                if (hit && IsUnder(hit, s)) sv = s;
            }
            for (const auto& c : n->children()) stack.push_back(c.get());
        }
    }
    if (!sv) return false;
    sv->StopMovement();
    // One page is 0.8 of the view's height, so a view 500 high moves by 400 and keeps 100 units of
    // the old content in sight. Negative pages go up.
    sv->SetScrollY(sv->scrollY() + pages * sv->size.y * 0.8f);
    return true;
}

bool KeyFocus::Wheel(const eng::UiRouter& router, eng::Vec2 world, float notches) {
    eng::Graphic* hit = router.HitTest(world);
    if (!hit) return false;
    // The hit may be the scroll view itself, which the search through parents would miss.
    eng::ScrollView* sv = dynamic_cast<eng::ScrollView*>(hit);
    if (!sv) sv = EnclosingScroll(*hit);
    if (!sv) return false;
    sv->StopMovement();
    // Positive notches scroll towards the top: two of them lower scrollY by 240.
    sv->SetScrollY(sv->scrollY() - notches * kWheelStep);
    return true;
}
