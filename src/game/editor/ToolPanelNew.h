#pragma once
// The pre-placed item panel of a pre-placed tool button. It refills a fixed set of items from the
// layer's thumbnails on every opening, hides the ones it does not need and marks the layer's items.
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "game/editor/ToolItemFeatures.h"
#include "game/libraries/SpriteAtlasWrapper.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"

class ToolPanelNew : public Component {
  public:
    using ChangeAction = std::function<void(int, bool)>;

    static constexpr float OpeningScrollSeconds = 0.4f;
    static constexpr float SlideSeconds = 0.2f;
    static constexpr float SlideOffset = -20.f;

    std::vector<Ref<ToolItemFeatures>> items;
    Ref<SceneObject> compositeContainer;
    std::vector<Ref<ToolItemFeatures>> compositeItems;
    Ref<ScrollRect> scrollRect;
    Ref<Image> blocker;
    int count = 0;
    int itemLimit = 5;
    bool initialScroll = false;
    Tween initialScrollTween;

    bool Blocked() const;
    void SetBlocked(bool _value);

    void Initialize(const SpriteAtlasWrapperPtr& _sprites, const SpritePtr& _selectedSprite, int _activeIndex,
                    ChangeAction _changeAction, bool _animate, bool _slide, const std::string& _id,
                    int _compositeCutoff = std::numeric_limits<int>::max(), int _compositeActiveIndex = -1,
                    ChangeAction _compositeChangeAction = {});
    // _compositeIndex counts from the first composite item; -1 selects nothing in that section.
    void SetIndex(int _index, int _compositeIndex);
    void AnimateOn();
    void UpdateArrows(float _value);

  protected:
    void OnShown() override;
    void OnHidden() override;

  private:
    Tween slideTween;
};
