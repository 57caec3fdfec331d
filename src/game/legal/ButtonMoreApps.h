#pragma once
// Opens the maker's developer page in the store, where our other games are listed (through the
// grown-up check for a player under the age limit).
#include <string>

#include "game/legal/StoreLinks.h"
#include "platform/core/Component.h"

class ButtonMoreApps : public Component {
  public:
    std::string link = StoreLinks::DeveloperPage;

    void OpenMoreApps();
};
