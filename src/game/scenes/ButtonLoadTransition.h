#pragma once
// A button that goes to another main scene through the loading scene "Transition".
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Button.h"

class ButtonLoadTransition : public Component {
  public:
    std::string sceneName;
    Ref<Button> button;
    std::function<void()> callback;

    ButtonLoadTransition* Initialize(std::string _sceneName, std::function<void()> _callback);
    void Click();

  protected:
    void Awake() override;
    // It listens to its button only while enabled (a building switches it on and off).
    void OnShown() override;
    void OnHidden() override;

  private:
    UIEvent<>::ListenerId listener = 0;
};
