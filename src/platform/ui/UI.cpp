/*
 * Two depth-first walks over the scene trees share one order and one test of visibility: Draw
 * fills a draw list, and Collect gathers the graphics under a point. Draw carries the alpha down
 * from parent to child, Collect carries whether touches are blocked. Because both visit bottom-up,
 * HitTestAll reverses what Collect found to put the topmost first, then decides where near misses
 * on small controls belong.
 */
#include "platform/ui/UI.h"

#include <algorithm>
#include <functional>

#include "platform/core/Guard.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ControlBase.h"
#include "platform/ui/ControlGroup.h"
#include "platform/ui/Drawable.h"
#include "platform/ui/RectMask.h"

namespace {
// An object without a canvas passes on its own state; a switched-off canvas hides its whole
// subtree, as both walks stop there.
bool Visible(const SceneObject* _o) {
    if (!_o->ShownWithParents() || _o->IsDestroyPending()) return false;
    const Canvas* canvas = _o->GetComponent<Canvas>();
    return !canvas || canvas->Enabled();
}

// Alphas multiply down the tree: a group at 0.5 inside another at 0.5 draws at 0.25.
float GroupAlpha(const SceneObject* _o, float _alpha) {
    for (const ControlGroup* g : _o->GetComponents<ControlGroup>())
        if (g->Enabled()) _alpha *= g->alpha;
    return _alpha;
}

// Once a group has turned touches off, nothing below can turn them on again, since the inherited
// value is otherwise returned unchanged.
bool BlocksTouches(const SceneObject* _o, bool _blocks) {
    for (const ControlGroup* g : _o->GetComponents<ControlGroup>())
        if (g->Enabled() && !g->catchesTouches) return false;
    return _blocks;
}

const RectMask* ActiveMask(const SceneObject* _o) {
    const RectMask* m = _o->GetComponent<RectMask>();
    return m && m->Enabled() ? m : nullptr;
}

std::function<void(const DrawList&)>& AheadTaker() {
    static std::function<void(const DrawList&)> taker;
    return taker;
}

// _asShown: _o's own canvas counts as switched on.
void Draw(const SceneObject* _o, DrawList& _list, float _alpha, bool _asShown = false) {
    // _asShown isn't handed on to the children, so a switched-off canvas further down is still
    // left out.
    if (_asShown ? !_o->ShownWithParents() || _o->IsDestroyPending() : !Visible(_o)) return;
    _alpha = GroupAlpha(_o, _alpha);
    _list.SetAlpha(_alpha);
    for (const auto& c : _o->Components())
        if (auto* g = dynamic_cast<Drawable*>(c.get()); g && g->Enabled() && !g->IsDestroyPending())
            Guarded("Drawable::Populate", [&] { g->Populate(_list); });
    const RectMask* mask = ActiveMask(_o);
    // Pushed after the object's own graphics, so the mask clips only its children.
    if (mask) _list.PushClip(_o->Rect().WorldBounds());
    for (const auto& ch : _o->Children()) Draw(ch.get(), _list, _alpha);
    if (mask) _list.PopClip();
    // Drawn children have left their own alpha in the list, so this object's is put back.
    _list.SetAlpha(_alpha);
}

bool Inside(Rect _r, Vec2 _p) {
    return _p.x >= _r.x && _p.y >= _r.y && _p.x <= _r.x + _r.width && _p.y <= _r.y + _r.height;
}

// A graphic that belongs to a control (on the control's object or below it).
bool PartOfControl(const SceneObject* _o) {
    for (; _o; _o = _o->Parent())
        for (const ControlBase* c : _o->GetComponents<ControlBase>())
            if (c->Enabled()) return true;
    return false;
}

// A control's graphic takes touches at least a finger wide, centred on what is drawn, even when it
// looks smaller.
bool NearEnough(const Drawable& _g, Vec2 _p) {
    if (!PartOfControl(_g.Owner())) return false;
    const Rect r = _g.Owner()->Rect().WorldBounds();
    const float finger = UI::MinTouchSize * Screen::ScaleFactor();
    const float w = std::max(r.width, finger), h = std::max(r.height, finger);
    // The widening is split evenly on both sides. At a scale factor of 1, a graphic 60 wide gets w
    // = 126 and its left edge moves by (60 - 126) / 2 = -33.
    return Inside({r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h}, _p);
}

// _outer's rectangle holds all of _inner's: a panel or backdrop the control sits on.
bool Covers(const Drawable& _outer, const Drawable& _inner) {
    // Equal rectangles cover each other, as the comparisons include the edges.
    const Rect o = _outer.Owner()->Rect().WorldBounds(), i = _inner.Owner()->Rect().WorldBounds();
    return o.x <= i.x && o.y <= i.y && o.x + o.width >= i.x + i.width && o.y + o.height >= i.y + i.height;
}

// exact tells a hit on the graphic itself from one that only its widened area caught.
struct Hit {
    Drawable* graphic;
    bool exact;
};

// Collects hits bottom-up in drawing order.
void Collect(const SceneObject* _o, Vec2 _p, bool _blocks, std::vector<Hit>& _out) {
    if (!Visible(_o)) return;
    _blocks = BlocksTouches(_o, _blocks);
    if (_blocks)
        for (const auto& c : _o->Components())
            if (auto* g = dynamic_cast<Drawable*>(c.get());
                g && g->Enabled() && !g->IsDestroyPending() && g->takesTouches) {
                if (g->HitTest(_p))
                    _out.push_back({g, true});
                else if (NearEnough(*g, _p))
                    _out.push_back({g, false});
            }
    if (ActiveMask(_o) && !Inside(_o->Rect().WorldBounds(), _p)) return;  // children are clipped away here
    for (const auto& ch : _o->Children()) Collect(ch.get(), _p, _blocks, _out);
}
}  // namespace

namespace UI {
std::vector<SceneObject*> RootsInDrawOrder() {
    std::vector<SceneObject*> roots;
    for (Scene* s : SceneManager::LoadedScenes())
        for (const auto& r : s->Roots()) roots.push_back(r.get());
    // Roots without a canvas sort as 0. The stable sort keeps roots of equal order in scene and
    // sibling order, which both drawing and hit testing rely on.
    std::stable_sort(roots.begin(), roots.end(), [](const SceneObject* _a, const SceneObject* _b) {
        const Canvas* ca = _a->GetComponent<Canvas>();
        const Canvas* cb = _b->GetComponent<Canvas>();
        return (ca ? ca->drawOrder : 0) < (cb ? cb->drawOrder : 0);
    });
    return roots;
}

void BuildDrawList(DrawList& _list) {
    _list.Clear();
    for (SceneObject* r : RootsInDrawOrder()) Draw(r, _list, 1);
    _list.SetAlpha(1);
}

void UploadAhead(const SceneObject* _object) {
    // Without a taker there is nobody to receive the list, so it isn't built.
    if (!_object || !AheadTaker()) return;
    DrawList list;
    Draw(_object, list, 1, true);
    list.SetAlpha(1);
    AheadTaker()(list);
}

void SetAheadTaker(std::function<void(const DrawList&)> _taker) {
    AheadTaker() = std::move(_taker);
}

std::vector<Drawable*> HitTestAll(Vec2 _screen) {
    std::vector<Hit> hits;
    for (SceneObject* r : RootsInDrawOrder()) Collect(r, _screen, true, hits);
    std::reverse(hits.begin(), hits.end());
    // Topmost first. A widened area gives way to a neighbouring control really drawn under the
    // finger, but not to a mere picture nor to a control it sits on: the finger meant the small one.
    std::vector<Drawable*> out;
    out.reserve(hits.size());
    Drawable* widened = nullptr;
    for (const Hit& h : hits) {
        if (!h.exact) {
            // Only the topmost near miss is held; lower ones met while it waits are dropped.
            if (!widened) widened = h.graphic;
            continue;
        }
        // Say a small close button was nearly hit. If the next exact hit is a panel that covers
        // it, or a plain picture, the button goes in ahead. If it is a neighbouring control that
        // doesn't cover it, that control goes in first and the button keeps waiting.
        if (widened && !(PartOfControl(h.graphic->Owner()) && !Covers(*h.graphic, *widened))) {
            out.push_back(widened);
            widened = nullptr;
        }
        out.push_back(h.graphic);
    }
    // No exact hit below claimed the place, so the near miss comes last; with no exact hits at all
    // it is the only result.
    if (widened) out.push_back(widened);
    return out;
}

Drawable* HitTestTop(Vec2 _screen) {
    auto hits = HitTestAll(_screen);
    return hits.empty() ? nullptr : hits.front();
}

bool GroupsAllowInteraction(const SceneObject* _object) {
    // Goes up to the root, so one blocking group or hidden canvas anywhere above is enough. A null
    // _object gives true.
    for (const SceneObject* o = _object; o; o = o->Parent()) {
        for (const ControlGroup* g : o->GetComponents<ControlGroup>())
            if (g->Enabled() && !g->interactable) return false;
        if (const Canvas* c = o->GetComponent<Canvas>(); c && !c->Enabled()) return false;  // hidden
    }
    return true;
}
}  // namespace UI
