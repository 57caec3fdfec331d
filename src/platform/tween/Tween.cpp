/*
 * Tween handles change settings on shared cores, while one service owns the cores and moves them
 * through time. New cores wait in a pending list until Update moves them to the active list and
 * advances the top-level ones. Advance counts the delay, captures the start, then picks the loop
 * in RenderAtTotal and hands the time inside it to Render. A sequence's Render in turn places its
 * steps with Goto, so nested tweens share that path but take their time from the sequence. Killing
 * just sets a flag; Update drops dead cores after its loop, so callbacks may kill tweens while it
 * runs.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {
// Frame steps of 1/60 s summed in floating point land a hair short of round durations.
constexpr double Epsilon = 1e-5;

// The lists own their cores, so a tween keeps running when the caller drops its handle.
struct Service {
    std::vector<std::shared_ptr<tween_detail::TweenCore>> active;
    std::vector<std::shared_ptr<tween_detail::TweenCore>> pending;  // made since the last step
    Ease defaultEase = Ease::OutQuad;
};
Service& S() {
    static Service s;
    return s;
}

void Call(const std::function<void()>& _callback, const char* _where) {
    if (_callback) Guarded(_where, _callback);
}

// A delayed call: nothing to render, only a completion.
class CallCore final : public tween_detail::TweenCore {
  public:
    // Duration stays 0, so unless it is made endless, Advance completes it on the first step that
    // reaches the delay.
    void Render(float) override {}
};

// A timeline of steps; see Sequence.h.
class SequenceCore final : public tween_detail::TweenCore {
  public:
    struct Step {
        std::shared_ptr<TweenCore> tween;
        float start = 0;
        bool passed = false;  // its end was passed going forward in this loop
        float Span() const { return tween ? tween->Span() : 0.f; }
    };
    std::vector<Step> steps;  // kept sorted by start (stable)
    float lastStart = 0;      // start of the step added last (Join)
    // Below any loop time, so the first Render goes forward even at time 0.
    double lastTime = -1;

    // The length must be settled before the start, because RenderAtTotal divides elapsed time by
    // it to find the loop. It also means callbacks cannot change the step list while Render walks
    // it.
    bool CanAdd(const char* _what) const {
        if (started || !IsActive()) {
            Log::Warning(std::string("Tween sequence: ") + _what + " after the sequence started is ignored");
            return false;
        }
        return true;
    }
    void AddStep(Step _step) {
        lastStart = _step.start;
        // The length is the furthest end, not the sum: append 1 s, join 3 s, and the next Append
        // starts at 3.
        duration = std::max(duration, _step.start + _step.Span());
        // Equal starts go after those already there, so joined steps play in the order they were
        // added.
        auto at = std::upper_bound(steps.begin(), steps.end(), _step.start,
                                   [](float _s, const Step& _o) { return _s < _o.start; });
        steps.insert(at, std::move(_step));
    }
    // Set the tween's loops before adding it: its Span is folded into the sequence's length here,
    // once.
    bool AddTween(const Tween& _tween, float _start) {
        const auto& c = _tween.Core();
        if (!c || !c->IsActive() || c->inSequence || c->started || c.get() == this) {
            Log::Warning(
                "Tween sequence: a tween that is empty, finished, started or already nested is ignored");
            return false;
        }
        c->inSequence = true;
        // Weak, because the step already holds the tween strongly and a strong link back would
        // keep both alive forever. Once the sequence is gone the lock fails and the tween counts
        // as inactive.
        c->owner = weak_from_this();
        Step s;
        s.tween = c;
        s.start = _start;
        AddStep(std::move(s));
        return true;
    }

    bool StepTargetLost() const {
        for (auto& s : steps)
            if (s.tween && s.tween->TargetLost()) return true;
        return false;
    }

    // Forward time plays steps in start order and fires the ends it passes; backward time undoes
    // them in reverse order and fires no completions of steps.
    void Render(float _loopTime) override {
        const double t = _loopTime;
        if (t >= lastTime) {
            for (auto& s : steps) {
                if (s.start > t + Epsilon) break;
                if (s.passed) continue;
                const double local = t - s.start;
                // Clamping to the span gives a step its exact end even when a frame jumps over it:
                // start 0.5, span 1, t 2 gives local 1.5, applied as 1.
                const float span = s.Span();
                if (s.tween && s.tween->IsActive())
                    s.tween->Goto(static_cast<float>(std::min<double>(local, span)));
                if (local + Epsilon >= span) {
                    // Set before the callback, so a callback that completes the whole sequence,
                    // and so renders it again, does not fire this end twice. The step's own
                    // completed flag stays false, which lets a later loop play it again.
                    s.passed = true;
                    if (s.tween && s.tween->IsActive()) Call(s.tween->onComplete, "tween completion");
                }
                if (!IsActive()) return;  // a callback killed the sequence
            }
        } else {
            // Latest first, so when two steps drive the same value the earlier one has the last
            // word: after 0 to 1 and 1 to 2, going back to 0 sets 1, then 0.
            for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
                const float span = it->Span();
                if (t + Epsilon >= it->start + span && it->passed)
                    continue;  // wholly before t: stays at its end
                // A step that never started has captured no start value, so there is nothing to
                // put back.
                if (it->tween && it->tween->started && it->tween->IsActive())
                    it->tween->Goto(static_cast<float>(t - it->start));
                if (t < it->start + span - Epsilon || t < it->start) it->passed = false;
            }
        }
        lastTime = t;
    }
    void Rewind() override {
        Render(0);
        // Render(0) leaves a passed zero-length step at time 0 marked, so the flags are cleared
        // here for the next loop to fire it again.
        for (auto& s : steps) s.passed = false;
        lastTime = -1;
    }
};

std::shared_ptr<SequenceCore> AsSequence(const std::shared_ptr<tween_detail::TweenCore>& _core) {
    return std::dynamic_pointer_cast<SequenceCore>(_core);
}

// A tween that threw would likely throw again next frame, so it is killed. When a step's setter
// throws, the core killed is the top-level sequence, and its steps end with it.
bool AdvanceGuarded(tween_detail::TweenCore& _core, float _dt) {
    bool finished = true;
    if (!Guarded("tween step", [&] { finished = _core.Advance(_dt); })) {
        _core.killed = true;  // a throwing getter or setter stops only this tween
        return true;
    }
    return finished;
}
}  // namespace

namespace tween_detail {
bool TweenCore::TargetLost() const {
    if (hasTarget && !target) return true;
    if (auto* seq = dynamic_cast<const SequenceCore*>(this)) return seq->StepTargetLost();
    return false;
}

float TweenCore::Span() const {
    // Delay 0.5, duration 2 and 3 loops give 6.5; endless loops give 2.5.
    return delay + duration * static_cast<float>(loops < 1 ? 1 : loops);
}

float TweenCore::EasedProgress(float _loopTime) const {
    // A zero duration counts as finished, which shows the end value and avoids dividing by zero.
    const float u = duration > 0 ? std::clamp(_loopTime / duration, 0.f, 1.f) : 1.f;
    return Eases::Evaluate(ease == Ease::Unset ? Tweens::DefaultEase() : ease, u);
}

void TweenCore::FireStart() {
    if (started) return;
    // Set first, so an onStart that completes the tween does not start it again. Capture comes
    // before the callback, so the callback cannot alter the start value read.
    started = true;
    Capture();
    Call(onStart, "tween start");
}

void TweenCore::RenderAtTotal(double _t) {
    if (duration <= 0) {
        Render(duration);
        return;
    }
    long loop = static_cast<long>(std::floor(_t / duration));
    // Keeps the very end inside the last loop: duration 2, 3 loops, t 6 gives loop 3, cut to 2, so
    // local is 2 and not 0.
    if (loops >= 0) loop = std::min<long>(loop, std::max(loops, 1) - 1);
    if (loops < 0 && loop < 0) loop = 0;
    const double local =
        std::clamp(_t - static_cast<double>(loop) * duration, 0.0, static_cast<double>(duration));
    if (lastLoop >= 0 && loop != lastLoop) {
        // Finish the loop we leave (steps of a sequence fire their ends), then restart or turn.
        const bool lastBackward = loopType == LoopType::Yoyo && (lastLoop % 2) == 1;
        // Only the loop being left is finished; a step long enough to skip whole loops does not
        // play those in between. Going back to an earlier loop needs no finish.
        if (loop > lastLoop) {
            Render(lastBackward ? 0.f : duration);
            if (loopType == LoopType::Restart) Rewind();
        }
    }
    lastLoop = static_cast<int>(loop);
    const bool backward = loopType == LoopType::Yoyo && (loop % 2) == 1;
    // In a yoyo's odd loops time runs down: duration 2, t 2.5 is loop 1 with local 0.5, drawn at
    // 1.5.
    Render(static_cast<float>(backward ? duration - local : local));
}

bool TweenCore::Advance(float _dt) {
    if (!IsActive()) return true;
    if (TargetLost()) {
        killed = true;
        return true;
    }
    elapsed += _dt;
    if (elapsed + Epsilon < delay) return false;
    if (!started) {
        FireStart();
        if (!IsActive() || TargetLost()) {
            // If onStart completed the tween it stays completed; otherwise it was killed or lost
            // its target, and ends as killed.
            killed = killed || !completed;
            return true;
        }
    }
    // Time beyond the delay is kept: delay 0.5 and elapsed 0.6 start the tween at 0.1.
    const double t = std::max(0.0, elapsed - delay);
    const double total = static_cast<double>(duration) * (loops < 1 ? 1 : loops);
    if (loops >= 0 && t + Epsilon >= total) {
        RenderAtTotal(total);
        if (!IsActive()) return true;
        // Set before the callbacks, so they see the tween as inactive and a Kill from them does
        // nothing.
        completed = true;
        Call(onUpdate, "tween update");
        Call(onComplete, "tween completion");
        return true;
    }
    RenderAtTotal(t);
    Call(onUpdate, "tween update");
    return !IsActive();
}

// Places a step at a given time without ever completing it; the holding sequence fires onComplete
// itself. Before the delay, an unstarted step is left untouched and a started one shows its start
// value again.
void TweenCore::Goto(float _t) {
    if (!IsActive()) return;
    if (!started) {
        if (_t + Epsilon < delay) return;
        FireStart();
    } else if (_t + Epsilon < delay) {
        RenderBefore();
        lastLoop = -1;
        return;
    }
    const double total = static_cast<double>(duration) * std::max(loops, 1);
    const double t = std::clamp(static_cast<double>(_t) - delay, 0.0, total);
    // Endless loops inside a sequence play once.
    const int savedLoops = loops;
    // With loops at -1, t equal to duration would fall into loop 1 at local 0 and show the start
    // instead of the end.
    if (loops < 0) loops = 1;
    RenderAtTotal(t);
    loops = savedLoops;
    Call(onUpdate, "tween update");
}

void TweenCore::CompleteNow() {
    if (!IsActive()) return;
    if (TargetLost()) {
        killed = true;
        return;
    }
    // Even during the delay, the start value must be captured before the end can be rendered, and
    // onStart still runs before onComplete.
    FireStart();
    if (!IsActive()) return;
    if (loops < 0) {
        // Endless: end the loop it is in.
        const bool backward = loopType == LoopType::Yoyo && lastLoop >= 0 && (lastLoop % 2) == 1;
        Render(backward ? 0.f : duration);
    } else {
        // The end depends on the loop type: a yoyo of 2 loops finishes back at its start value.
        RenderAtTotal(static_cast<double>(duration) * std::max(loops, 1));
    }
    if (!IsActive()) return;
    completed = true;
    Call(onComplete, "tween completion");
}
}  // namespace tween_detail

Tween& Tween::SetEase(Ease _ease) {
    if (core) core->ease = _ease;
    return *this;
}
Tween& Tween::SetLoops(int _loops, LoopType _type) {
    // Ignored after the start, when loops are already being counted. Zero becomes 1 and any
    // negative count becomes -1.
    if (core && !core->started) {
        core->loops = _loops < 0 ? -1 : std::max(_loops, 1);
        core->loopType = _type;
    }
    return *this;
}
Tween& Tween::SetTarget(Object* _target) {
    if (core) {
        // Remembers that a target was given, so TargetLost can tell a vanished one from none at
        // all. Passing null removes the target.
        core->hasTarget = _target != nullptr;
        core->target.Reset(_target);
        if (_target && !core->target) core->killed = true;  // already gone: nothing to do
    }
    return *this;
}
Tween& Tween::OnStart(std::function<void()> _callback) {
    if (core) core->onStart = std::move(_callback);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> _callback) {
    if (core) core->onComplete = std::move(_callback);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> _callback) {
    if (core) core->onUpdate = std::move(_callback);
    return *this;
}
std::function<void()> Tween::GetOnComplete() const {
    return core ? core->onComplete : std::function<void()>{};
}

Tween& Tween::FromValue(const std::type_info& _type, const void* _value) {
    if (!IsActive() || core->TargetLost()) return *this;
    if (core->started) {
        Log::Warning("Tween: From() after the tween started is ignored");
        return *this;
    }
    bool ok = false;
    Guarded("tween From", [&] { ok = core->SetFrom(_type, _value); });
    if (!ok) Log::Error(std::string("Tween: From() with a value of another type (") + _type.name() + ")");
    return *this;
}

void Tween::Kill(bool _complete) {
    if (!IsActive()) return;
    if (_complete && !core->inSequence) {
        Guarded("tween completion", [&] { core->CompleteNow(); });
        // CompleteNow can stop early, for instance when the target is gone or a setter throws; the
        // tween must still end.
        if (!core->completed) core->killed = true;
        return;
    }
    core->killed = true;
}

Sequence& Sequence::Append(Tween _tween) {
    // An empty handle or a core that is not a sequence gives null here, and the call does nothing.
    if (auto s = AsSequence(core); s && s->CanAdd("Append")) s->AddTween(_tween, s->duration);
    return *this;
}
Sequence& Sequence::Join(Tween _tween) {
    if (auto s = AsSequence(core); s && s->CanAdd("Join")) s->AddTween(_tween, s->lastStart);
    return *this;
}

namespace Tweens {
Tween Add(std::shared_ptr<tween_detail::TweenCore> _core) {
    _core->createdFrame = Time::FrameCount();
    S().pending.push_back(_core);
    return Tween(std::move(_core));
}

Sequence CreateSequence() {
    auto core = std::make_shared<SequenceCore>();
    core->createdFrame = Time::FrameCount();
    S().pending.push_back(core);
    return Sequence(std::move(core));
}

Tween DelayedCall(float _seconds, std::function<void()> _callback) {
    auto core = std::make_shared<CallCore>();
    core->delay = std::max(0.f, _seconds);
    core->unscaled = true;
    core->onComplete = std::move(_callback);
    return Add(std::move(core));
}

void SetDefaultEase(Ease _ease) {
    // Unset is what sends EasedProgress to this default, so it must never be stored as the default
    // itself.
    S().defaultEase = _ease == Ease::Unset ? Ease::OutQuad : _ease;
}
Ease DefaultEase() {
    return S().defaultEase;
}

namespace {
template <class Pred>
int KillWhere(bool _complete, Pred _pred) {
    // Collect first: completion callbacks may make or kill tweens.
    std::vector<std::shared_ptr<tween_detail::TweenCore>> victims;
    for (auto* list : {&S().active, &S().pending})
        for (auto& c : *list)
            if (c->IsActive() && !c->inSequence && _pred(*c)) victims.push_back(c);
    int count = 0;
    for (auto& c : victims) {
        // An earlier victim's callback may have ended this one already; it is then not counted.
        if (!c->IsActive()) continue;
        ++count;
        Tween(c).Kill(_complete);
    }
    return count;
}
}  // namespace

int KillAll(bool _complete) {
    return KillWhere(_complete, [](const tween_detail::TweenCore&) { return true; });
}

// Matches top-level tweens by their own target; a sequence is not found through the targets of its
// steps.
int KillTarget(const Object* _target, bool _complete) {
    if (!_target) return 0;
    return KillWhere(_complete, [&](const tween_detail::TweenCore& _c) {
        return _c.hasTarget && _c.target.Get() == _target;
    });
}

int ActiveCount() {
    int n = 0;
    for (auto* list : {&S().active, &S().pending})
        for (auto& c : *list)
            if (c->IsActive() && !c->inSequence) ++n;
    return n;
}

void Update(float _deltaTime, float _realDeltaTime) {
    auto& s = S();
    for (auto& c : s.pending) s.active.push_back(std::move(c));
    s.pending.clear();
    // Index loop over a fixed count: tweens made by callbacks wait in `pending` for the next step.
    // A tween made earlier in this frame (Start, Update, a routine) starts now at its start value: the
    // frame's step is time that passed before it existed. One made after last frame's step gets it.
    const uint64_t frame = Time::FrameCount();
    const size_t n = s.active.size();
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<tween_detail::TweenCore> c = s.active[i];  // keeps it alive through its callbacks
        // A tween may have joined a sequence after it was listed; advancing it here too would
        // drive it twice.
        if (c->inSequence || !c->IsActive()) continue;
        const float dt = c->createdFrame == frame ? 0.f : (c->unscaled ? _realDeltaTime : _deltaTime);
        AdvanceGuarded(*c, dt);
    }
    std::erase_if(s.active, [](const auto& _c) { return _c->inSequence || !_c->IsActive(); });
}

void Reset() {
    auto& s = S();
    for (auto* list : {&s.active, &s.pending})
        for (auto& c : *list) c->killed = true;
    s.active.clear();
    s.pending.clear();
    s.defaultEase = Ease::OutQuad;
}
}  // namespace Tweens
