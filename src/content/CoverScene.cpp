#include "content/CoverScene.h"

#include <optional>
#include <string>
#include <vector>

#include "content/GameBoot.h"
#include "content/LegalPanels.h"
#include "content/SceneFlowKit.h"
#include "content/SceneKit.h"
#include "content/SettingsMenu.h"
#include "game/audio/AudioManager.h"
#include "game/effects/CalmMotion.h"
#include "game/scenes/BackKeyWhileShown.h"
#include "game/scenes/ButtonLoad.h"
#include "game/scenes/ButtonLoadTransition.h"
#include "game/scenes/SceneCoverLoadSettings.h"
#include "game/scenes/SceneTrail.h"
#include "game/state/SceneNames.h"
#include "game/state/WorkInProgress.h"
#include "platform/core/Scene.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/KeepAspect.h"

namespace {
using namespace Kit;

constexpr const char* CoverPictures = "Cover/Cover";

// The picture covers the whole screen whatever its shape, cut at the sides or the top rather than
// squeezed.
void CoverBackground(SceneObject* _root) {
    SceneObject* frame = Stretched("Background", _root);
    SceneObject* picture = Node("Picture", frame);
    AddImage(picture, SpriteOf(CoverPictures, "Cover"))->takesTouches = false;
    auto* fitter = picture->AddComponent<KeepAspect>();
    fitter->aspectMode = AspectMode::EnvelopeParent;
    fitter->aspectRatio = 1080.f / 2400.f;
}

// Her work from a game the phone ended: go on with her in her room, or drop it.
void ContinuePanel(SceneObject* _root) {
    const std::optional<WorkInProgress::Work> work = WorkInProgress::Pending();
    if (!work) return;
    SceneObject* panel = Stretched("Continue Work", _root);
    AddImage(panel, nullptr, Color(0.16f, 0.08f, 0.2f, 0.55f));  // holds the taps meant for the cover
    SceneObject* card = Placed("Card", SafeArea(panel), {0.5f, 0.5f}, {0, 0}, {900, 520});
    AddImage(card, Ui("Panel"), Color::White(), true);
    AddText(Placed("Text", card, {0.5f, 1}, {0, -60}, {780, 220}, {0.5f, 1}),
            "You were dressing a girl. Go on where you were?", 54, Ink);
    Button* go =
        TextButton(card, "Continue", "Continue", "Button Wide Green", {0.5f, 0}, {210, 110}, {380, 140}, 56);
    Button* no = TextButton(card, "No thanks", "No thanks", "Button Wide Lilac", {0.5f, 0}, {-210, 110},
                            {380, 140}, 56);
    go->Owner()->AddComponent<ButtonLoadTransition>()->Initialize(
        work->room, [work = *work] { WorkInProgress::Resume(work); });
    Ref<SceneObject> shown(panel);
    no->onClick.AddPersistentListener([shown] {
        WorkInProgress::Drop();
        if (shown) shown->SetActive(false);
    });
    panel->AddComponent<BackKeyWhileShown>()->closeButton = no;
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
    AddImage(logo, SpriteOf(CoverPictures, "Logo"))->preserveAspect = true;
    // The logo bobs gently, so the cover is alive while she decides (still with calm motion).
    if (!CalmMotion::On())
        Tweens::AnchorPosY(logo->Rect(), 18, 1.6f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);

    // Play: loads the character list and enters the level select through the loading scene.
    // It breathes on a holder of its own, so the press feedback on the button keeps its scale.
    SceneObject* pulse = Placed("Play Pulse", safe, {0.5f, 0.2f}, {0, 0}, {300, 300});
    if (!CalmMotion::On())
        Tweens::Scale(pulse->Rect(), 1.06f, 0.8f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
    Button* play = IconButton(pulse, "Play", "Button Play", {0.5f, 0.5f}, {0, 0}, 300);
    play->Owner()->AddComponent<ButtonLoad>();
    play->Owner()->AddComponent<ButtonLoadTransition>()->Initialize(
        SceneNames::LevelSelect, [] { SceneTrail::Went(SceneNames::Cover, SceneNames::LevelSelect); });

    SettingsMenu::AddButton(safe, {1, 1}, {-110, -110});
    // Back on the cover asks before the game ends.
    SceneFlowKit::AskBeforeQuitting(SceneFlowKit::AddBackKey(root, nullptr));

    LegalPanels::AddCoverLegal(root);
    ContinuePanel(root);
}
}  // namespace

void ReadAheadCoverScene() {
    GameBoot::ReadAhead();
    Kit::ReadAheadScene(SceneNames::Cover);
}

void RegisterCoverScene() {
    Kit::ShowsFirst(SceneNames::Cover, [] { return std::vector<std::string>{CoverPictures}; });
    SceneManager::Register(SceneNames::Cover, Build);
    Kit::BuildReads(SceneNames::Cover, {});
}
