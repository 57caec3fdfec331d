#pragma once
// What the editing scenes need to be one journey with the level select: the back arrow retraces the
// way she came (saving first where the forward arrow saves), the forward arrow leaves a trail, and
// the dress-up scene gets "Done", which keeps the dressed character and returns to the level select.
#include <string>

class SceneObject;
class LayerAtlasSaver;

// _root: the scene's interface root, holding the "Top Bar" with the arrows.
void AddJourneyControls(SceneObject* _root, const std::string& _scene, LayerAtlasSaver* _saver);
