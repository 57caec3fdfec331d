#pragma once
// The cover, the game's first scene: settings, the asset cache and the audio start here; "Play" goes on
// to the level select.
void RegisterCoverScene();
// Starts reading what the cover's first frame shows, for a game that opens there.
void ReadAheadCoverScene();
