#pragma once
// Makes the links of a text label tappable: a tap that began on a link opens its target (through the
// grown-up check for a player under the age limit); a tap elsewhere does nothing.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerEvents.h"

class Text;

class TextHyperlink : public Component, public PointerClickHandler {
  public:
    Ref<Text> text;  // the label on the same object, taken when created

    void OnPointerClick(const PointerEvent& _event) override;

  protected:
    void Awake() override;
};
