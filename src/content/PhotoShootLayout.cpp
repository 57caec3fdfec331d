#include "content/PhotoShootLayout.h"

#include "content/PhotoScenes.h"
#include "content/SceneKit.h"
#include "game/editor/LayerAtlasSaver.h"
#include "game/photo/AppSettings.h"
#include "game/photo/ButtonSnapshot.h"
#include "game/photo/SceneDressupPhotoshoot.h"
#include "game/state/GameData.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace {
using namespace Kit;

// The character as the scene shows her now: the stored one with the layers of the scene's saver
// written over it, as a save would store her.
std::shared_ptr<const SaveCharacter> CharacterOnScreen() {
    auto shown = GameData::CurrentCharacter ? std::make_shared<SaveCharacter>(*GameData::CurrentCharacter)
                                            : std::make_shared<SaveCharacter>();
    shown->Level = GameData::Level;
    LayerAtlasSaver* saver = FindFirst<LayerAtlasSaver>();
    if (!saver) return shown;
    auto put = [&](const Ref<LayerAtlas>& _ref) {
        LayerAtlas* layer = _ref.Get();
        if (!layer) return;
        std::shared_ptr<SaveLayer> record = LayerAtlasSaver::CreateSaveLayer(*layer);
        for (auto& existing : shown->Layers)
            if (existing && existing->ID == record->ID) {
                existing = record;
                return;
            }
        shown->Layers.push_back(record);
    };
    for (const auto& ref : saver->layers) put(ref);
    for (const auto& ref : saver->additionalLayers) put(ref);
    return shown;
}
}  // namespace

namespace PhotoContent {
void AddPhotoShoot(SceneObject* _root) {
    SceneObject* top = _root ? _root->FindDescendant("Top Bar") : nullptr;
    SceneObject* area = _root ? _root->FindDescendant("Character Area") : nullptr;
    if (!top || !area) {
        Log::Error("<<< Photo >>> The dress-up scene has no top bar or character area; no photo shoot");
        return;
    }
    // Beside her legs above the redo control, clear of the item panels (the top bar is full).
    SceneObject* controls = top->Parent() ? top->Parent() : _root;
    Button* b = IconButton(controls, "Photo Shoot", "Button Camera", {0.5f, 0}, {200, 250}, 140);
    auto* shoot = b->Owner()->AddComponent<SceneDressupPhotoshoot>();
    SceneObject* tools = _root->FindChild("Tools Area");
    if (!tools) tools = _root->FindDescendant("Tools");
    if (tools) shoot->objectsToDestroy.emplace_back(tools);
    for (const char* name : {"Random", "Reset"})
        if (SceneObject* o = top->FindChild(name)) shoot->objectsToDestroy.emplace_back(o);
    for (const char* name : {"Undo", "Redo"})
        if (SceneObject* o = controls->FindChild(name)) shoot->objectsToDestroy.emplace_back(o);
    // Her shadow stands inside the character area and slides with it.
    shoot->container = area;
    shoot->background = _root->FindChild("Background");

    // The photo-shoot controls: the camera, away from her, among the controls clear of the cut-outs.
    ButtonSnapshot* snap = AddSnapshotButton(controls, {0, 0}, {230, 230}, 220);
    snap->objectsToHide.emplace_back(top);
    snap->objectsToHide.emplace_back(snap->Owner());
    // Her name plate is a control (it opens the name menu): not in the picture.
    if (SceneObject* plate = controls->FindDescendant("Name Plate")) snap->objectsToHide.emplace_back(plate);
    snap->characterToCarry = CharacterOnScreen;
    snap->Owner()->SetActive(false);
    shoot->objectsToShow.emplace_back(snap->Owner());
    AppSettings* permission = AddAppSettings(_root);
    // Item panels open just below the last three children of the root; the permission panel goes
    // under them so that order holds (it comes to the top when it is shown).
    if (tools && tools->Parent() == _root) permission->Owner()->MoveToIndex(tools->IndexInParent());
}
}  // namespace PhotoContent
