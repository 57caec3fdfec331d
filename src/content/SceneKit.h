#pragma once
// Small helpers the scene builders share: sprites by library and name, and the usual interface pieces.
#include <functional>
#include <string>
#include <vector>

#include "platform/assets/SpriteAtlas.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace Kit {
// Loaded once per process; a missing library logs once and gives nothing.
SpriteLibraryPtr Library(const std::string& _path);
SpritePtr SpriteOf(const std::string& _libraryPath, const std::string& _name);
// Read for the scene that asks and not kept for the process: the picture goes with the scene that
// holds the sprite (a level's workplace, a few megabytes each). Name it in ShowsFirst so that it is
// read on the worker during the loading screen.
SpritePtr SceneSpriteOf(const std::string& _libraryPath, const std::string& _name);
SpritePtr Ui(const std::string& _name);  // from the interface kit
// Starts reading libraries that Library() will be asked for soon, in order on one thread
// (ResourceStore::ReadAhead); those already loaded are left out.
void ReadAhead(const std::vector<std::string>& _paths);
// The libraries a scene's builder takes, named where the scene is registered, so they can be read
// while something else goes on (a loading screen's wait, the backend's start): ReadAheadScene.
void ShowsFirst(const std::string& _scene, std::function<std::vector<std::string>()> _libraries);
void ReadAheadScene(const std::string& _scene);
inline constexpr const char* UiKit = "UI/Kit";
// What a scene's builder reads, as starts of paths in the asset folder (a folder with "/", a
// resource with "."), for SceneManager::BuildReads: the files every scene's furniture takes and
// _more. In the browser the scene is built once these have arrived.
void BuildReads(const std::string& _scene, std::function<std::vector<std::string>()> _more);
// Forgets the libraries loaded so far (they are read again when next asked for).
void ForgetLibraries();

// The game's palette for interface text and tints.
constexpr Color Ink = Color::Hex(0x4a2f45);
constexpr Color InkSoft = Color::Hex(0x7a5d74);
constexpr Color Cream = Color::Hex(0xfff6ef);

SceneObject* Node(const std::string& _name, SceneObject* _parent);
// A "Safe Area" node under _parent that covers the screen less its cut-outs: put every control
// under it and keep backgrounds outside it, so they still fill the screen.
SceneObject* SafeArea(SceneObject* _parent, const std::string& _name = "Safe Area");
// The cut-outs in canvas units, for a control that must sit under the whole screen (a panel cloned
// under the scene's root) yet keep clear of them.
Insets SafeInsets();
SceneObject* Stretched(const std::string& _name, SceneObject* _parent, float _left = 0, float _bottom = 0,
                       float _right = 0, float _top = 0);
SceneObject* Placed(const std::string& _name, SceneObject* _parent, Vec2 _anchor, Vec2 _position, Vec2 _size,
                    Vec2 _pivot = {0.5f, 0.5f});
Image* AddImage(SceneObject* _object, SpritePtr _sprite, Color _color = Color::White(), bool _sliced = false);
Text* AddText(SceneObject* _object, const std::string& _text, float _size, Color _color = Ink,
              TextAnchor _alignment = TextAnchor::MiddleCenter);
// A round icon button from the kit: image, button, and the shrink feel of a pressed control.
Button* IconButton(SceneObject* _parent, const std::string& _name, const std::string& _sprite, Vec2 _anchor,
                   Vec2 _position, float _size = 150);
// A wide kit button with a label (built on IconButton, so it presses the same way).
Button* TextButton(SceneObject* _parent, const std::string& _name, const std::string& _label,
                   const std::string& _sprite, Vec2 _anchor, Vec2 _position, Vec2 _size,
                   float _fontSize = 56);
// Every control a player presses answers with the shrink feel: build buttons and toggles with these.
Button* AddButton(SceneObject* _object);
Toggle* AddToggle(SceneObject* _object);
// A street vehicle under _container, facing the way it drives (mirrored when _reverse): its picture
// idles gently while the "parking" flag is on and bounces by _bounce at _bounceSpeed while it drives.
// Returns the vehicle object, which carries the animator a patrol drives.
SceneObject* Vehicle(SceneObject* _container, SpritePtr _sprite, Vec2 _anchor, Vec2 _position, Vec2 _size,
                     Vec2 _pivot, bool _reverse, float _bounce, float _bounceSpeed);
}  // namespace Kit
