#pragma once
// Small scenes for the tool controls: thumbnail libraries, item and panel templates, tool buttons
// in a toggle group, and recorders for what the layer side receives.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/editor/ButtonScroll.h"
#include "game/editor/ToolButtonNew.h"
#include "game/editor/ToolFeatures.h"
#include "game/editor/ToolItemFeatures.h"
#include "game/editor/ToolPanelDressup.h"
#include "game/editor/ToolPanelFeatures.h"
#include "game/editor/ToolPanelNew.h"
#include "game/state/SceneData.h"
#include "support/TestWorld.h"

// What a layer's change operation was told: (item number, particles).
struct ChangeLog {
    std::vector<std::pair<int, bool>> calls;
    ToolItemFeatures::ChangeAction Action() {
        return [this](int _item, bool _particles) { calls.emplace_back(_item, _particles); };
    }
};

class EditorFixture : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Tweens::StandinReset();
        SceneData::sceneToLoad = "Features";
        canvas = SceneObject::Create("Canvas");
        sound = SceneObject::Create("Sound", canvas)->AddComponent<ButtonMulti>();
    }
    void TearDown() override {
        Tweens::StandinReset();
        SceneData::sceneToLoad = "Level Select";
        TestWorld::TearDown();
    }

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

    static ToolItemFeatures* BuildItem(SceneObject& _root) {
        _root.name = "Item";
        auto* item = _root.AddComponent<ToolItemFeatures>();
        item->toggle.Reset(_root.AddComponent<Toggle>());
        item->icon.Reset(SceneObject::Create("Icon", &_root)->AddComponent<Image>());
        item->selectedImage.Reset(SceneObject::Create("Frame", &_root)->AddComponent<Image>());
        return item;
    }

    static Template<ToolPanelFeatures> PanelTemplate(bool _composite) {
        return Template<ToolPanelFeatures>([_composite](SceneObject& _root) {
            _root.name = _composite ? "Composite Panel" : "Panel";
            auto* panel = _root.AddComponent<ToolPanelFeatures>();
            panel->toolItemTemplate = Template<ToolItemFeatures>(&BuildItem);
            SceneObject* view = SceneObject::Create("Scroll", &_root);
            panel->scrollRect.Reset(view->AddComponent<ScrollRect>());
            SceneObject* content = SceneObject::Create("Content", view);
            auto* group = content->AddComponent<ToggleGroup>();
            group->allowSwitchOff = true;
            panel->itemParent.Reset(group);
            if (_composite)
                SceneObject::Create(ToolPanelFeatures::CompositeContainerName, content)
                    ->AddComponent<ToggleGroup>()
                    ->allowSwitchOff = true;
            SceneObject* blocker = SceneObject::Create("Blocker", &_root);
            panel->blocker.Reset(blocker->AddComponent<Image>());
            blocker->SetActive(false);
            panel->scrollUp.Reset(SceneObject::Create("Up", &_root)->AddComponent<Button>());
            panel->scrollDown.Reset(SceneObject::Create("Down", &_root)->AddComponent<Button>());
            return panel;
        });
    }

    // A toolbar (toggle group) for run-time tool buttons.
    ToggleGroup* Toolbar() {
        if (!toolbar) {
            SceneObject* bar = SceneObject::Create("Toolbar", canvas);
            toolbar = bar->AddComponent<ToggleGroup>();
            toolbar->allowSwitchOff = true;
            // Three overlays that must stay in front of any panel.
            for (const char* name : {"Overlay 1", "Overlay 2", "Overlay 3"}) SceneObject::Create(name, canvas);
        }
        return toolbar;
    }

    static ToolFeatures* NewToolButton(const std::string& _name) {
        SceneObject* o = SceneObject::Create(_name);
        o->AddComponent<Toggle>();
        auto* button = o->AddComponent<ToolFeatures>();
        button->imageOff.Reset(SceneObject::Create("Off", o)->AddComponent<Image>());
        button->imageOn.Reset(SceneObject::Create("On", o)->AddComponent<Image>());
        return button;
    }

    // The player's tap on a toggle.
    static void Tap(Toggle* _toggle) { _toggle->SetIsOn(!_toggle->IsOn()); }
    static void Tap(ToolItemFeatures* _item) { Tap(_item->toggle.Get()); }

    static std::vector<ToolItemFeatures*> ItemsOf(SceneObject* _panel) {
        return _panel->GetComponentsInChildren<ToolItemFeatures>(true);
    }
    static std::vector<int> SelectedNumbers(SceneObject* _panel) {
        std::vector<int> out;
        auto items = ItemsOf(_panel);
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i]->Selected()) out.push_back(static_cast<int>(i));
        return out;
    }
    int Sounds(const std::string& _id) const {
        int n = 0;
        for (auto& s : sound->played) n += s == _id;
        return n;
    }

    SceneObject* canvas = nullptr;
    ButtonMulti* sound = nullptr;
    ToggleGroup* toolbar = nullptr;
};
