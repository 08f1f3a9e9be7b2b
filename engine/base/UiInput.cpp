/*
 * Keeps one record for a pointer from its down until its up or cancel, keyed by id and source, and
 * sends the later events to whatever the down settled on. Feed and Route both go through Take,
 * which runs Pick for a down and otherwise relies on the stored record. Routers also sit in a
 * static registry, so that ForgetGraphic can clear a dying graphic out of their records.
 */
#include "engine/base/UiInput.h"

#include <algorithm>

#include "engine/base/Button.h"
#include "engine/base/FadeGroup.h"
#include "engine/base/Input.h"
#include "engine/base/ScrollView.h"

namespace eng {

namespace {
std::vector<UiRouter*>& Routers() {
    static std::vector<UiRouter*> all;
    return all;
}

const Node& TreeRoot(const Node& n) {
    const Node* r = &n;
    while (r->parent()) r = r->parent();
    return *r;
}

// The search starts at the parent, so a scroll view is not its own answer, and with nested views
// the innermost wins.
ScrollView* EnclosingScrollView(Node& n) {
    for (Node* p = n.parent(); p; p = p->parent())
        if (auto* s = dynamic_cast<ScrollView*>(p)) return s;
    return nullptr;
}
}  // namespace

namespace detail {
void ForgetGraphic(Graphic* g) {
    for (UiRouter* r : Routers()) r->Forget(g);
}
}  // namespace detail

UiRouter::UiRouter(Node& root) : root_(&root) {
    // The router stays listed until its destructor runs, so ForgetGraphic does not reach a dead
    // one.
    Routers().push_back(this);
}
UiRouter::~UiRouter() {
    std::erase(Routers(), this);
}

// Only the target is cleared. The record and its ui flag stay, so the rest of the press is still
// taken by the UI and does not leak into the play area.
void UiRouter::Forget(Graphic* g) {
    for (Press& p : presses_)
        if (p.target == g) p.target = nullptr;
}

// The pointer leads into presses_ and goes stale as soon as a record is added or erased.
UiRouter::Press* UiRouter::FindPress(int id, PointerSource src) {
    for (Press& p : presses_)
        if (p.id == id && p.src == src) return &p;
    return nullptr;
}

Graphic* UiRouter::captured(int id, PointerSource src) const {
    for (const Press& p : presses_)
        if (p.id == id && p.src == src) return p.target;
    return nullptr;
}

Graphic* UiRouter::HitNode(Node& n, Vec2 world) const {
    if (!n.activeSelf) return nullptr;
    if (auto* fg = dynamic_cast<FadeGroup*>(&n); fg && !fg->blocksRaycasts) return nullptr;
    auto* g = dynamic_cast<Graphic*>(&n);
    if (g && g->ClipsChildren() && !g->ContainsWorld(world)) return nullptr;
    // Children come before the node itself and in reverse draw order, because what is drawn last
    // lies on top.
    auto kids = n.DrawOrderedChildren();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (Graphic* hit = HitNode(**it, world)) return hit;
    if (g && g->raycastTarget && g->ContainsWorld(world)) return g;
    return nullptr;
}

// HitNode checks visibility only from root_ downwards.
Graphic* UiRouter::HitTest(Vec2 world) const {
    // The root's ancestors may hide it.
    for (Node* p = root_->parent(); p; p = p->parent()) {
        if (!p->activeSelf) return nullptr;
        if (auto* fg = dynamic_cast<FadeGroup*>(p); fg && !fg->blocksRaycasts) return nullptr;
    }
    return HitNode(*root_, world);
}

UiRouter::PressTarget UiRouter::Pick(Vec2 screen, const CanvasFrame& frame) const {
    Graphic* graphic = HitTest(frame.ScreenToLayout(screen));
    Collider2D* collider = Input::Main().ColliderAt(screen);
    // With both found, the collider survives only if it shares the graphic's tree and is drawn
    // after it. At most one of the two is left non-null.
    if (graphic && collider &&
        !(&TreeRoot(*graphic) == &TreeRoot(collider->owner()) && DrawsAfter(collider->owner(), *graphic)))
        collider = nullptr;
    if (collider) graphic = nullptr;
    return {graphic, collider};
}

bool UiRouter::Feed(const PointerEvent& e, const CanvasFrame& frame) {
    Collider2D* unused = nullptr;
    return Take(e, frame, unused);
}

bool UiRouter::Take(const PointerEvent& e, const CanvasFrame& frame, Collider2D*& playHit) {
    DeferNodeDeletion keep;  // handlers may destroy what they stand on
    Vec2 world = frame.ScreenToLayout(e.screen);
    Press* press = FindPress(e.id, e.source);

    if (e.phase == PointerPhase::Down) {
        if (press) {  // a down without its up: end the old press first
            if (press->target) press->target->PointerCancel();
            std::erase_if(presses_, [&](const Press& p) { return &p == press; });
        }
        const PressTarget pick = Pick(e.screen, frame);
        Graphic* hit = pick.graphic;
        if (!hit) {
            // A miss is recorded too, with ui false, so later events of this pointer return false
            // and follow their down to the play area.
            presses_.push_back({e.id, e.source, nullptr, world, false});
            playHit = pick.collider;
            return false;
        }
        // A graphic that does not want the pointer leaves a null target with ui true: the press is
        // swallowed.
        Graphic* target = hit->WantsPointer() ? hit : nullptr;
        presses_.push_back({e.id, e.source, target, world, true});
        if (target) target->PointerDown(world);
        return true;
    }

    if (!press) return false;  // a press we never saw begin: not the UI's
    bool ui = press->ui;
    if (!ui) {
        if (e.phase != PointerPhase::Move)
            std::erase_if(presses_, [&](const Press& p) { return &p == press; });
        return false;
    }
    Graphic* target = press->target;
    if (e.phase == PointerPhase::Move) {
        // Only vertical travel counts. With a down at y 100, a move to 114 stays with the button
        // and one to 115 hands over. The scroll view then gets a down at the original point
        // followed by this move, so it sees the whole distance.
        if (target && target->YieldsDragToScroll() &&
            std::fabs(world.y - press->downWorld.y) > kScrollDragThreshold) {
            if (ScrollView* sv = EnclosingScrollView(*target)) {
                target->PointerCancel();
                press->target = sv;
                sv->PointerDown(press->downWorld);
                target = sv;
            }
        }
        if (target) target->PointerMove(world);
        return true;
    }
    // Up or Cancel ends the press.
    std::erase_if(presses_, [&](const Press& p) { return &p == press; });
    if (target) {
        if (e.phase == PointerPhase::Up)
            target->PointerUp(world);
        else
            target->PointerCancel();
    }
    return true;
}

void UiRouter::Route(const PointerEvent& e, const CanvasFrame& frame) {
    Collider2D* hit = nullptr;
    if (Take(e, frame, hit)) return;
    if (e.phase == PointerPhase::Down)
        Input::Main().Queue(e, hit);  // looked up once, by Pick
    else
        Input::Main().Queue(e);
}

}  // namespace eng
