#pragma once
// The age gate: asks once for the date of birth with three dropdowns, stores the age in whole years
// under "Age" and tells the rest of the game whether the player is under the age limit. Later starts
// read the stored answer and the gate removes itself without showing anything.
#include <cstdint>
#include <string>

#include "platform/assets/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/services/Clock.h"
#include "platform/ui/UIEvent.h"

class Dropdown;
class SceneObject;
class Text;

class AgeData : public Component {
  public:
    static constexpr const char* AgeKey = "Age";

    // Design-time fields. Each dropdown's option 0 is a placeholder meaning "not chosen".
    Ref<SceneObject> agePanel;
    Ref<Dropdown> yearDropdown;
    Ref<Dropdown> monthDropdown;  // option index = month number
    Ref<Dropdown> dayDropdown;    // option index = day number
    Ref<SceneObject> incorrectPanel;
    Ref<Text> incorrectText;
    int32_t ageCutoff = DefaultCutoff;
    AudioClipPtr buttonSFX;

    // Process-wide answer.
    static inline bool IsActive = false;  // while the gate is shown
    static inline int32_t Age = 0;
    static inline bool IsUnderage = false;
    // True once this process knows the answer (restored or given); links need it to let a player out.
    static inline bool IsKnown = false;
    static constexpr int32_t DefaultCutoff = 13;

    // The chosen date; today's year, month or day stands in while a dropdown shows its placeholder.
    int Year() const;
    int Month() const;
    int Day() const;

    // True when the gate has to be shown.
    bool Load();
    void GenerateDayDropDown(int _value);
    void OnPressOk();
    std::string GenerateIncorrectMessage() const;
    void OnPressCancel();
    void RemovePanel();
    void PlayButtonSFX();

    // Whole years from a birth date (at midnight) to _now; 29 February counts as 28 February in a
    // common year. A birth date after _now gives -1.
    static int32_t AgeOn(const DateTime& _birth, const DateTime& _now);
    static std::string IncorrectMessage(bool _yearMissing, bool _monthMissing, bool _dayMissing);
    // Whether a link that leaves the game needs a grown-up first: under the limit, or not known yet in
    // this process (then the stored answer decides, and no answer at all counts as a child).
    static bool NeedsGrownUp();

  protected:
    void Start() override;
    void OnRemoved() override;

  private:
    UIEvent<int>::ListenerId yearListener = 0, monthListener = 0;
};
