#pragma once
// What the save control shows: pressable only while she differs from what was kept last (or was never
// kept), and a mark that pops up over it with a burst of sparkles when a save went through.
#include <string>
#include <tuple>
#include <vector>

#include "game/editor/LayerAtlasSaver.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"

class SaveFeedback : public Component {
  public:
    Ref<LayerAtlasSaver> saver;
    Ref<Button> button;
    Ref<SceneObject> mark;  // hidden until a save went through
    float markSeconds = 1.6f;

    // Bound after the saver's own save on the control.
    void Saved();

  protected:
    void Awake() override;
    void AfterUpdate() override;

  private:
    using Look = std::vector<std::tuple<std::string, int, int>>;
    Look Now() const;
    Look kept;
    bool settled = false;  // the loader has put her on the layers
    Tween pop, hide;
};
