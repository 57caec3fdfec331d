#pragma once
// The scrolling panel of the dressup tool buttons: a one-time opening scroll once the scene is set
// up, then arrows enabled by the scroll position.
#include "game/editor/ButtonScroll.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"

class ToolPanelDressup : public Component {
  public:
    static constexpr float OpeningScrollSeconds = 0.5f;

    Ref<ScrollRect> scrollRect;
    Ref<Image> blocker;  // may be absent
    Ref<ButtonScroll> scrollUp;
    Ref<ButtonScroll> scrollDown;
    bool animate = true;
    float scrollDelay = 0;  // unscaled seconds before the opening scroll

    bool Blocked() const { return blocker && blocker->Owner()->ActiveSelf(); }
    void SetBlocked(bool _value) {
        if (blocker) blocker->Owner()->SetActive(_value);
    }

    // Called once by the editor loader at the end of the dressup set-up.
    void Initialize();
    // Bound to the scroll view's position changes; the argument is not needed.
    void UpdateArrows(float _value = 0);

  private:
    void StartOpeningScroll();

    Tween delay;
    Tween scroll;
};
