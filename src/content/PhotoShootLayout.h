#pragma once
// The dress-up scene's photo shoot: a "Photo Shoot" control that clears the editing tools away, slides
// her aside over the full background and brings out the "Snapshot" control.
class SceneObject;

namespace PhotoContent {
// Adds the control and the hidden photo-shoot controls to the dress-up scene built under _root.
void AddPhotoShoot(SceneObject* _root);
}  // namespace PhotoContent
