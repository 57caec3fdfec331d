#include "game/gallery/BackKey.h"

// TODO(back key): register with AndroidBackButton once it lands on main.
void BackKey::RegisterPanel(SceneObject*) {}
