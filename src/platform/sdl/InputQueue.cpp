/*
 * Gathers raw input between frames and turns it into one orderly set of touches per frame. The
 * event methods only edit records in `fingers` or append to the other buffers; nothing reaches
 * Input until Apply runs. Apply gives each finger's oldest record its next phase and drops the
 * records whose end it has just reported. Records stay in press order, which lets a quick second
 * tap wait its turn.
 */
#include "platform/sdl/InputQueue.h"

#include <algorithm>

// Searches from the back because an id can have several records: older ones already up or canceled
// and still to be reported, and the newest, the only one that can still be down.
InputQueue::Finger* InputQueue::Latest(int _fingerId) {
    for (auto it = fingers.rbegin(); it != fingers.rend(); ++it)
        if (it->id == _fingerId) return &*it;
    return nullptr;
}

void InputQueue::Press(int _fingerId, Vec2 _position) {
    if (Finger* f = Latest(_fingerId); f && !f->up && !f->canceled) {
        f->position = _position;  // a press we never saw released: keep the one touch
        return;
    }
    Finger& f = fingers.emplace_back();
    f.id = _fingerId;
    f.position = _position;
    f.reported = _position;
}

void InputQueue::Move(int _fingerId, Vec2 _position) {
    if (Finger* f = Latest(_fingerId); f && !f->up && !f->canceled) f->position = _position;
}

void InputQueue::Release(int _fingerId, Vec2 _position) {
    if (Finger* f = Latest(_fingerId); f && !f->up && !f->canceled) {
        f->position = _position;
        f->up = true;
    }
}

// A finger already up keeps its normal end, so a late cancel does not turn a finished tap into a
// canceled one.
void InputQueue::Cancel(int _fingerId) {
    if (Finger* f = Latest(_fingerId); f && !f->up) f->canceled = true;
}

void InputQueue::CancelAll() {
    for (auto& f : fingers)
        if (!f.up) f.canceled = true;
}

void InputQueue::Key(KeyCode _key) {
    keys.push_back(_key);
}
void InputQueue::Text(const std::string& _text) {
    text += _text;
}
void InputQueue::Lifecycle(AppEvent _event) {
    // A finger on the glass when the app leaves never comes up in it.
    if (_event == AppEvent::Background) CancelAll();
    lifecycle.push_back(_event);
}

bool InputQueue::IsDown(int _fingerId) const {
    return std::any_of(fingers.begin(), fingers.end(),
                       [&](const Finger& f) { return f.id == _fingerId && !f.up && !f.canceled; });
}

// An id whose end has not been reported yet still counts as taken: with 0 released but waiting for
// Apply, the result is 1.
int InputQueue::FreeFingerId() const {
    for (int id = 0;; ++id)
        if (std::none_of(fingers.begin(), fingers.end(), [&](const Finger& f) { return f.id == id; }))
            return id;
}

void InputQueue::Apply() {
    std::vector<AppEvent> events;
    // Swapped out first, so an event queued while these are handled waits for the next Apply
    // instead of growing the vector under the loop.
    events.swap(lifecycle);
    for (AppEvent e : events) AppLifecycle::Handle(e);
    std::vector<Touch> touches;
    std::vector<int> seen;
    for (auto& f : fingers) {
        // One report per finger id and frame; a later press of the same id waits for the next frame.
        if (std::find(seen.begin(), seen.end(), f.id) != seen.end()) continue;
        seen.push_back(f.id);
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        t.deltaPosition = f.position - f.reported;
        // Began goes first even when the finger is already up: pressed at x 10 and released at x
        // 14 in one frame, it reports Began at 14 with no delta, then Ended next frame.
        if (!f.began) {
            t.phase = TouchPhase::Began;
            t.deltaPosition = {};
            f.began = true;
        } else if (f.canceled) {
            t.phase = TouchPhase::Canceled;
        } else if (f.up) {
            t.phase = TouchPhase::Ended;
        } else {
            t.phase = t.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        f.reported = f.position;
        touches.push_back(t);
    }
    // Being up is not enough to go: a tap that only got its Began this frame must stay until its
    // Ended is reported.
    std::erase_if(fingers, [&](const Finger& f) {
        const bool reportedEnd = f.began && (f.up || f.canceled);
        return reportedEnd && std::any_of(touches.begin(), touches.end(), [&](const Touch& t) {
                   return t.fingerId == f.id &&
                          (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled);
               });
    });
    Input::SetTouches(std::move(touches));
    for (KeyCode k : keys) Input::PressKey(k);
    keys.clear();
    if (!text.empty()) Input::AddText(text);
    text.clear();
}
