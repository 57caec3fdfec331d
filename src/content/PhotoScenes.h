#pragma once
// The photo studio ("Photo Room"), the photo preview and the permission panel, and the photo pieces
// other scenes carry: the studio's entry on the level select, the "Import" control, the snapshot.
#include <set>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"

class AppSettings;
class Button;
class ButtonSnapshot;
class MenuPhoto;

void RegisterPhotoRoomScene();

namespace PhotoContent {
// From the content catalog: every layer a character can have, and the face and make-up layers.
std::set<std::string> KnownLayers();
std::set<std::string> BaseLayers();

Template<MenuPhoto> PhotoPreviewTemplate();
// The permission panel ("App Settings"), hidden, as the last child of _root.
AppSettings* AddAppSettings(SceneObject* _root);
// The round camera control "Snapshot" with its preview and sound.
ButtonSnapshot* AddSnapshotButton(SceneObject* _parent, Vec2 _anchor, Vec2 _position, float _size = 190);

// On the level select: the photo studio's control on its building (greyed out with no dressed
// character) and the "Import" control that opens "Import Photos".
void AddPhotoRoomButton(SceneObject* _building);
void AddPhotoRoomButton(Button* _building);
void AddImportControl(SceneObject* _parent, Vec2 _anchor, Vec2 _position);
// In the level select's top bar, left of the settings.
void AddImportButton(SceneObject* _topBar);
}  // namespace PhotoContent
