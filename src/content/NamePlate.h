#pragma once
// The name plate of the editing scenes: "Name Plate" shows the name of the character being edited in
// its label "Name" (a prompt while she has none) and opens the name menu "Name Menu", with its field
// "Name Input", its confirm button "OK" and "Close".
class MenuName;
class SceneObject;

namespace NamePlate {
// Adds the plate to an editing scene's controls (its safe area), below the top bar.
void AddTo(SceneObject* _parent);
// Opens the name menu as the last child of _root.
MenuName* OpenMenu(SceneObject* _root);
}  // namespace NamePlate
