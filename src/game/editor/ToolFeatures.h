#pragma once
// A tool button made at run time for a clothing layer: switching it on opens a fresh item panel for
// the layer, switching it off (or switching another tool of its group on) removes the panel.
#include <functional>
#include <limits>
#include <string>

#include "game/character/LayerToolButton.h"
#include "game/editor/ToolPanelFeatures.h"
#include "game/legal/ButtonMulti.h"
#include "platform/core/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

class ToolFeatures : public RunTimeToolButton {
  public:
    using ValueAction = std::function<void(bool)>;

    Ref<Image> imageOff;
    Ref<Image> imageOn;
    bool slide = false;
    bool arrows = false;
    Ref<Toggle> toggle;
    Ref<ToolPanelFeatures> panel;
    // Only a button's first panel plays the opening scroll.
    bool animate = true;
    // Toggle events still to swallow after a zoom-out by a second press.
    int sameButtonPressCooldown = 0;

    bool IsOn() const { return toggle && toggle->IsOn(); }
    void SetIsOn(bool _value) {
        if (toggle) toggle->SetIsOn(_value);
    }

    ToolFeatures* Initialize(RunTimeToolSetup _setup) override;
    ToolFeatures* InitializeComposite(RunTimeToolSetup _setup, CompositeToolSection _composite) override;
    void RemovePanel();
    // Follows the layer after reset or randomize; nothing to do while the button is off.
    void SetIndex(int _index, int _compositeIndex) override;

  protected:
    void Awake() override;

  private:
    void Setup(ToggleGroup* _parent, SpritePtr _off, SpritePtr _on);
    void OnToggle(bool _value);
    bool GroupAnyOn() const;
    void PlayButtonSound();

    Template<ToolPanelFeatures> toolContainerTemplate;
    Ref<ToggleGroup> group;
    Ref<ButtonMulti> sound;
    SpritePtr selectedItemSprite;
    SpriteAtlasWrapperPtr thumbnails;
    ItemGetter defaultItem;
    ItemGetter defaultComposite;
    ChangeAction changeAction;
    ChangeAction changeComposite;
    std::string id;
    ValueAction changeValueAction;
    std::function<void()> zoomOutAction;
    bool isZoomLayer = false;
    bool composite = false;
    int compositeCutoff = std::numeric_limits<int>::max();
};
