#pragma once
// The three editing scenes: "Features" (face and body), "Makeup" and "Dressup" (clothes of the level).
void RegisterEditorScenes();
