#pragma once
// The gallery's panels and the back key: a panel registers itself so the back key closes it.
class SceneObject;

namespace BackKey {
void RegisterPanel(SceneObject* _panel);
}
