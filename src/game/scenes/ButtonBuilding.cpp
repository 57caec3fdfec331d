/*
 * Decides what a press on a building does from the level and the number of base characters.
 * Evaluate sets the count that Click reads, so it has to run again when the character list changes
 * while the building exists.
 */
#include "game/scenes/ButtonBuilding.h"

#include <memory>

#include "game/state/GameData.h"
#include "game/state/Levels.h"
#include "game/state/SceneData.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

void ButtonBuilding::Awake() {
    if (!buttonTransition) buttonTransition = GetComponent<ButtonLoadTransition>();
    Evaluate();
}

void ButtonBuilding::Evaluate() {
    characterCount =
        GameData::CharacterList ? static_cast<int32_t>(GameData::CharacterList->BaseCharacters.size()) : 0;
    // A building with a level that does not exist never starts anything.
    if (ButtonLoadTransition* t = buttonTransition.Get())
        t->SetEnabled(characterCount == 0 && Levels::IsPlayable(level));
}

void ButtonBuilding::Click() {
    if (!Levels::IsPlayable(level)) {
        Log::Error("<<< Level Select >>> " + Levels::Refusal(level) + "; the building " + Owner()->name +
                   " stays shut");
        return;
    }
    // Set before the branch, so the level is already chosen when the character panel opens.
    GameData::Level = level;
    if (characterCount > 0) {
        CharacterPanelVisible(true);
        return;
    }
    GameData::CurrentCharacter = std::make_shared<SaveCharacter>();
    // Clears what an earlier edit may have left, such as the flag ButtonChange raises, before the
    // new journey starts.
    GameData::characterIndexToOverwrite = -1;
    GameData::characterChange = false;
    GameData::StartJourney();
    SceneData::LastLevel = level;
}

void ButtonBuilding::CharacterPanelVisible(bool _value) {
    if (SceneObject* p = panel.Get()) p->SetActive(_value);
}
