#pragma once
// The hook in every scene entered through "Transition": hides the scene's interface while its set-up
// runs and returns the callback that shows it again.
#include <functional>

#include "platform/core/Component.h"

class Test2 : public Component {
public:
    Ref<Component> canvas;  // the scene's interface root (a Canvas); switched off during set-up

    std::function<void()> StartLoading();
};
