#pragma once
// The cover, the game's first scene: settings, the asset cache and the audio start here; "Play" goes on
// to the level select.
void RegisterCoverScene();
