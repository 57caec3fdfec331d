#include "content/SceneFlowKit.h"

#include <filesystem>

#include "content/SceneKit.h"
#include "content/SettingsMenu.h"
#include "game/scenes/ButtonPanel.h"
#include "game/scenes/ButtonPanelClose.h"
#include "game/scenes/ButtonQuit.h"
#include "game/scenes/LoaderBar.h"
#include "game/state/GameData.h"
#include "game/state/SaveCharacters.h"
#include "platform/services/DataFolder.h"
#include "platform/ui/RectMask.h"

namespace SceneFlowKit {
using namespace Kit;

namespace {
// The stripes repeat every 40 of the sprite's 160 pixels; drawn 512 wide they repeat every 128
// units, the distance the bar moves per loop, so the loop shows no seam.
constexpr float StripeTile = 512;

// A wide button of the kit with a label.
Button* WideButton(SceneObject* _parent, const std::string& _name, const std::string& _label,
                   const std::string& _sprite, Vec2 _position) {
    SceneObject* o = Placed(_name, _parent, {0.5f, 0}, _position, {380, 150});
    Image* img = AddImage(o, Ui(_sprite), Color::White(), true);
    Button* b = AddButton(o);
    b->targetGraphic = img;
    AddText(Stretched("Label", o, 0, 8, 0, 0), _label, 60, Color::White());
    return b;
}
}  // namespace

Template<SceneTransition> LoaderOverlay() {
    return Template<SceneTransitionLoader>([](SceneObject& _root) {
        _root.name = "Loader";
        _root.Rect().Stretch();
        AddImage(&_root, SpriteOf("Loading/Loading", "Background"));  // swallows touches while it is up

        SceneObject* card = Placed("Card", &_root, {0.5f, 0.5f}, {0, 0}, {840, 360});
        AddImage(card, Ui("Panel"), Color::White(), true)->takesTouches = false;
        AddText(Placed("Label", card, {0.5f, 1}, {0, -100}, {760, 90}), "Loading...", 64, Ink);

        SceneObject* barBack = Placed("Loading Bar", card, {0.5f, 0}, {0, 110}, {660, 80});
        AddImage(barBack, Ui("Loading Bar Back"), Color::White(), true)->takesTouches = false;
        SceneObject* window = Stretched("Window", barBack, 12, 12, 12, 12);
        window->AddComponent<RectMask>();
        AddImage(Stretched("Fill", window), Ui("Loading Bar Fill"), Color::White(), true)->takesTouches =
            false;
        SceneObject* stripes = Node("Stripes", window);
        stripes->Rect().anchorMin = {0, 0};
        stripes->Rect().anchorMax = {0, 1};
        stripes->Rect().pivot = {0, 0.5f};
        stripes->Rect().extraSize = {0, 0};
        stripes->Rect().anchorOffset = {0, 0};
        for (int i = 0; i < 3; ++i) {
            SceneObject* tile = Node("Tile", stripes);
            tile->Rect().anchorMin = {0, 0};
            tile->Rect().anchorMax = {0, 1};
            tile->Rect().pivot = {0, 0.5f};
            tile->Rect().extraSize = {StripeTile, 0};
            tile->Rect().anchorOffset = {StripeTile * static_cast<float>(i), 0};
            AddImage(tile, Ui("Loading Bar Stripes"), Color(1, 1, 1, 0.7f))->takesTouches = false;
        }
        barBack->AddComponent<LoaderBar>()->bar = stripes;
        return _root.AddComponent<SceneTransitionLoader>();
    });
}

Template<SceneTransition> FaderOverlay() {
    return Template<SceneTransitionFader>([](SceneObject& _root) {
        _root.name = "Fader";
        _root.Rect().Stretch();
        auto* fader = _root.AddComponent<SceneTransitionFader>();
        fader->image = AddImage(&_root, nullptr, Color(0, 0, 0, 0));
        return fader;
    });
}

SceneLoader* AddSceneLoader(SceneObject* _root, float _loadingTime) {
    if (auto* existing = _root->GetComponent<SceneLoader>()) return existing;
    auto* loader = _root->AddComponent<SceneLoader>();
    loader->loaderTemplate = LoaderOverlay();
    loader->faderTemplate = FaderOverlay();
    loader->loadingTime = _loadingTime;
    return loader;
}

AndroidBackButton* AddBackKey(SceneObject* _root, Button* _toPressOnBack) {
    AddSceneLoader(_root);
    auto* back = _root->GetComponent<AndroidBackButton>();
    if (!back) back = _root->AddComponent<AndroidBackButton>();
    back->toPressOnBack = _toPressOnBack;
    return back;
}

void EditingSceneFlow(SceneObject* _root) {
    // The top bar may sit inside the safe area rather than right under the root.
    SceneObject* top = _root->FindDescendant("Top Bar");
    SceneObject* arrow = top ? top->FindChild("Back") : nullptr;
    AddBackKey(_root, arrow ? arrow->GetComponent<Button>() : nullptr);
    if (top) SettingsMenu::AddButton(top, {1, 0.5f}, {-280, 0});
}

Template<Component> ExitConfirmation() {
    return Template<ButtonQuit>([](SceneObject& _root) {
        _root.name = "Exit Confirmation";
        _root.Rect().Stretch();
        AddImage(&_root, nullptr, Color(0.16f, 0.08f, 0.14f, 0.6f));  // dims and blocks the scene below

        SceneObject* card = Placed("Card", &_root, {0.5f, 0.5f}, {0, 0}, {880, 560});
        AddImage(card, Ui("Panel"), Color::White(), true);
        AddText(Placed("Title", card, {0.5f, 1}, {0, -110}, {780, 100}), "Leave the game?", 72, Ink);
        // Only a player who has made someone is told they are kept (on the cover the list is not read
        // yet: the file tells, read and left as it is).
        std::shared_ptr<SaveCharacters> list = GameData::CharacterList;
        if (!list) {
            try {
                const std::string file = DataFolder::File(SaveCharacters::DefaultFilename);
                if (std::filesystem::exists(file)) list = SaveCharacters::LoadFrom(file);
            } catch (const std::exception&) {
                list = nullptr;  // unreadable: say nothing about it here
            }
        }
        const bool anyone = list && (!list->BaseCharacters.empty() || !list->FullCharacters.empty());
        AddText(Placed("Text", card, {0.5f, 1}, {0, -210}, {780, 80}),
                anyone ? "Your characters are saved." : "See you soon!", 48, InkSoft);

        Button* stay = WideButton(card, "Stay", "Stay", "Button Wide Green", {-205, 120});
        stay->Owner()->AddComponent<ButtonPanelClose>()->panel = &_root;
        Button* quit = WideButton(card, "Quit", "Quit", "Button Wide", {205, 120});
        auto* quitter = quit->Owner()->AddComponent<ButtonQuit>();
        quitter->panelToCloseOnBack = &_root;
        return quitter;
    });
}

void AskBeforeQuitting(AndroidBackButton* _back) {
    if (!_back) return;
    // The back key presses this opener (it has no picture and takes no touches of its own).
    SceneObject* opener = Placed("Exit", _back->Owner(), {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* button = opener->AddComponent<Button>();
    opener->AddComponent<ButtonPanel>()->Initialize(ExitConfirmation());
    _back->toPressOnBack = button;
    // With a confirmation in the scene, a back that finds nothing else to do never quits on its own.
    _back->exitConfirmation = opener;
}
}  // namespace SceneFlowKit
