#pragma once
// Temporary: the interface slider is on its way; until it lands this keeps the settings menu building.
#if __has_include("platform/ui/Slider.h")
#include "platform/ui/Slider.h"
#else
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

class Slider : public Selectable {
  public:
    Ref<SceneObject> fillRect;
    Ref<SceneObject> handleRect;
    UIEvent<float> onValueChanged;
    float value = 0;

    float Value() const { return value; }
    void SetValue(float _value) {
        const float v = Mathf::Clamp01(_value);
        if (v == value) return;
        value = v;
        onValueChanged.Invoke(value);
    }
    void SetValueWithoutNotify(float _value) { value = Mathf::Clamp01(_value); }
};
#endif
