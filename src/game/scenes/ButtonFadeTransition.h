#pragma once
// Goes to another scene through a black fade (the scene loader's fade overlay).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

class ButtonFadeTransition : public Component {
  public:
    std::string sceneName;
    Ref<Button> button;

    void Click();

  protected:
    void Awake() override;
};
