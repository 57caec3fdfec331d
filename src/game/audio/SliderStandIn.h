#pragma once
// Temporary: the interface slider is on its way; until it lands this keeps the settings menu building.
#if __has_include("platform/ui/Slider.h")
#include "platform/ui/Slider.h"
#else
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Slider : public Component {
public:
    struct ValueChanged {
        std::vector<std::function<void(float)>> listeners;
        void AddListener(std::function<void(float)> _listener) { listeners.push_back(std::move(_listener)); }
    } onValueChanged;
    float Value() const { return value; }
    void SetValue(float _value) {
        const float v = Mathf::Clamp01(_value);
        if (v == value) return;
        value = v;
        for (auto& l : onValueChanged.listeners) l(value);
    }
    void SetValueWithoutNotify(float _value) { value = Mathf::Clamp01(_value); }

private:
    float value = 0;
};
#endif
