#pragma once
// The dress-up scene's "Photo Shoot" control: takes the editing tools away, brings the background to
// full size, slides her and her shadow aside, then shows the photo-shoot controls. Works once.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/LayoutRect.h"
#include "platform/ui/Button.h"

class SceneDressupPhotoshoot : public Component {
  public:
    // Design-time.
    std::vector<Ref<SceneObject>> objectsToDestroy;
    std::vector<Ref<SceneObject>> objectsToDestroyDelayed;
    Ref<SceneObject> container;
    Ref<SceneObject> shadow;
    Ref<SceneObject> background;
    std::vector<Ref<SceneObject>> objectsToShow;
    float slideTo = 200;  // anchored x of the character and her shadow
    float slideTime = 0.5f;

    Ref<Button> button;

    void GoToPhotoshoot();
    void FinishTransition();

  protected:
    void Awake() override;
};
