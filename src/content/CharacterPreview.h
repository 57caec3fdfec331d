#pragma once
// "Character Preview": a whole character drawn through the layers from the built content, randomized
// with the run's seed; a tap anywhere draws another one.
#include "game/state/SceneNames.h"

inline constexpr const char* CharacterPreviewSceneName = SceneNames::CharacterPreview;

void RegisterCharacterPreviewScene();
#include "game/state/SceneNames.h"
