#pragma once
// A helper that tool buttons and panels call for their sounds, and a link to our other games.
#include <string>

#include "game/legal/StoreLinks.h"
#include "platform/core/Component.h"

class ButtonMulti : public Component {
  public:
    // The developer page in the store; a build setting, overridable per button in scene data.
    static constexpr const char* DefaultMoreAppsLink = StoreLinks::DeveloperPageSecond;
    std::string moreAppsLink = DefaultMoreAppsLink;

    // Plays the effect named _id when there is an audio manager.
    void MakeSound(const std::string& _id);
    // Through the grown-up check for a player under the age limit.
    void OpenMoreApps();
};
