#include "game/scenes/GlobalObject.h"

#include "platform/core/SceneObject.h"

void GlobalObject::Awake() {
    // Only a root can move to the surviving scene; a child goes with its root.
    SceneObject* root = Owner()->Root();
    root->KeepAcrossScenes();
}
