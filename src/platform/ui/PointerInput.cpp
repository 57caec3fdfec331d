/*
 * Turns the frame's touches into press, drag, click and selection calls on the components under
 * them. Process keeps one record per finger: Press creates it and finds its targets, Move updates
 * it and may turn it into a drag, and Release removes it and sends the closing calls. The records
 * and the selected control share one process-wide state. Targets are held as Ref and fetched when
 * needed, because a handler may destroy objects between two calls.
 */
#include "platform/ui/PointerInput.h"

#include <algorithm>
#include <map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Guard.h"
#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/ControlBase.h"
#include "platform/ui/Drawable.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UI.h"

namespace {
// What one finger is doing from press to release. The targets are found once, at the press, and
// may be three different objects, for example a button inside a scroll view.
struct Pointer {
    PointerEvent data;
    Ref<SceneObject> press;  // receives up (and click)
    Ref<SceneObject> click;  // the click handler under the press
    // Set at the press when a drag handler was found; dragging tells whether the drag has begun.
    Ref<SceneObject> drag;
    bool dragging = false;
    bool eligibleForClick = true;
};

struct State {
    bool installed = false;
    std::map<int, Pointer> pointers;
    Ref<ControlBase> selected;
};
// The one pointer state of the process; every step below is handed it.
State& S() {
    static State s;
    return s;
}

template <class H>
bool Handles(const SceneObject* _o) {
    // A component that is stopped or about to be destroyed does not count, so the search goes on
    // to the parent.
    for (const auto& c : _o->Components())
        if (c->IsRunning() && !c->IsDestroyPending() && dynamic_cast<H*>(c.get())) return true;
    return false;
}

template <class H>
SceneObject* FindHandler(SceneObject* _o) {
    for (; _o; _o = _o->Parent())
        if (Handles<H>(_o)) return _o;
    return nullptr;
}

// Calls _f on every handler of kind H on _o; the list is copied since handlers may add components.
template <class H, class F>
void Execute(SceneObject* _o, const char* _what, F&& _f) {
    if (!_o) return;
    std::vector<Ref<Component>> comps;
    for (const auto& c : _o->Components()) comps.emplace_back(c.get());
    for (auto& r : comps) {
        // Checked again before each call, since an earlier handler may have destroyed or stopped
        // this component.
        Component* c = r.Get();
        if (!c || !c->IsRunning() || c->IsDestroyPending()) continue;
        if (H* h = dynamic_cast<H*>(c))
            Guarded(
                _what, [&] { _f(*h); }, c);
    }
}

SceneObject* HitObject(Vec2 _position) {
    Drawable* g = UI::HitTestTop(_position);
    return g ? g->Owner() : nullptr;
}

ControlBase* SelectableFrom(SceneObject* _o) {
    // Climbs past controls that are not interactable. Null means that a press here clears the
    // selection.
    for (; _o; _o = _o->Parent())
        for (ControlBase* s : _o->GetComponents<ControlBase>())
            if (s->IsInteractable()) return s;
    return nullptr;
}

void Press(State& _s, const Touch& _t) {
    Pointer& p = _s.pointers[_t.fingerId];
    p = Pointer{};
    p.data.fingerId = _t.fingerId;
    p.data.position = p.data.pressPosition = _t.position;
    SceneObject* hit = HitObject(_t.position);
    SceneObject* down = FindHandler<PointerDownHandler>(hit);
    SceneObject* click = FindHandler<PointerClickHandler>(hit);
    // Release sends a click only while press is set, so an object that handles clicks but not
    // presses has to stand in here.
    p.press = down ? down : click;
    p.click = click;
    p.drag = FindHandler<DragHandler>(hit);
    // The selection changes before any handler hears of the press, so a text field ends its edit
    // before another control reacts.
    PointerInput::SetSelected(SelectableFrom(hit));
    const PointerEvent data = p.data;
    // The record is already stored, so a handler can call CancelClick for this finger from here.
    Execute<DragHandler>(p.drag.Get(), "OnDragMayStart", [&](DragHandler& _h) { _h.OnDragMayStart(data); });
    Execute<PointerDownHandler>(p.press.Get(), "OnPointerDown",
                                [&](PointerDownHandler& _h) { _h.OnPointerDown(data); });
}

// One running handler that wants no threshold is enough to drop it for the whole object.
bool WithoutThreshold(SceneObject* _o) {
    bool any = false;
    for (const auto& c : _o->Components())
        if (auto* h = dynamic_cast<DragHandler*>(c.get()); h && c->IsRunning())
            any = any || !h->UsesDragThreshold();
    return any;
}

void Move(State& _s, int _finger, Vec2 _position) {
    auto it = _s.pointers.find(_finger);
    if (it == _s.pointers.end()) return;
    Pointer& p = it->second;
    p.data.delta = _position - p.data.position;
    p.data.position = _position;
    SceneObject* drag = p.drag.Get();
    if (!drag) return;
    if (!p.dragging) {
        // The threshold becomes screen pixels: 10 units at a scale factor of 2 are 20 pixels. The
        // distance is taken from the press, so slow movement adds up.
        const float threshold = PointerInput::DragThreshold * Screen::ScaleFactor();
        if (!WithoutThreshold(drag) && (_position - p.data.pressPosition).Length() < threshold) return;
        p.dragging = true;
        p.eligibleForClick = false;
        const PointerEvent data = p.data;
        Execute<DragHandler>(drag, "OnBeginDrag", [&](DragHandler& _h) { _h.OnBeginDrag(data); });
        // The drag takes the touch over: the pressed control lets go without a click.
        if (SceneObject* press = p.press.Get(); press && press != drag) {
            // An object that is both pressed and dragged skips this and gets its OnPointerUp at
            // the release.
            Execute<PointerUpHandler>(press, "OnPointerUp",
                                      [&](PointerUpHandler& _h) { _h.OnPointerUp(data); });
            // Keeps Release from sending a second OnPointerUp.
            p.press.Reset();
        }
    }
    // The movement that begins a drag also sends the first OnDrag; a resting finger sends none.
    if (p.dragging && (p.data.delta.x != 0 || p.data.delta.y != 0)) {
        const PointerEvent data = p.data;
        Execute<DragHandler>(p.drag.Get(), "OnDrag", [&](DragHandler& _h) { _h.OnDrag(data); });
    }
}

void Release(State& _s, int _finger, bool _click) {
    auto it = _s.pointers.find(_finger);
    if (it == _s.pointers.end()) return;
    // Copied and erased before any handler runs, so handlers find the finger gone and cannot
    // change the values used below.
    const Pointer p = it->second;
    _s.pointers.erase(it);
    const PointerEvent data = p.data;
    if (SceneObject* press = p.press.Get()) {
        Execute<PointerUpHandler>(press, "OnPointerUp", [&](PointerUpHandler& _h) { _h.OnPointerUp(data); });
        SceneObject* click = p.click.Get();
        // A click needs the finger to lift over the same click handler it went down on. The hit
        // test runs after OnPointerUp and so sees what that handler changed.
        if (_click && p.eligibleForClick && click &&
            FindHandler<PointerClickHandler>(HitObject(data.position)) == click)
            Execute<PointerClickHandler>(click, "OnPointerClick",
                                         [&](PointerClickHandler& _h) { _h.OnPointerClick(data); });
    }
    // Sent for cancelled and lost touches too, so a drag that began also gets its end.
    if (p.dragging)
        Execute<DragHandler>(p.drag.Get(), "OnEndDrag", [&](DragHandler& _h) { _h.OnEndDrag(data); });
}
}  // namespace

void PointerInput::Install() {
    if (S().installed) return;
    S().installed = true;
    Engine::AddHook(FramePhase::Input, [] { Process(Input::Touches()); });
}

void PointerInput::Process(std::vector<Touch> _touches) {
    // A copy: handlers must not see the list change under them.
    State& s = S();
    std::vector<int> seen;
    for (const Touch& t : _touches) {
        seen.push_back(t.fingerId);
        const bool known = s.pointers.count(t.fingerId) > 0;
        switch (t.phase) {
            case TouchPhase::Began:
                // The end of the earlier touch was missed; it is closed without a click before the
                // finger starts afresh.
                if (known) Release(s, t.fingerId, false);
                Press(s, t);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (!known) Press(s, t);  // its beginning was missed: treat as a fresh press
                Move(s, t.fingerId, t.position);
                break;
            case TouchPhase::Ended:
                if (!known) break;
                // The last position counts first: a quick flick can still become a drag here, and
                // then it does not click.
                Move(s, t.fingerId, t.position);
                Release(s, t.fingerId, true);
                break;
            case TouchPhase::Canceled:
                Release(s, t.fingerId, false);
                break;
        }
    }
    // A finger that vanished without ending was lost: let go of what it held, without a click.
    std::vector<int> lost;
    // Collected first, because Release erases from the map being walked.
    for (const auto& [id, p] : s.pointers)
        if (std::find(seen.begin(), seen.end(), id) == seen.end()) lost.push_back(id);
    for (int id : lost) Release(s, id, false);
}

// The installed flag stays set, since the hook is not removed and a second Install must not add
// another.
void PointerInput::Reset() {
    S().pointers.clear();
    S().selected.Reset();
}

ControlBase* PointerInput::Selected() {
    return S().selected.Get();
}

void PointerInput::SetSelected(ControlBase* _control) {
    ControlBase* old = S().selected.Get();
    if (old == _control) return;
    // Stored before the callbacks, so the old control already sees the new selection in
    // OnDeselect.
    S().selected.Reset(_control);
    if (old) Guarded("OnDeselect", [&] { old->OnDeselect(); });
    // OnDeselect may have selected something else, in which case this control is no longer told
    // that it is selected.
    if (_control && S().selected.Get() == _control) Guarded("OnSelect", [&] { _control->OnSelect(); });
}

void PointerInput::CancelClick(int _fingerId) {
    auto it = S().pointers.find(_fingerId);
    if (it != S().pointers.end()) it->second.eligibleForClick = false;
}
