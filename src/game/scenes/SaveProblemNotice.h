#pragma once
// A small panel that tells the player when her characters could not be read or kept. It lives for the
// whole run above every scene, shows the messages saves and loads leave, one at a time, and closes by
// itself or when tapped; the rest of the screen stays usable underneath.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class Text;

class SaveProblemNotice : public Component {
  public:
    static Ref<SaveProblemNotice> Instance;

    SceneObject* panel = nullptr;  // "Save Problem", hidden while there is nothing to say
    Text* message = nullptr;
    float showSeconds = 8;  // unscaled time before it closes by itself

    // Closes the message shown (the OK button); the next one waiting follows.
    void Close();
    bool Showing() const;

  protected:
    void Awake() override;
    void Update() override;

  private:
    float shownFor = 0;
};
