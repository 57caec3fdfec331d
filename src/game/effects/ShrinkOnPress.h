#pragma once
// The feel of a pressed control: it shrinks a little while held and grows back when let go. Each
// control kind (ButtonShrinkOnClick, ToggleShrinkOnClick) has its own settings for the whole game.
#include "platform/core/Component.h"
#include "platform/core/LayoutRect.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/PointerEvents.h"

template <class Kind>
class ShrinkOnPress : public Component, public PointerDownHandler, public PointerUpHandler {
  public:
    static constexpr float shrinkValue = 0.9f;  // uniform scale while pressed
    static constexpr float time = 0.1f;         // seconds, each way

    Tween shrink;  // the running scale tween, if any

    void OnPointerDown(const PointerEvent&) override {
        held = true;
        ScaleTo(shrinkValue);
    }
    void OnPointerUp(const PointerEvent&) override {
        held = false;
        ScaleTo(1);
    }

    // Stops the running tween where it stands (after running its completion, if it has one), so the
    // next one starts from the scale reached so far.
    void CompleteTweener() {
        if (!shrink.IsActive()) return;
        if (auto done = shrink.GetOnComplete()) done();
        shrink.Kill(false);
    }

  protected:
    // A control hidden while held comes back at its normal size.
    void OnHidden() override {
        if (!held && !shrink.IsActive()) return;
        shrink.Kill(false);
        shrink = Tween();
        held = false;
        Rect().localScale = {1, 1, 1};
    }

  private:
    bool held = false;
    void ScaleTo(float _scale) {
        CompleteTweener();
        shrink = Tweens::Scale(Rect(), _scale, time);
    }
};
