#pragma once
// The black overlay of a fade: from clear to black when leaving a scene, from black to clear on arrival.
#include "game/scenes/SceneTransition.h"
#include "platform/ui/Image.h"

class SceneTransitionFader : public SceneTransition {
  public:
    enum class FadeType : int32_t { Out = 0, In = 1 };
    static constexpr const char* FadeTypeKey = "fadeType";

    Ref<Image> image;  // the full-screen image on the overlay's own object

    SceneTransition* Initialize(float _duration, Callback _callback, const Options& _options) override;
    void LetTouchesThrough() override {
        if (Image* img = image.Get()) img->takesTouches = false;
    }

  protected:
    void Awake() override;
};
