#pragma once
// Drives the loading scene "Transition": loads the wanted scene under the loading screen, starts its
// set-up through its Test2 hook, waits until the set-up reports ready, then removes itself.
#include "platform/core/Component.h"
#include "platform/routine/Routine.h"

class Test : public Component {
  public:
    float extraWaitTime = 0.25f;
    // After this long without the set-up reporting ready the log says so, once; the wait goes on.
    static constexpr double SlowSetupSeconds = 10;

    Routine Load(std::string _sceneName);

  protected:
    void Awake() override;
};
