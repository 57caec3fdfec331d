/*
 * Copies its number into the shared GameData::Level; the number is read at click time, so one
 * assigned after Awake still counts.
 */
#include "game/scenes/ButtonSetLevel.h"

#include "game/state/GameData.h"
#include "platform/core/SceneObject.h"

void ButtonSetLevel::Awake() {
    if (!button) button = GetComponent<Button>();
    Ref<ButtonSetLevel> self(this);
    if (Button* b = button.Get())
        b->onClick.AddListener([self] {
            if (self) GameData::Level = self->level;
        });
}
