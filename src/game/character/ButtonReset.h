#pragma once
// The reset button of an editing scene: interactable while any registered layer has a choice.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Button.h"

class LayerAtlas;

class ButtonReset : public Component {
  public:
    std::vector<Ref<LayerAtlas>> layers;
    Ref<Button> button;

    // The registered reset button; one whose object was destroyed counts as none.
    static inline Ref<ButtonReset> Instance;

    void RegisterLayer(LayerAtlas* _layer);
    // Interactable when some layer is not at its default (asked in order, stopping at the first).
    void Check();
    // Every registered layer back to its default, in registration order.
    void ResetToDefault();

  protected:
    void Awake() override;
};
