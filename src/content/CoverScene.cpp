#include "content/CoverScene.h"

#include "content/GameBoot.h"
#include "content/LegalPanels.h"
#include "content/SceneFlowKit.h"
#include "content/SceneKit.h"
#include "content/SettingsMenu.h"
#include "game/audio/AudioManager.h"
#include "game/scenes/ButtonLoad.h"
#include "game/scenes/ButtonLoadTransition.h"
#include "game/scenes/SceneCoverLoadSettings.h"
#include "game/scenes/SceneTrail.h"
#include "game/state/SceneNames.h"
#include "platform/core/Scene.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/KeepAspect.h"

namespace {
using namespace Kit;

// The picture covers the whole screen whatever its shape, cut at the sides or the top rather than
// squeezed.
void CoverBackground(SceneObject* _root) {
    SceneObject* frame = Stretched("Background", _root);
    SceneObject* picture = Node("Picture", frame);
    AddImage(picture, SpriteOf("Cover/Cover", "Cover"))->takesTouches = false;
    auto* fitter = picture->AddComponent<KeepAspect>();
    fitter->aspectMode = AspectMode::EnvelopeParent;
    fitter->aspectRatio = 1080.f / 2400.f;
}

void Build(Scene&) {
    GameBoot::AddProcessObjects();
    SceneObject* settings = Node("Settings Loader", nullptr);
    settings->AddComponent<SceneCoverLoadSettings>();

    SceneObject* root = Node("Canvas", nullptr);
    root->Rect().Stretch();
    root->AddComponent<Canvas>();
    CoverBackground(root);

    // Controls keep clear of the screen's cut-outs; the picture behind them does not need to.
    SceneObject* safe = SafeArea(root);
    SceneObject* logo = Placed("Logo", safe, {0.5f, 0.74f}, {0, 0}, {900, 340});
    AddImage(logo, SpriteOf("Cover/Cover", "Logo"))->preserveAspect = true;
    // The logo bobs gently, so the cover is alive while she decides.
    Tweens::AnchorPosY(logo->Rect(), 18, 1.6f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);

    // Play: loads the character list and enters the level select through the loading scene.
    // It breathes on a holder of its own, so the press feedback on the button keeps its scale.
    SceneObject* pulse = Placed("Play Pulse", safe, {0.5f, 0.2f}, {0, 0}, {300, 300});
    Tweens::Scale(pulse->Rect(), 1.06f, 0.8f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
    Button* play = IconButton(pulse, "Play", "Button Play", {0.5f, 0.5f}, {0, 0}, 300);
    play->Owner()->AddComponent<ButtonLoad>();
    play->Owner()->AddComponent<ButtonLoadTransition>()->Initialize(
        SceneNames::LevelSelect, [] { SceneTrail::Went(SceneNames::Cover, SceneNames::LevelSelect); });

    SettingsMenu::AddButton(safe, {1, 1}, {-110, -110});
    // Back on the cover asks before the game ends.
    SceneFlowKit::AskBeforeQuitting(SceneFlowKit::AddBackKey(root, nullptr));

    LegalPanels::AddCoverLegal(root);
}
}  // namespace

void RegisterCoverScene() {
    SceneManager::Register(SceneNames::Cover, Build);
}
