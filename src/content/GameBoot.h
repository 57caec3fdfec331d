#pragma once
// Starting the game at a given scene the way a player reaches it: the process-wide objects of the
// first scene (settings, asset cache, audio), the character list, a new character, the level, and the
// scene entered through "Transition".
#include <string>

namespace GameBoot {
void RegisterBootScene();
// GameData::LevelCount from the content catalog.
void LearnLevels();
// The process-wide objects of the first scene, the asset cache and the audio manager, unless they
// already exist from an earlier visit.
void AddProcessObjects();
// Starts reading what AddProcessObjects and the first frame of any scene need (the interface kit)
// while the rest of the start goes on.
void ReadAhead();
void AddCache();
void AddAudio();
// The scene names that are entered this way.
bool IsGameScene(const std::string& _name);
// Loads the boot scene, which then goes on to _scene.
void Enter(const std::string& _scene, int _level);
}  // namespace GameBoot
