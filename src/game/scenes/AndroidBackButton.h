#pragma once
// Turns the back key into navigation. Per press it does one thing: closes an open dropdown list, else
// the topmost panel still shown, else presses the scene's back button, else quits (unless the scene has an
// exit confirmation). Panels stack up as they open; closing one brings back the one beneath. One per scene;
// the first one alive is Instance, later ones stay inert until it goes.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

class AndroidBackButton : public Component {
  public:
    static inline Ref<AndroidBackButton> Instance;

    Ref<Button> toPressOnBack;
    // The panel the next back closes (the top of the stack), or none.
    Ref<SceneObject> toCloseOnBack;
    Ref<SceneObject> exitConfirmation;

    // A panel the next back destroys; it goes on top of the ones already open.
    void RegisterBackClosePanel(SceneObject* _panel);
    // A panel that is shown and hidden rather than destroyed: while it is shown and on top, back
    // presses _closeButton. Without a button, back does nothing while it is on top (a question the
    // player must answer).
    void RegisterShownPanel(SceneObject* _panel, Button* _closeButton);
    void Unregister(const SceneObject* _panel);

    // What one back press does now (also the frame's handler once it saw the key).
    void OnBack();

  protected:
    void Awake() override;
    void Update() override;

  private:
    struct Entry {
        Ref<SceneObject> panel;
        Ref<Button> closeButton;
        bool destroy = true;
    };
    std::vector<Entry> stack;
    // Drops what is gone; the top entry still shown, or null.
    Entry* Top();
};
