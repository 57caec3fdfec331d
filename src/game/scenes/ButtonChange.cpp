/*
 * Raises a shared flag that ButtonBuilding::Click lowers for a new character.
 */
#include "game/scenes/ButtonChange.h"

#include "game/state/GameData.h"

void ButtonChange::Click() {
    GameData::characterChange = true;
}
