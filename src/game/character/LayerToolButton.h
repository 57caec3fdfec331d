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

// A button made at run time from a template ("Dressup"): ToolFeatures.
class RunTimeToolButton : public LayerToolButton {
  public:
    virtual RunTimeToolButton* Initialize(const Template<ToolPanelFeatures>& _toolContainerTemplate,
                                          ToggleGroup* _parent, ButtonMulti* _sound, SpritePtr _off,
                                          SpritePtr _on, SpritePtr _selectedItemSprite,
                                          SpriteAtlasWrapperPtr _thumbnails, ItemGetter _defaultItem,
                                          ChangeAction _changeAction, std::string _id,
                                          std::function<void(bool)> _changeValueAction, bool _isZoomLayer,
                                          std::function<void()> _zoomOutAction) = 0;
    virtual RunTimeToolButton* InitializeComposite(
        const Template<ToolPanelFeatures>& _toolContainerTemplate, ToggleGroup* _parent, ButtonMulti* _sound,
        SpritePtr _off, SpritePtr _on, SpritePtr _selectedItemSprite, SpriteAtlasWrapperPtr _thumbnails,
        int _compositeCutoff, ItemGetter _defaultItem, ItemGetter _defaultComposite,
        ChangeAction _changeAction, ChangeAction _changeComposite, std::string _id,
        std::function<void(bool)> _changeValueAction, bool _isZoomLayer,
        std::function<void()> _zoomOutAction) = 0;
};
