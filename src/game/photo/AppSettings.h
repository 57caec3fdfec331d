#pragma once
// The panel shown when the gallery permission is refused: it offers the app's page in the system
// settings. Its first child is the panel; Show puts the last created one above everything.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/UIEvent.h"

class AppSettings : public Component {
  public:
    static inline Ref<AppSettings> Instance;
    // Raised by Open; nothing in the game listens, it is there for a port's own use.
    static inline UIEvent<> OnOpen;

    static void Show();
    // Bound to the panel's "Open Settings".
    void Open();
    void OpenWithNativeCapture();
    // Bound to the panel's "Close".
    void Close();

  protected:
    void Awake() override;
};
