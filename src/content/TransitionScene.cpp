/*
 * Registers the loading screen and builds it from cover art, a pale veil, a logo and a striped
 * bar. Build() first asks for the pictures of the scene named in SceneData::sceneToLoad, so that
 * name has to be set before this scene is built.
 */
#include "content/TransitionScene.h"
#include "game/state/SceneNames.h"

#include "content/SceneKit.h"
#include "game/scenes/LoadingScreenBar.h"
#include "game/scenes/Test.h"
#include "game/state/SceneData.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask.h"

namespace {
using namespace Kit;

void Build(Scene&) {
    // The wanted scene's pictures are read during the loading screen's first wait.
    ReadAheadScene(SceneData::sceneToLoad);
    SceneObject* root = Node("Loading Screen", nullptr);
    root->Rect().Stretch();
    // Drawn above the scene that is being set up underneath.
    root->AddComponent<Canvas>()->drawOrder = 100;
    // Background and veil hang from the root to reach the screen's edges, while logo and bar stay
    // in the safe area.
    SceneObject* bg = Stretched("Background", root);
    AddImage(bg, SpriteOf("Cover/Cover", "Cover"));
    SceneObject* veil = Stretched("Veil", root);
    AddImage(veil, nullptr, Color(1, 0.97f, 0.94f, 0.55f));
    SceneObject* safe = SafeArea(root);
    SceneObject* logo = Placed("Logo", safe, {0.5f, 0.62f}, {0, 0}, {820, 520});
    AddImage(logo, SpriteOf("Cover/Cover", "Logo"))->preserveAspect = true;

    SceneObject* barBack = Placed("Loading Bar", safe, {0.5f, 0.3f}, {0, 0}, {760, 90});
    AddImage(barBack, Ui("Loading Bar Back"), Color::White(), true);
    SceneObject* window = Stretched("Window", barBack, 14, 14, 14, 14);
    // The stripes are 1024 wide but the window is 760 - 2 * 14 = 732, so the mask cuts off what
    // sticks out.
    window->AddComponent<RectMask>();
    SceneObject* fill = Stretched("Fill", window);
    AddImage(fill, Ui("Loading Bar Fill"), Color::White(), true);
    SceneObject* stripes = Node("Stripes", window);
    // Both anchors sit on the left edge: the width stays 1024 and the height follows the window.
    stripes->Rect().anchorMin = {0, 0};
    stripes->Rect().anchorMax = {0, 1};
    stripes->Rect().pivot = {0, 0.5f};
    stripes->Rect().extraSize = {1024, 0};
    stripes->Rect().anchorOffset = {0, 0};
    Image* s = AddImage(stripes, Ui("Loading Bar Stripes"), Color(1, 1, 1, 0.6f));
    s->takesTouches = false;
    SceneObject* label = Placed("Label", safe, {0.5f, 0.3f}, {0, -110}, {800, 80});
    AddText(label, "Loading...", 52, Ink);

    // The component is given the stripes; the fill covers the whole window from the start.
    barBack->AddComponent<LoadingScreenBar>()->bar = stripes;
    root->AddComponent<Test>();
}
}  // namespace

void RegisterTransitionScene() {
    SceneManager::Register(SceneNames::Transition, Build);
    Kit::BuildReads(SceneNames::Transition, {});
}
