#pragma once
// A long press on a tool tab locks its layer against randomize (and unlocks it again); a small lock
// shows on the tab while it is locked. The press that locks does not open the tab's panel.
#include <vector>

#include "platform/assets/Sprite.h"
#include "platform/core/Component.h"
#include "platform/ui/PointerEvents.h"

class LayerAtlas;

class ToolLock : public Component, public PointerDownHandler, public PointerUpHandler {
  public:
    static constexpr float HoldSeconds = 0.5f;

    std::vector<Ref<LayerAtlas>> layers;  // the tab's layer and, for a two-part tab, its composite
    SpritePtr lockSprite;

    bool Locked() const;
    void SetLocked(bool _locked);
    void OnPointerDown(const PointerEvent& _event) override;
    void OnPointerUp(const PointerEvent& _event) override;

  protected:
    void Update() override;

  private:
    void ShowMark(bool _shown);

    bool pressed = false;
    bool fired = false;
    int finger = 0;
    float held = 0;
    Ref<SceneObject> mark;
};
