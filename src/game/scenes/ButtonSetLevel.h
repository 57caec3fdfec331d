#pragma once
// A button that only chooses the level.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/ui/Button.h"

class ButtonSetLevel : public Component {
  public:
    int32_t level = 0;
    Ref<Button> button;

    int32_t Level() const { return level; }

  protected:
    void Awake() override;
};
