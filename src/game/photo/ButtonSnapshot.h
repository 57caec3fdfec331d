#pragma once
// The snapshot control: hides what must not be in the picture, lets one frame be drawn without it,
// copies that frame, shows everything again and opens the photo preview.
#include <functional>
#include <memory>
#include <vector>

#include "game/state/SaveCharacter.h"
#include "platform/assets/Picture.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Image.h"

class MenuPhoto;

class ButtonSnapshot : public Component {
  public:
    // Design-time.
    Template<MenuPhoto> photoTemplate;
    std::vector<Ref<SceneObject>> objectsToHide;
    std::vector<Ref<Image>> imagesToHide;
    // The character the photo will carry; without one, the character being shown (or none).
    std::function<std::shared_ptr<const SaveCharacter>()> characterToCarry;

    PicturePtr texture;
    RoutineHandle captureRoutine;

    // Bound to the button's click; ignored while a capture runs.
    void Snapshot();
    void SetObjectVisibility(bool _visible);

  private:
    Routine TakeScreenshot();
};
