/*
 * Registers a scene builder that puts together a small canvas: background, fallback sprites, a
 * titled header, then the shared carousel. RegisterCarouselDemoScene hands Build to the scene
 * manager. The carousel component and Test2 share one host object, and Test2 is given the root's
 * canvas, so the root has to be built first.
 */
#include "content/CarouselDemoScene.h"

#include "content/CharacterCarousel.h"
#include "content/SceneFlowKit.h"
#include "content/SceneKit.h"
#include "game/gallery/LayerAtlasLoaderPresent.h"
#include "game/libraries/SceneEmptySprite.h"
#include "game/scenes/Test2.h"
#include "game/state/SceneNames.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"

namespace {
using namespace Kit;

void Build(Scene&) {
    SceneObject* root = Node("Canvas", nullptr);
    root->Rect().Stretch();
    root->AddComponent<Canvas>();
    SceneObject* bg = Stretched("Background", root);
    AddImage(bg, SpriteOf("Backgrounds/Photo Studio", "Background"))->takesTouches = false;
    auto* empty = root->AddComponent<SceneEmptySprite>();
    empty->emptySprite = SpriteOf("UI/Fallback", "empty");
    empty->emptyHair = SpriteOf("UI/Fallback", "empty hair");

    SceneObject* safe = SafeArea(root);
    SceneObject* header = Placed("Header", safe, {0.5f, 1}, {0, -120}, {760, 140});
    AddImage(header, Ui("Panel Header"), Color::White(), true)->takesTouches = false;
    AddText(Stretched("Title", header, 40, 20, 40, 14), "My Characters", 62, Ink);

    // The back key closes the delete confirmation (and with nothing open leaves the demo).
    SceneFlowKit::AddBackKey(root, nullptr);

    // The confirmation hangs on the root rather than the safe area, so its veil stretches over the
    // whole canvas.
    SceneObject* host = Node("Carousel Setup", nullptr);
    CharacterCarousel::Build(host, safe, root);
    host->AddComponent<Test2>()->canvas = root->GetComponent<Canvas>();
}
}  // namespace

void RegisterCarouselDemoScene() {
    SceneManager::Register(SceneNames::CarouselDemo, Build);
}
