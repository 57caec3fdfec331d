#pragma once
// Every scene name the game loads or compares, in one place. Adding a scene is one entry here plus its
// builder in content/.
#include <string_view>

namespace SceneNames {
// The game's own scenes.
inline constexpr const char* Cover = "Cover";
inline constexpr const char* LevelSelect = "Level Select";
inline constexpr const char* PhotoRoom = "Photo Room";
inline constexpr const char* Transition = "Transition";
inline constexpr const char* Features = "Features";
inline constexpr const char* Makeup = "Makeup";
inline constexpr const char* Dressup = "Dressup";
// Sets up what the cover would before a development run enters a scene directly (--scene).
inline constexpr const char* Boot = "Boot";

// Development aids and demos, one per engine facility.
inline constexpr const char* UiDemo = "UI Demo";
inline constexpr const char* EffectsDemo = "Effects Demo";
inline constexpr const char* CharacterPreview = "Character Preview";
inline constexpr const char* MotionDemo = "Motion Demo";
inline constexpr const char* CarouselDemo = "Carousel Demo";
inline constexpr const char* LegalDemo = "Legal Demo";

// The three scenes whose set-up is the editor loader.
inline bool IsEditingScene(std::string_view _name) {
    return _name == Features || _name == Makeup || _name == Dressup;
}
// The scenes whose set-up is the character carousel (the demo shows the base characters).
inline bool IsCarouselScene(std::string_view _name) {
    return _name == LevelSelect || _name == PhotoRoom || _name == CarouselDemo;
}
// Scenes that need the game's state (settings, character list, cache) before they are entered, so a
// development run that starts in one goes through the boot scene and the loading scene.
inline bool EnteredThroughTransition(std::string_view _name) {
    return IsEditingScene(_name) || IsCarouselScene(_name);
}
}  // namespace SceneNames
