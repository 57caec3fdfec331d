#pragma once
// Turns the back key into navigation. Per press it does one thing: closes the panel that registered
// last, else presses the scene's back button, else quits (unless the scene has an exit confirmation).
// One per scene; the first one alive is Instance, later ones stay inert until it goes.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

class AndroidBackButton : public Component {
  public:
    static inline Ref<AndroidBackButton> Instance;

    Ref<Button> toPressOnBack;
    Ref<SceneObject> toCloseOnBack;
    Ref<SceneObject> exitConfirmation;

    // The panel the next back closes. The last registration wins: there is no stack.
    void RegisterBackClosePanel(SceneObject* _panel);

    // What one back press does now (also the frame's handler once it saw the key).
    void OnBack();

  protected:
    void Awake() override;
    void Update() override;
};
