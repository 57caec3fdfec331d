#pragma once
// Base of the controls a player presses: interactable flag with a visible disabled state, pressed
// state, and selection. The state shows as a tint on targetGraphic (the object's graphic by default).
#include "platform/core/Object.h"
#include "platform/ui/Drawable.h"
#include "platform/ui/PointerEvents.h"

class ControlBase : public Component, public PointerDownHandler, public PointerUpHandler {
  public:
    Ref<Drawable> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    bool Interactable() const { return interactable; }
    void SetInteractable(bool _value);
    // Own flag, active and enabled, and no canvas group above forbids it.
    bool IsInteractable() const;
    bool IsPressed() const { return pressed; }
    bool IsSelected() const;
    void Select();

    void OnPointerDown(const PointerEvent& _event) override;
    void OnPointerUp(const PointerEvent& _event) override;

    // Selection changes (PointerInput::SetSelected).
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

    // The tint the state shows now.
    Color StateTint() const;

  protected:
    void Awake() override;
    void OnShown() override;
    void OnHidden() override;
    void AfterUpdate() override;
    void ApplyVisualState();

  private:
    bool interactable = true;
    bool pressed = false;
};
