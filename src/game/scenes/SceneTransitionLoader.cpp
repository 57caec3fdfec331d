#include "game/scenes/SceneTransitionLoader.h"

#include "platform/tween/Tween.h"

SceneTransition* SceneTransitionLoader::Initialize(float _duration, Callback _callback, const Options&) {
    Ref<SceneTransitionLoader> self(this);
    // Unscaled: the overlay's time does not depend on the game's time scale.
    Tweens::DelayedCall(_duration, [self, _callback] {
        if (self && _callback) self->StartRoutine(_callback());
    });
    return this;
}
