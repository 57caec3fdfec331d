#pragma once
// What a scene entered through the loading screen offers it: a set-up to start, and the readiness flag
// the loading screen polls once a frame. The editor loader and the character carousel implement it;
// the loading scene never needs to know which scene it is serving.
class SceneSetup {
  public:
    virtual ~SceneSetup() = default;
    // Starts the scene's set-up; clears the flag until the set-up has finished.
    virtual void StartSetup() = 0;
    // The process-wide flag of this kind of set-up. It lives as long as the process, so the loading
    // screen may keep reading it even if the scene object carrying the set-up goes away.
    virtual const bool& LoadedFlag() const = 0;
};
