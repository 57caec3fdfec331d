#pragma once
// Marks that the next features save overwrites the character being edited (bound to a click).
#include "platform/core/Component.h"

class ButtonChange : public Component {
  public:
    void Click();
};
