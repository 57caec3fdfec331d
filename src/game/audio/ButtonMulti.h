#pragma once
// A helper that tool buttons and panels call for their sounds, and a link to our other games.
#include <string>

#include "platform/core/Component.h"

class ButtonMulti : public Component {
  public:
    // The developer page in the store; a build setting, overridable per button in scene data.
    static constexpr const char* DefaultMoreAppsLink =
        "https://play.google.com/store/apps/developer?id=Dressup+Studio";
    std::string moreAppsLink = DefaultMoreAppsLink;

    // Plays the effect named _id when there is an audio manager.
    void MakeSound(const std::string& _id);
    void OpenMoreApps();
};
