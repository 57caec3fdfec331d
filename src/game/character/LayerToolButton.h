#pragma once
// The tool-button side that layers talk to. The editor's buttons implement these: a layer hands its
// button callbacks (current item, change operation) and the button never reaches into the layer.
#include <functional>
#include <limits>
#include <string>

#include "game/libraries/SpriteAtlasWrapper.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"
#include "platform/routine/Routine.h"

class ButtonMulti;
class ToggleGroup;
class ToolPanelFeatures;

class LayerToolButton : public Component {
  public:
    using ChangeAction = std::function<void(int _item, bool _particles)>;
    using ItemGetter = std::function<int()>;
    static constexpr int NoComposite = std::numeric_limits<int>::max();

    // Marks the layer's current items in the open panel (after reset and randomize); nothing when off.
    virtual void SetIndex(int _index, int _compositeIndex) = 0;
};

// A button placed in the scene ahead of time ("Features", "Makeup"): ToolButtonNew.
class PreplacedToolButton : public LayerToolButton {
  public:
    // _assign receives the button; an empty _compositeChangeAction means no composite section.
    virtual Routine Initialize(ButtonMulti* _sound, std::function<void(PreplacedToolButton*)> _assign,
                               SpritePtr _selectedItemSprite, SpriteAtlasWrapperPtr _thumbnails,
                               ItemGetter _defaultItem, ChangeAction _changeAction, std::string _id,
                               int _compositeCutoff, ItemGetter _compositeDefaultItem,
                               ChangeAction _compositeChangeAction) = 0;
};

// What a layer hands the tool button it makes at run time.
struct RunTimeToolSetup {
    Template<ToolPanelFeatures> panelTemplate;  // cloned each time the button opens
    ToggleGroup* parent = nullptr;              // the tool bar the button joins
    ButtonMulti* sound = nullptr;
    SpritePtr off;  // the tab's pictures
    SpritePtr on;
    SpritePtr selectedItemSprite;  // the frame around the chosen item
    SpriteAtlasWrapperPtr thumbnails;
    LayerToolButton::ItemGetter defaultItem;  // the item to mark when a panel opens
    LayerToolButton::ChangeAction changeAction;
    std::string id;                               // the layer's name
    std::function<void(bool)> changeValueAction;  // told the button's new on-state
    bool isZoomLayer = false;
    std::function<void()> zoomOutAction;  // or none
};

// The second section of a panel whose layer has a composite (the coats of the tops).
struct CompositeToolSection {
    int cutoff = LayerToolButton::NoComposite;  // the first composite item number
    LayerToolButton::ItemGetter defaultItem;
    LayerToolButton::ChangeAction changeAction;
};

// A button made at run time from a template ("Dressup"): ToolFeatures.
class RunTimeToolButton : public LayerToolButton {
  public:
    virtual RunTimeToolButton* Initialize(RunTimeToolSetup _setup) = 0;
    virtual RunTimeToolButton* InitializeComposite(RunTimeToolSetup _setup,
                                                   CompositeToolSection _composite) = 0;
};
