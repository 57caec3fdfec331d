#pragma once
// A slider: pressing or dragging along it sets the value at the touch (no drag threshold).
// fillRect grows from the start to the value; handleRect sits at the value. Both are laid out
// by their anchors inside their parents.
#include "platform/ui/ControlBase.h"
#include "platform/ui/UIEvent.h"

class SceneObject;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public ControlBase, public DragHandler {
  public:
    Ref<SceneObject> fillRect;
    Ref<SceneObject> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    float value = 0;  // design-time start value (builders); at run time use SetValue

    UIEvent<float> onValueChanged;

    float Value() const { return value; }
    float NormalizedValue() const;
    void SetValue(float _value) { Set(_value, true); }
    void SetValueWithoutNotify(float _value) { Set(_value, false); }
    void SetNormalizedValue(float _value);

    void OnPointerDown(const PointerEvent& _event) override;
    void OnBeginDrag(const PointerEvent& _event) override;
    void OnDrag(const PointerEvent& _event) override;
    void OnEndDrag(const PointerEvent& _event) override { (void)_event; }
    bool UsesDragThreshold() const override { return false; }

  protected:
    void Awake() override;

  private:
    void Set(float _value, bool _notify);
    void UpdateVisuals();
    void SetFromPointer(Vec2 _screen);
    float ClampValue(float _value) const;
};
