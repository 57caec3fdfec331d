#pragma once
// Undo and redo on an editing scene's top bar, and the long-press locks of its tool tabs.
class SceneObject;

void AddEditHistoryControls(SceneObject* _topBar);
