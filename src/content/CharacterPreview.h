#pragma once
// "Character Preview": a whole character drawn through the layers from the built content, randomized
// with the run's seed; a tap anywhere draws another one.
inline constexpr const char* CharacterPreviewSceneName = "Character Preview";

void RegisterCharacterPreviewScene();
