/*
 * Provides the scene parts that tests of the tool controls share. EditorFixture gives each test
 * its own data folder, an audio object, a canvas and a sound button, and puts the shared state
 * back afterwards. Its builders assemble items, panels and tool buttons, either as templates for
 * controls made at run time or as objects placed beforehand. Tap then acts as the player, while
 * ItemsOf, SelectedNumbers and Sounds read back the outcome.
 */
#pragma once
// Small scenes for the tool controls: thumbnail libraries, item and panel templates, tool buttons
// in a toggle group, and recorders for what the layer side receives.
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/audio/AudioManager.h"
#include "game/audio/SFX.h"
#include "game/editor/ButtonScroll.h"
#include "game/editor/ToolButtonNew.h"
#include "game/editor/ToolFeatures.h"
#include "game/editor/ToolItemFeatures.h"
#include "game/editor/ToolPanelDressup.h"
#include "game/editor/ToolPanelFeatures.h"
#include "game/editor/ToolPanelNew.h"
#include "game/legal/ButtonMulti.h"
#include "game/libraries/SpriteAtlasWrapper.h"
#include "game/state/SceneData.h"
#include "platform/services/AudioPlayer.h"
#include "platform/services/DataFolder.h"
#include "platform/services/PreferenceStore.h"
#include "platform/services/TempFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "support/TestWorld.h"

// What a layer's change operation was told: (item number, particles).
struct ChangeLog {
    // Calls are kept in order and repeats are kept too, so a test can tell one report from two.
    std::vector<std::pair<int, bool>> calls;
    ToolItemFeatures::ChangeAction Action() {
        // The action holds a pointer to this log, so the log must outlive every control the action
        // is given to and must not be moved meanwhile.
        return [this](int _item, bool _particles) { calls.emplace_back(_item, _particles); };
    }
};

// A derived fixture that overrides SetUp or TearDown has to call these versions: the builders rely
// on the canvas, and Sounds relies on the audio object. The toolbar and the tools group are made
// only when first asked for.
class EditorFixture : public TestWorld {
  protected:
    void SetUp() override {
        TestWorld::SetUp();
        // A folder of its own: runs of the same test side by side must not share one.
        dataDir = unique.Path();
        // Removes the folder together with its contents, so nothing stored earlier is found under
        // this path.
        std::filesystem::remove_all(dataDir);
        DataFolder::SetPath(dataDir.string());
        PreferenceStore::Reset();
        SceneData::sceneToLoad = "Features";
        MakeAudio();
        canvas = SceneObject::Create("Canvas");
        sound = SceneObject::Create("Sound", canvas)->AddComponent<ButtonMulti>();
    }
    void TearDown() override {
        SceneData::sceneToLoad = "Level Select";
        // The scene goes first; preferences and the data folder are cleared after it, which also
        // covers anything written while the objects are taken down.
        TestWorld::TearDown();
        PreferenceStore::Reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    // An audio manager with the game's effects. Their clips outlast any test, so every effect
    // played stays on the audio object to be counted.
    void MakeAudio() {
        // Stays open to the end of the function, so the manager's sounds and effect template are
        // filled in within the same scope that adds the component.
        BuildScope scope;
        audio = SceneObject::Create("Audio");
        // This player sits on the audio object itself, and Sounds looks only at the children, so
        // music is never counted as an effect.
        audio->AddComponent<AudioPlayer>()->music = true;
        auto* manager = audio->AddComponent<AudioManager>();
        for (const char* id : {"button", "arrow", "particles", "snapshot"}) {
            auto clip = std::make_shared<AudioClip>();
            clip->name = id;
            clip->length = 3600;
            // Sound and clip carry the same id, which lets Sounds recognise an effect by its clip
            // name.
            manager->sounds.push_back({id, clip});
        }
        manager->sfxTemplate = Template<SFX>([](SceneObject& _root) {
            _root.name = "SFX";
            _root.AddComponent<AudioPlayer>();
            return _root.AddComponent<SFX>();
        });
    }

    // Builds a library in memory, with no file behind it. A count of 3 gives "Thumb 1" to "Thumb
    // 3"; the numbering starts at 1 and matches the filename format set below.
    static SpriteAtlasWrapperPtr Thumbnails(int _count) {
        auto atlas = std::make_shared<SpriteAtlas>();
        for (int i = 1; i <= _count; ++i) {
            auto s = std::make_shared<Sprite>();
            s->name = "Thumb " + std::to_string(i);
            atlas->Add(s);
        }
        auto library = std::make_shared<SpriteLibrary>();
        library->name = "Thumbs";
        library->atlas = atlas;
        library->filenameFormat = "Thumb !!";
        return std::make_shared<SpriteAtlasWrapper>(library);
    }

    // A vertical scroll view 300 units high over content four times as tall, shown from the top.
    static ScrollRect* ScrollView(SceneObject* _parent, SceneObject*& _content) {
        SceneObject* view = SceneObject::Create("Scroll", _parent);
        view->Rect().extraSize = {200, 300};
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        scroll->movementType = ScrollMovement::Clamped;
        scroll->inertia = false;
        // Handed back through the reference parameter, because callers hang their toggle groups
        // and items on the content, not on the view.
        _content = SceneObject::Create("Content", view);
        LayoutRect& r = _content->Rect();
        // Both anchors lie on the view's top edge and the pivot is at the content's top, so the
        // content hangs down from there. It takes the view's width, since its extra width is 0.
        r.anchorMin = {0, 1};
        r.anchorMax = {1, 1};
        r.pivot = {0.5f, 1};
        // With 1200 units of content in a view of 300, 900 units are left to scroll.
        r.extraSize = {0, 1200};
        scroll->content.Reset(_content);
        return scroll;
    }

    // Fills an object the caller has already made, so the same function serves as the item
    // template and builds the items of pre-placed panels.
    static ToolItemFeatures* BuildItem(SceneObject& _root) {
        _root.name = "Item";
        auto* item = _root.AddComponent<ToolItemFeatures>();
        item->toggle.Reset(_root.AddComponent<Toggle>());
        item->icon.Reset(SceneObject::Create("Icon", &_root)->AddComponent<Image>());
        item->selectedImage.Reset(SceneObject::Create("Frame", &_root)->AddComponent<Image>());
        return item;
    }

    static Template<ToolPanelFeatures> PanelTemplate(bool _composite) {
        // The flag is captured by value because the template runs its builder after this function
        // has returned.
        return Template<ToolPanelFeatures>([_composite](SceneObject& _root) {
            _root.name = _composite ? "Composite Panel" : "Panel";
            auto* panel = _root.AddComponent<ToolPanelFeatures>();
            panel->toolItemTemplate = Template<ToolItemFeatures>(&BuildItem);
            SceneObject* content = nullptr;
            panel->scrollRect.Reset(ScrollView(&_root, content));
            auto* group = content->AddComponent<ToggleGroup>();
            // Lets the selected item be switched off again, leaving the group with no selection.
            group->allowSwitchOff = true;
            panel->itemParent.Reset(group);
            // The container is named with the panel class's own constant, and it has a toggle
            // group apart from the main one, so a main and a composite item can be selected
            // together.
            if (_composite)
                SceneObject::Create(ToolPanelFeatures::CompositeContainerName, content)
                    ->AddComponent<ToggleGroup>()
                    ->allowSwitchOff = true;
            SceneObject* blocker = SceneObject::Create("Blocker", &_root);
            panel->blocker.Reset(blocker->AddComponent<Image>());
            // Starts inactive, so a blocker found active later was switched on by the panel.
            blocker->SetActive(false);
            panel->scrollUp.Reset(SceneObject::Create("Up", &_root)->AddComponent<Button>());
            panel->scrollDown.Reset(SceneObject::Create("Down", &_root)->AddComponent<Button>());
            return panel;
        });
    }

    // A toolbar (toggle group) for run-time tool buttons.
    ToggleGroup* Toolbar() {
        // Later calls return the same bar, so the overlays are made once as well.
        if (!toolbar) {
            SceneObject* bar = SceneObject::Create("Toolbar", canvas);
            toolbar = bar->AddComponent<ToggleGroup>();
            toolbar->allowSwitchOff = true;
            // Three overlays that must stay in front of any panel.
            for (const char* name : {"Overlay 1", "Overlay 2", "Overlay 3"})
                SceneObject::Create(name, canvas);
        }
        return toolbar;
    }

    // The button is created without a parent or toggle group; placing it is left to the caller.
    static ToolFeatures* NewToolButton(const std::string& _name) {
        SceneObject* o = SceneObject::Create(_name);
        o->AddComponent<Toggle>();
        auto* button = o->AddComponent<ToolFeatures>();
        button->imageOff.Reset(SceneObject::Create("Off", o)->AddComponent<Image>());
        button->imageOn.Reset(SceneObject::Create("On", o)->AddComponent<Image>());
        return button;
    }

    // A pre-placed button and its inactive panel with _items main and _compositeItems composite items.
    ToolButtonNew* PlacePreplaced(const std::string& _name, int _items = 8, int _compositeItems = 3) {
        // All pre-placed buttons of a test share this group, so turning one on turns the others
        // off.
        if (!tools) {
            tools = SceneObject::Create("Tools", canvas)->AddComponent<ToggleGroup>();
            tools->allowSwitchOff = true;
        }
        SceneObject* b = SceneObject::Create(_name, tools->Owner());
        b->AddComponent<Toggle>()->SetGroup(tools);
        auto* button = b->AddComponent<ToolButtonNew>();

        SceneObject* p = SceneObject::Create(_name + " Panel", canvas);
        auto* panel = p->AddComponent<ToolPanelNew>();
        SceneObject* content = nullptr;
        panel->scrollRect.Reset(ScrollView(p, content));
        content->AddComponent<ToggleGroup>()->allowSwitchOff = true;
        for (int i = 0; i < _items; ++i) {
            SceneObject* o = SceneObject::Create("Item", content);
            // The position in this list is the item number: items[2] is the one that chooses
            // colour 2.
            panel->items.emplace_back(BuildItem(*o));
        }
        // Made after the main items, so in a joined list the composite ones follow them: with the
        // default counts they stand at 8 to 10.
        SceneObject* container = SceneObject::Create("Composite", content);
        container->AddComponent<ToggleGroup>()->allowSwitchOff = true;
        panel->compositeContainer.Reset(container);
        for (int i = 0; i < _compositeItems; ++i) {
            SceneObject* o = SceneObject::Create("Item", container);
            panel->compositeItems.emplace_back(BuildItem(*o));
        }
        SceneObject* blocker = SceneObject::Create("Blocker", p);
        panel->blocker.Reset(blocker->AddComponent<Image>());
        blocker->SetActive(false);
        // The finished panel is hidden last; a tap on its button is what shows it.
        p->SetActive(false);
        button->panel.Reset(panel);
        return button;
    }

    // The player's tap on a toggle.
    static void Tap(Toggle* _toggle) { _toggle->SetIsOn(!_toggle->IsOn()); }
    // Works through the item's toggle, so tapping a selected item asks for it to be switched off.
    static void Tap(ToolItemFeatures* _item) { Tap(_item->toggle.Get()); }

    static std::vector<ToolItemFeatures*> ItemsOf(SceneObject* _panel) {
        return _panel->GetComponentsInChildren<ToolItemFeatures>(true);
    }
    // Gives positions in the joined list of main and composite items. With 8 main items the first
    // composite one is reported as 8, not 0. An empty result means nothing is selected.
    static std::vector<int> SelectedNumbers(SceneObject* _panel) {
        std::vector<int> out;
        auto items = ItemsOf(_panel);
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i]->Selected()) out.push_back(static_cast<int>(i));
        return out;
    }
    // How many times the effect _id has been played.
    int Sounds(const std::string& _id) const {
        int n = 0;
        // A child without a player or without a clip is passed over before its name is read.
        for (const auto& child : audio->Children())
            if (auto* player = child->GetComponent<AudioPlayer>();
                player && player->clip && player->clip->name == _id)
                ++n;
        return n;
    }

    std::filesystem::path dataDir;
    TempFolder unique;
    SceneObject* audio = nullptr;
    SceneObject* canvas = nullptr;
    ButtonMulti* sound = nullptr;
    ToggleGroup* toolbar = nullptr;
    ToggleGroup* tools = nullptr;
};
