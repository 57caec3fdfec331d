/*
 * Takes the snapshot in one routine: wait for pending libraries, hide the controls, let the frame
 * finish, capture, show the controls again, then open a preview. SetObjectVisibility does both the
 * hiding and the restoring, but menus destroyed and tools switched off while hiding do not come
 * back. captureRoutine blocks further clicks until the controls are restored.
 */
#include "game/photo/ButtonSnapshot.h"

#include "game/character/LayerAtlas.h"
#include "game/editor/ToolButtonNew.h"
#include "game/editor/ToolPanelFeatures.h"
#include "game/gallery/LayerAtlasLoaderPresent.h"
#include "game/gallery/MenuName.h"
#include "game/photo/MenuPhoto.h"
#include "game/photo/PhotoRoomLoader.h"
#include "game/scenes/MenuSettings.h"
#include "game/state/GameData.h"
#include "game/state/SceneData.h"
#include "platform/assets/Sprite.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/services/ScreenCapture.h"
#include "platform/ui/KeepAspect.h"

namespace {
template <class T>
void DestroyAll() {
    for (T* menu : FindAll<T>(true)) SceneObject::Destroy(menu->Owner());
}
}  // namespace

void ButtonSnapshot::Snapshot() {
    if (captureRoutine.IsRunning()) return;
    captureRoutine = StartRoutine(TakeScreenshot());
}

void ButtonSnapshot::SetObjectVisibility(bool _visible) {
    // The feature panels are siblings of this button, hence the search through the parent's
    // children.
    if (SceneObject* parent = Owner()->Parent())
        for (const auto& child : parent->Children())
            if (child->GetComponent<ToolPanelFeatures>()) child->SetActive(_visible);
    if (!_visible) {
        for (ToolButtonNew* tool : FindAll<ToolButtonNew>()) tool->SetIsOn(false);
        DestroyAll<MenuSettings>();
        DestroyAll<MenuName>();
    }
    for (const auto& ref : objectsToHide)
        if (SceneObject* o = ref.Get()) o->SetActive(_visible);
    for (const auto& ref : imagesToHide)
        if (Image* i = ref.Get()) i->SetEnabled(_visible);
    // The loops above switch on every listed object, whatever its state was before, so in the
    // photo room the loader and the carousel refresh what they show.
    if (_visible && SceneData::sceneToLoad == SceneNames::PhotoRoom) {
        if (PhotoRoomLoader* browser = FindFirst<PhotoRoomLoader>()) browser->UpdateUI();
        if (LayerAtlasLoaderPresent* carousel = FindFirst<LayerAtlasLoaderPresent>())
            carousel->UpdateNameLabel();
    }
}

Routine ButtonSnapshot::TakeScreenshot() {
    // A face or hair she was just given may still be on its way, with the one before it shown
    // meanwhile: the photo waits for it, so it never shows her half as she was.
    if (LayerAtlas::LibrariesArriving()) {
        Until arrived{[] { return !LayerAtlas::LibrariesArriving(); }};
        co_await arrived;
    }
    SetObjectVisibility(false);
    // The hidden state must be drawn before the screen is copied; without this wait the picture
    // could still hold the controls.
    co_await EndOfFrame{};
    texture = ScreenCapture::Capture();
    SetObjectVisibility(true);
    // Cleared before the early exits below, so the button accepts a new click whether or not a
    // preview opens.
    captureRoutine = {};
    // A menu that opened while the frame was drawn keeps the screen; no preview over it.
    if (FindFirst<MenuSettings>() || FindFirst<MenuName>()) co_return;
    if (!photoTemplate) {
        Log::Error("<<< Photo >>> The snapshot button has no preview to open");
        co_return;
    }
    SceneObject* root = Owner()->Root();
    MenuPhoto* photo = photoTemplate.Clone(root);
    if (!photo) co_return;
    photo->Initialize(texture, nullptr);
    // When characterToCarry is set its answer stands, even a null one; the current character is
    // not a second choice.
    photo->character = characterToCarry ? characterToCarry() : GameData::CurrentCharacter;
    photo->Owner()->SetParent(root, false);
    photo->Owner()->MoveToFront();
    if (Image* canvas = photo->PhotoCanvas()) {
        const int w = texture ? texture->width : 0, h = texture ? texture->height : 0;
        // A height of 0, which is also the value without a texture, would divide by zero.
        if (auto* fitter = canvas->GetComponent<KeepAspect>(); fitter && h > 0)
            fitter->SetAspectRatio(static_cast<float>(w) / static_cast<float>(h));
        canvas->sprite =
            texture ? Sprite::Create(texture, ::Rect(0, 0, static_cast<float>(w), static_cast<float>(h)),
                                     {0.5f, 0.5f})
                    : nullptr;
    }
}
