#pragma once
// "Effects Demo": tap anywhere for a burst with its sound, buttons for each sound effect and for the
// full-screen shower, a settings menu with the two volume sliders, and music.

// Registers the scene with the scene manager (the app calls it at start-up).
void RegisterEffectsDemoScene();
