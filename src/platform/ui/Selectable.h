#pragma once
// Base of the controls a player presses: interactable flag with a visible disabled state, pressed
// state, and selection. The state shows as a tint on targetGraphic (the object's graphic by default).
#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

class Selectable : public Component, public PointerDownHandler, public PointerUpHandler {
  public:
    Ref<Graphic> targetGraphic;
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

    void OnPointerDown(const PointerEventData& _event) override;
    void OnPointerUp(const PointerEventData& _event) override;

    // Selection changes (EventSystem::SetSelected).
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

    // The tint the state shows now.
    Color StateTint() const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void ApplyVisualState();

  private:
    bool interactable = true;
    bool pressed = false;
};
