#pragma once
// Undo and redo of an editing scene (its history follows the top bar), and the long-press locks of
// its tool tabs.
class SceneObject;

void AddEditHistoryControls(SceneObject* _topBar);
