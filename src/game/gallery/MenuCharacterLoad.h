#pragma once
// A character-load menu that takes its level and close callback and does nothing with them; kept for
// scene data that binds it.
#include <functional>

#include "platform/core/Component.h"

class MenuCharacterLoad : public Component {
  public:
    void Initialize(int _level, std::function<void()> _closeCallback) {
        (void)_level;
        (void)_closeCallback;
    }
};
