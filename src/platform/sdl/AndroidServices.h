#pragma once
// What the Android port plugs into the services when the backend starts, and elsewhere nothing:
// - content: read through SDL from the files packed into the package's assets (SdlAssetFiles);
// - saves and preferences: the app's private files folder (SDL_AndroidGetInternalStoragePath);
// - links: handed to the system through SDL_OpenURL;
// - cut-outs: the activity reports the window's insets through the native method below, from its
//   own thread; the frame loop takes them over at the start of the next frame.
void InstallAndroidServices();
// Start of each frame (main thread): applies insets the activity reported since the last frame.
void ApplyAndroidInsets();
