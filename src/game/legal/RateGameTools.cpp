/*
 * Lowers or clears the saved count of rate reminders and restarts the in-process countdown. Both
 * removals go through one helper, which writes the settings only while reminders are left.
 */
#include "game/legal/RateGameTools.h"

#include <exception>

#include "game/state/GameData.h"
#include "platform/core/Log.h"

namespace {
void SetReminders(int32_t _value) {
    SaveSettings* settings = GameData::Settings.get();
    if (!settings) {
        Log::Warning("<<< Rate >>> No settings loaded; the rate reminders stay as they are");
        return;
    }
    if (settings->RateReminders <= 0) return;  // nothing left to lower: nothing is written
    // The new count holds in memory even when the save below fails.
    settings->RateReminders = _value;
    try {
        settings->Save();
    } catch (const std::exception& _e) {
        Log::Error(std::string("<<< Rate >>> The rate reminders could not be saved: ") + _e.what());
    }
}
}  // namespace

void RateGameTools::ScheduleNextRateReminder() {
    GameData::RateReminderCooldown = NextReminderLevels;
}

void RateGameTools::RemoveOneRateReminder() {
    const SaveSettings* s = GameData::Settings.get();
    // Without settings the 0 has no effect: SetReminders finds none either and only warns.
    SetReminders(s ? s->RateReminders - 1 : 0);
}

void RateGameTools::RemoveAllRateReminder() {
    SetReminders(0);
}
