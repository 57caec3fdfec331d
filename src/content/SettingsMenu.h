#pragma once
// The settings menu (music and sound volumes) as a template, for the cover and the level select.
#include "game/audio/MenuSettings.h"
#include "platform/core/Template.h"

Template<MenuSettings> SettingsMenuTemplate();
