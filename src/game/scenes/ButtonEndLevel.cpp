/*
 * Steps down the shared cooldown that the level select compares with exactly 0 before it shows the
 * rate prompt.
 */
#include "game/scenes/ButtonEndLevel.h"

#include "game/state/GameData.h"

void ButtonEndLevel::UpdateRateNag() {
    if (GameData::RateReminderCooldown > 0) --GameData::RateReminderCooldown;
}
