#include "game/libraries/SceneEmptySprite.h"

void SceneEmptySprite::Awake() {
    // The first instance of a scene wins; there is no deregistration, a destroyed one reads as none.
    if (!Instance) Instance.Reset(this);
}
