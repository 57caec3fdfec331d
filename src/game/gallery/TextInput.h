#pragma once
// Return pressed while this input is on screen runs OnPressEnter (bound in scene data).
#include "platform/core/Component.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UIEvent.h"

class TextInput : public Component {
  public:
    UIEvent<> OnPressEnter;  // no listener: return does nothing here
    Ref<InputField> input;   // the field on this object, found when created

  protected:
    void Awake() override;
    void Update() override;
};
