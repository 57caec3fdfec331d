#pragma once
// A sequence of tweens on one timeline:
//   Append: starts when everything before it has ended; Join: starts together with the step added
//   just before it.
// A sequence is itself a tween (loops, callbacks, kill). Tweens added to it are driven by it
// alone. Each step captures its start value when its time first comes; a restart loop sets every
// step back to its start value and plays again. Steps' completion callbacks fire each time the
// sequence passes their end going forward; their start callbacks fire once.
// A sequence ends quietly when its own target or the target of one of its steps is gone.
#include "platform/tween/Tween.h"

class Sequence : public Tween {
  public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<tween_detail::TweenCore> _core) : Tween(std::move(_core)) {}

    Sequence& Append(Tween _tween);
    Sequence& Join(Tween _tween);
};

namespace Tweens {
// An empty sequence; it starts on the next tween step like any tween.
Sequence CreateSequence();
}  // namespace Tweens
