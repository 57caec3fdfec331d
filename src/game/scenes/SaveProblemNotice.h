#pragma once
// A small panel that tells the player when her characters could not be read or kept. It lives for the
// whole run above every scene, shows the messages saves and loads leave, one at a time, and closes by
// itself or when tapped; the rest of the screen stays usable underneath.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

class SaveProblemNotice : public Component {
  public:
    static Ref<SaveProblemNotice> Instance;

    Ref<SceneObject> panel;  // "Save Problem", hidden while there is nothing to say
    Ref<Text> message;
    float showSeconds = 8;  // unscaled time before it closes by itself

    // She closes the message shown (the OK button, a tap on it) and goes on; the next one follows.
    void Close();
    bool Showing() const;

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Hide();

    float shownFor = 0;
    std::function<void()> onGoOn;  // of the message shown
};
