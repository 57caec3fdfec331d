#pragma once
// The store pages the game links to. They are settings of the build, read from the links file
// (assets/links.json, or the file named by DRESSUP_LINKS_FILE at configure time).
#include "game/legal/StoreLinksConfig.h"

namespace StoreLinks {
// The game's own page in the app store (the rate button).
inline constexpr const char* GameStorePage = DRESSUP_GAME_STORE_PAGE;
// The maker's developer page (the "more games" button).
inline constexpr const char* DeveloperPage = DRESSUP_DEVELOPER_PAGE;
// The developer page as a separate link value (the tool-button helper's link).
inline constexpr const char* DeveloperPageSecond = DRESSUP_DEVELOPER_PAGE_SECOND;
}  // namespace StoreLinks
