#pragma once
// Opens a panel: clones its template as the last child of the button's root, drawn above the rest.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Template.h"
#include "platform/ui/Button.h"

class ButtonPanel : public Component {
  public:
    Template<Component> panelTemplate;
    bool removeReturn = false;  // open a privacy-policy panel without its return control
    Ref<Button> button;

    ButtonPanel* Initialize(Template<Component> _panelTemplate);
    // Opens the panel; returns its root object.
    SceneObject* Click();

  protected:
    void Awake() override;
    // Listens to its button only while enabled.
    void OnShown() override;
    void OnHidden() override;

  private:
    UIEvent<>::ListenerId listener = 0;
};
