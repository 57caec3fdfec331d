#pragma once
// The item panel a run-time tool button creates: one item per thumbnail, optionally split into a main
// section and a composite section with toggle groups of their own, so one item of each can be on.
#include <functional>
#include <memory>
#include <string>

#include "game/editor/ToolItemFeatures.h"
#include "game/libraries/SpriteAtlasWrapper.h"
#include "platform/core/Template.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/ToggleGroup.h"

class ToolPanelFeatures : public Component {
  public:
    using ChangeAction = std::function<void(int, bool)>;

    static constexpr const char* CompositeContainerName = "Content Composite";
    static constexpr float OpeningScrollSeconds = 0.5f;
    static constexpr float SlideSeconds = 0.2f;
    static constexpr float SlideOffset = -20.f;

    Template<ToolItemFeatures> toolItemTemplate;
    Ref<ToggleGroup> itemParent;  // the scroll content
    Ref<ScrollRect> scrollRect;
    Ref<Image> blocker;
    Ref<Button> scrollUp;
    Ref<Button> scrollDown;
    bool animate = false;
    bool arrows = false;
    int count = 0;

    bool Blocked() const;
    void SetBlocked(bool _value);

    ToolPanelFeatures* Initialize(SceneObject* _parent, const SpriteAtlasWrapperPtr& _sprites,
                                  const SpritePtr& _selectedSprite, int _activeIndex,
                                  ChangeAction _changeAction, bool _animate, bool _slide, bool _arrows,
                                  const std::string& _id);
    ToolPanelFeatures* InitializeComposite(SceneObject* _parent, const SpriteAtlasWrapperPtr& _sprites,
                                           const SpritePtr& _selectedSprite, int _compositeCutoff,
                                           int _activeIndex, int _compositeIndex, ChangeAction _changeAction,
                                           ChangeAction _changeComposite, bool _animate, bool _slide,
                                           bool _arrows, const std::string& _id);
    // _compositeIndex is the absolute item number of the composite item; -1 selects nothing there.
    void SetIndex(int _index, int _compositeIndex);
    void AnimateOn();
    void AnimateOff();

  protected:
    void Start() override;
    void FixedStep() override;

  private:
    void Attach(SceneObject* _parent);
    void AddItem(ToggleGroup* _group, const SpriteAtlasWrapperPtr& _sprites, const SpritePtr& _selectedSprite,
                 int _number, const ChangeAction& _action);
    void Finish(int _spriteCount, bool _animate, bool _slide, bool _arrows);
    void SetArrowsActive(bool _value);
    float ScrollPosition() const;
    void SetScrollPosition(float _value);

    Tween openingScroll;
    Tween slideTween;
};
