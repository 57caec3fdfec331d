#include "platform/ui/UI.h"

#include <algorithm>

#include "platform/core/Guard.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ControlGroup.h"
#include "platform/ui/Drawable.h"
#include "platform/ui/RectMask.h"

namespace {
bool Visible(const SceneObject* _o) {
    if (!_o->ShownWithParents() || _o->IsDestroyPending()) return false;
    const Canvas* canvas = _o->GetComponent<Canvas>();
    return !canvas || canvas->Enabled();
}

float GroupAlpha(const SceneObject* _o, float _alpha) {
    for (const ControlGroup* g : _o->GetComponents<ControlGroup>())
        if (g->Enabled()) _alpha *= g->alpha;
    return _alpha;
}

bool BlocksTouches(const SceneObject* _o, bool _blocks) {
    for (const ControlGroup* g : _o->GetComponents<ControlGroup>())
        if (g->Enabled() && !g->catchesTouches) return false;
    return _blocks;
}

const RectMask* ActiveMask(const SceneObject* _o) {
    const RectMask* m = _o->GetComponent<RectMask>();
    return m && m->Enabled() ? m : nullptr;
}

void Draw(const SceneObject* _o, DrawList& _list, float _alpha) {
    if (!Visible(_o)) return;
    _alpha = GroupAlpha(_o, _alpha);
    _list.SetAlpha(_alpha);
    for (const auto& c : _o->Components())
        if (auto* g = dynamic_cast<Drawable*>(c.get()); g && g->Enabled() && !g->IsDestroyPending())
            Guarded("Drawable::Populate", [&] { g->Populate(_list); });
    const RectMask* mask = ActiveMask(_o);
    if (mask) _list.PushClip(_o->Rect().WorldBounds());
    for (const auto& ch : _o->Children()) Draw(ch.get(), _list, _alpha);
    if (mask) _list.PopClip();
    _list.SetAlpha(_alpha);
}

bool Inside(Rect _r, Vec2 _p) {
    return _p.x >= _r.x && _p.y >= _r.y && _p.x <= _r.x + _r.width && _p.y <= _r.y + _r.height;
}

// Collects hits bottom-up in drawing order.
void Hit(const SceneObject* _o, Vec2 _p, bool _blocks, std::vector<Drawable*>& _out) {
    if (!Visible(_o)) return;
    _blocks = BlocksTouches(_o, _blocks);
    if (_blocks)
        for (const auto& c : _o->Components())
            if (auto* g = dynamic_cast<Drawable*>(c.get());
                g && g->Enabled() && !g->IsDestroyPending() && g->takesTouches && g->HitTest(_p))
                _out.push_back(g);
    if (ActiveMask(_o) && !Inside(_o->Rect().WorldBounds(), _p)) return;  // children are clipped away here
    for (const auto& ch : _o->Children()) Hit(ch.get(), _p, _blocks, _out);
}
}  // namespace

namespace UI {
std::vector<SceneObject*> RootsInDrawOrder() {
    std::vector<SceneObject*> roots;
    for (Scene* s : SceneManager::LoadedScenes())
        for (const auto& r : s->Roots()) roots.push_back(r.get());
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

std::vector<Drawable*> HitTestAll(Vec2 _screen) {
    std::vector<Drawable*> hits;
    for (SceneObject* r : RootsInDrawOrder()) Hit(r, _screen, true, hits);
    std::reverse(hits.begin(), hits.end());
    return hits;
}

Drawable* HitTestTop(Vec2 _screen) {
    auto hits = HitTestAll(_screen);
    return hits.empty() ? nullptr : hits.front();
}

bool GroupsAllowInteraction(const SceneObject* _object) {
    for (const SceneObject* o = _object; o; o = o->Parent()) {
        for (const ControlGroup* g : o->GetComponents<ControlGroup>())
            if (g->Enabled() && !g->interactable) return false;
        if (const Canvas* c = o->GetComponent<Canvas>(); c && !c->Enabled()) return false;  // hidden
    }
    return true;
}
}  // namespace UI
