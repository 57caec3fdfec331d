#pragma once
// The hook in every scene entered through "Transition": hides the scene's interface while its set-up
// runs and returns the callback that shows it again. The set-up is the SceneSetup found on the hook's
// own scene object (the editor loader or the carousel).
#include <functional>

#include "platform/core/Component.h"

class Test2 : public Component {
  public:
    Ref<Component> canvas;  // the scene's interface root (a Canvas); switched off during set-up

    std::function<void()> StartLoading();
    // Hands what the hidden interface will show to the backend, so its pictures are uploaded a slice
    // a frame behind the loading screen instead of all in the first frame that shows it.
    void UploadAhead() const;
    // The readiness flag of the set-up StartLoading started; a scene without a set-up is ready at once.
    const bool& LoadedFlag() const { return *loadedFlag; }

  private:
    static inline const bool AlwaysReady = true;
    const bool* loadedFlag = &AlwaysReady;
};
