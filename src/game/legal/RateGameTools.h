#pragma once
// What the rate prompt's controls do to the two counters: the countdown of finished levels in this
// process and the number of prompts the installation still allows (kept in settings.xml).
#include "platform/core/Component.h"

class RateGameTools : public Component {
  public:
    static constexpr int NextReminderLevels = 5;

    // Ask again after five more finished levels in this process.
    void ScheduleNextRateReminder();
    // One prompt fewer (saved at once); nothing when none is left.
    void RemoveOneRateReminder();
    // No more prompts (saved at once); nothing when none is left.
    void RemoveAllRateReminder();
};
