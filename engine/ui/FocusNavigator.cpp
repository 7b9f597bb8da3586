/*
 * Moves a keyboard focus among the focusable components of the current world and draws a ring
 * around the focused one. Step handles the keys: an arrow picks a start through First or a
 * neighbour through Nearest, then confirm and back go to the focused component, and last the ring
 * follows it. Both searches accept only what Reachable lets through. A pointer press hides the
 * ring but keeps the focus, so the next arrow just shows the ring again if the focus can still be
 * reached.
 */
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/IFocusable.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

namespace {

Vector2 Centre(const Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// An inactive or destroyed object ends the descent, so nothing below it is visited.
template <class F>
void EachFocusable(GameObject& g, F& f) {
    if (g.IsDestroyed() || !g.ActiveInHierarchy()) return;
    for (auto& c : g.Components())
        if (auto* focusable = dynamic_cast<IFocusable*>(c.get()); focusable && c->isActiveAndEnabled()) f(*focusable);
    for (auto& child : g.Children()) EachFocusable(*child, f);
}

template <class F>
void EachFocusable(F f) {
    for (GameObject* root : World::Current().AllRoots()) EachFocusable(*root, f);
}

}  // namespace

FocusNavigator& FocusNavigator::Get() { return EventSystem::Get().Focus(); }

// A disabled component counts as no focus, but the reference stays: enabling it again brings the
// focus back unless SetFocus has replaced it.
IFocusable* FocusNavigator::Focused() const {
    Component* c = focused_.Get();
    if (!c || !c->isActiveAndEnabled()) return nullptr;
    return dynamic_cast<IFocusable*>(c);
}

bool FocusNavigator::Reachable(IFocusable& f) {
    if (!f.CanFocus()) return false;
    const Vector2 centre = Centre(f.FocusScreenRect());
    EventSystem& ui = EventSystem::Get();
    if (f.IsUiFocusable()) {
        GameObject& obj = f.FocusObject();
        // The click test covers masks and anything lying on top: the control must itself be what a
        // click at its centre would go to.
        if (ui.ClickTargetAt(centre) == &obj) return true;
        // Scrolled out of its view: reachable when nothing covers the view,
        // and the focus will bring it in.
        ScrollRect* scroll = ScrollRect::Holding(obj);
        if (!scroll) return false;
        const Rect view = scroll->ViewScreenRect();
        Graphic* hit = ui.Raycast(Centre(view));
        // Climbing from the hit tells whether the view itself is uncovered at its centre. A
        // control whose centre is inside the view has already failed the click test, so something
        // covers it and it stays unreachable.
        for (GameObject* g = hit ? &hit->gameObject() : nullptr; g; g = g->Parent())
            if (g == &scroll->gameObject()) return !view.Contains(centre);
        return false;
    }
    // Outside the UI, one raycast-target graphic over the centre is enough to block it, whether or
    // not it handles clicks.
    if (ui.Raycast(centre)) return false;
    auto* cam = Camera::Main();
    return cam && cam->InputLayerEnabled();
}

IFocusable* FocusNavigator::First() {
    IFocusable* best = nullptr;
    Vector2 bestAt;
    int bestRank = std::numeric_limits<int>::min();
    EachFocusable([&](IFocusable& f) {
        if (!Reachable(f)) return;
        const Vector2 at = Centre(f.FocusScreenRect());
        // What is on the screen before what a view has scrolled away.
        const bool inView = !f.IsUiFocusable() || EventSystem::Get().ClickTargetAt(at) == &f.FocusObject();
        // Doubling leaves the lowest bit for visibility, so priority decides first: priority 1 out
        // of view ranks 2, priority 0 in view ranks 1.
        const int rank = f.FocusPriority() * 2 + (inView ? 1 : 0);
        // Equal ranks go to the higher centre, then to the one further left. Heights within half a
        // pixel count as one row, so rounding does not upset the left-to-right order.
        const bool better =
            !best || rank > bestRank ||
            (rank == bestRank && (at.y > bestAt.y + 0.5f || (std::abs(at.y - bestAt.y) <= 0.5f && at.x < bestAt.x)));
        if (!better) return;
        best = &f;
        bestAt = at;
        bestRank = rank;
    });
    return best;
}

IFocusable* FocusNavigator::Nearest(IFocusable* from, Vector2 direction) {
    // Without an origin the search starts from the centre of the whole screen, (360, 640).
    const Rect origin = from ? from->FocusScreenRect() : Rect{0, 0, 720, 1280};
    const Vector2 c = Centre(origin);
    const bool sideways = direction.x != 0;
    // The origin's extent across the direction.
    const float lo = sideways ? origin.y : origin.x;
    const float hi = lo + (sideways ? origin.height : origin.width);
    // Scored by where they lie first; the hit tests, which cost more, only
    // from the best score on until one is reachable. When one of the
    // origin's own kind (a board piece from a piece, a UI control from a
    // control) lies within 45 degrees of the way, that kind comes before the
    // other: the focus stays on the board while the board goes on that way.
    const bool fromUi = from && from->IsUiFocusable();
    struct Ahead {
        bool kin;
        float score;
        IFocusable* f;
    };
    std::vector<Ahead> ahead;
    bool kinOnTheWay = false;
    EachFocusable([&](IFocusable& f) {
        if (&f == from || !f.CanFocus()) return;
        const Rect r = f.FocusScreenRect();
        const Vector2 v = Centre(r) - c;
        const float along = v.x * direction.x + v.y * direction.y;
        // Drops what lies behind, level with the origin or at most one pixel ahead.
        if (along <= 1.f) return;
        // Straight ahead when the two overlap across the direction;
        // otherwise as far off as their centres are.
        const float rLo = sideways ? r.y : r.x;
        const float rHi = rLo + (sideways ? r.height : r.width);
        // Strict comparisons: rectangles that only touch at an edge do not overlap.
        const bool overlap = rLo < hi && rHi > lo;
        const float side = overlap ? 0.f : std::abs(sideways ? v.y : v.x);
        const bool kin = from && f.IsUiFocusable() == fromUi;
        if (kin && (overlap || std::abs(sideways ? v.y : v.x) <= along)) kinOnTheWay = true;
        // Sideways distance weighs three times: 100 ahead and 40 aside scores 220 and loses to a
        // candidate 200 straight ahead.
        ahead.push_back({kin, along + 3 * side, &f});
    });
    // The flag is settled before the sort, so every comparison follows the same rule. Being
    // stable, the sort keeps equal scores in the order of the hierarchy walk.
    std::stable_sort(ahead.begin(), ahead.end(), [&](const Ahead& a, const Ahead& b) {
        return kinOnTheWay && a.kin != b.kin ? a.kin : a.score < b.score;
    });
    for (const Ahead& a : ahead)
        if (Reachable(*a.f)) return a.f;
    return nullptr;
}

void FocusNavigator::SetFocus(IFocusable* f) {
    IFocusable* old = Focused();
    Component* c = f ? dynamic_cast<Component*>(f) : nullptr;
    // Stored before the callbacks, so a handler that asks for the focus sees the new one. A
    // handler may also move the focus or disable the component, which is why Focused() is asked
    // again below.
    focused_ = c;
    if (old != f) {
        if (old) Guard(*dynamic_cast<Component*>(old), "focus", [&] { old->OnFocusChanged(false); });
        if (f && c) Guard(*c, "focus", [&] { f->OnFocusChanged(true); });
    }
    if (IFocusable* now = Focused(); now && now->IsUiFocusable())
        if (ScrollRect* scroll = ScrollRect::Holding(now->FocusObject()))
            scroll->ScrollIntoView(now->FocusScreenRect());
    // Comes after the scrolling, which may move the rectangle that the ring is placed on.
    ShowRing(Focused() != nullptr);
}

void FocusNavigator::Step() {
    Input& input = Input::Get();
    // A finger or the mouse: the player is not on the keys.
    if (input.PointerWentDown()) ShowRing(false);

    Vector2 direction{};
    Key arrow = Key::Other;
    const std::pair<Key, Vector2> arrows[] = {
        {Key::Up, {0, 1}}, {Key::Down, {0, -1}}, {Key::Left, {-1, 0}}, {Key::Right, {1, 0}}};
    // No stop at the first match: with two arrows pressed in one frame the later entry wins, Right
    // over Up, and only that key can be consumed.
    for (auto& [key, d] : arrows)
        if (Input::GetKeyDown(key)) {
            arrow = key;
            direction = d;
        }

    IFocusable* f = Focused();
    if (arrow != Key::Other) {
        // A focus that has since been covered counts as none, so the arrow starts afresh from
        // First.
        if (f && !Reachable(*f)) f = nullptr;
        // The arrow is the focus's when there is something to focus; a
        // screen with nothing focusable keeps its arrows.
        IFocusable* start = f ? nullptr : First();
        if (f || start) input.ConsumeKey(arrow);
        if (!f) {
            SetFocus(start);
        } else if (!shown_) {
            ShowRing(true);
        } else {
            bool used = false;
            // The focused component has first use of the arrow; the focus moves on only when it
            // answers false.
            Guard(*dynamic_cast<Component*>(f), "focus arrow", [&] { used = f->OnFocusArrow(direction); });
            if (!used)
                if (IFocusable* next = Nearest(f, direction)) SetFocus(next);
        }
        f = Focused();
    }
    if (shown_ && f) {
        // Confirm is consumed before the call whatever the handler does; back is consumed only if
        // the handler used it, and otherwise stays for others.
        if (Input::GetConfirmKeyDown() && Reachable(*f)) {
            input.ConsumeKey(Key::Confirm);
            Guard(*dynamic_cast<Component*>(f), "focus submit", [&] { f->OnFocusSubmit(); });
        } else if (Input::GetBackKeyDown()) {
            bool used = false;
            Guard(*dynamic_cast<Component*>(f), "focus back", [&] { used = f->OnFocusBack(); });
            if (used) input.ConsumeKey(Key::Back);
        }
    }
    // Asked again, since a submit or back handler may have moved the focus or closed its screen.
    f = Focused();
    if (shown_ && !f) ShowRing(false);
    if (shown_ && f) PlaceRing(f->FocusScreenRect());
}

void FocusNavigator::ShowRing(bool on) {
    shown_ = on;
    GameObject* ring = ring_.Get();
    if (on && !ring) {
        BuildRing();
        ring = ring_.Get();
        // Forgets the last rectangle; otherwise PlaceRing would take an unchanged one as done and
        // leave the new bars unplaced.
        placed_ = {};
    }
    if (ring && ring->ActiveSelf() != on) ring->SetActive(on);
    if (on)
        if (IFocusable* f = Focused()) PlaceRing(f->FocusScreenRect());
}

void FocusNavigator::BuildRing() {
    auto* root = GameObject::CreateUI("FocusRing");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::Overlay;
    canvas->sortingOrder = kSortingOrder;
    // Overlay canvases are hit-tested by default. The ring opts out, so it neither takes touches
    // nor blocks the raycasts in Reachable.
    canvas->SetReceivesPointer(false);
    DontDestroyOnLoad(root);
    // Eight bars: the outer four dark, the inner four light.
    const char* names[] = {"Top", "Bottom", "Left", "Right"};
    // PlaceRing finds the bars by child index, tone * 4 + i, so this order must match its place
    // array: dark first, each tone as top, bottom, left, right.
    for (int tone = 0; tone < 2; ++tone)
        for (int i = 0; i < 4; ++i) {
            auto* bar = GameObject::CreateUI(std::string(tone ? "Light" : "Dark") + names[i], &root->transform());
            auto* img = bar->AddComponent<Image>();
            img->color = tone ? kRingLight : kRingDark;
            img->raycastTarget = false;
        }
    ring_ = root;
}

void FocusNavigator::PlaceRing(Rect r) {
    GameObject* ring = ring_.Get();
    // Step calls this again and again to follow a moving target; an unchanged rectangle costs only
    // this comparison.
    if (!ring || r == placed_) return;
    placed_ = r;
    auto* canvas = ring->GetComponent<Canvas>();
    const Vector3 lo = canvas->ScreenToCanvasPoint({r.x, r.y});
    const Vector3 hi = canvas->ScreenToCanvasPoint({r.x + r.width, r.y + r.height});
    const auto& bars = ring->Children();
    for (int tone = 0; tone < 2; ++tone) {
        // The light line hugs the rectangle; the dark one runs outside it.
        const float inner = tone ? 0 : kRingLine;
        // With a line of 4 and a left edge at 100, the light bar covers 96 to 100 and the dark one
        // 92 to 96.
        const float x0 = lo.x - inner - kRingLine, x1 = hi.x + inner + kRingLine;
        const float y0 = lo.y - inner - kRingLine, y1 = hi.y + inner + kRingLine;
        const float w = x1 - x0, h = y1 - y0, t = kRingLine;
        const struct {
            Vector2 at, size;
        } place[4] = {{{(x0 + x1) / 2, y1 - t / 2}, {w, t}},
                      {{(x0 + x1) / 2, y0 + t / 2}, {w, t}},
                      {{x0 + t / 2, (y0 + y1) / 2}, {t, h}},
                      {{x1 - t / 2, (y0 + y1) / 2}, {t, h}}};
        for (int i = 0; i < 4; ++i) {
            GameObject& bar = *bars[static_cast<size_t>(tone * 4 + i)];
            bar.transform().SetLocalPosition({place[i].at.x, place[i].at.y, 0});
            bar.rectTransform()->SetSizeDelta(place[i].size);
        }
    }
}

}  // namespace engine
