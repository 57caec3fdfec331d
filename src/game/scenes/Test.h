#pragma once
// Drives the loading scene "Transition": loads the wanted scene under the loading screen, starts its
// set-up through its Test2 hook, waits until the set-up reports ready, then removes itself.
#include "platform/core/Component.h"
#include "platform/routine/Routine.h"

class Test : public Component {
public:
    float extraWaitTime = 0.25f;

    Routine Load(std::string _sceneName);

protected:
    void Awake() override;
};
