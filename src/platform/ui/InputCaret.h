#pragma once
// Draws the blinking caret of an input field after the end of its text. The field adds it next to
// its text component when it wakes.
#include "platform/core/Object.h"
#include "platform/ui/Drawable.h"

class InputField;

class InputCaret : public Drawable {
  public:
    Ref<InputField> field;
    float width = 4;  // reference units

    InputCaret() { takesTouches = false; }
    void Populate(DrawList& _list) override;
};
