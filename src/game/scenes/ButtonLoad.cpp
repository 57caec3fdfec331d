#include "game/scenes/ButtonLoad.h"

#include "game/state/GameData.h"

void ButtonLoad::Awake() {
    if (!button) button = GetComponent<Button>();
    if (Button* b = button.Get())
        b->onClick.AddListener([self = Ref<ButtonLoad>(this)] {
            if (self) self->Click();
        });
}

void ButtonLoad::Click() {
    // A damaged file is set aside with a log line; the player goes on with an empty list.
    GameData::CharacterList = SaveCharacters::LoadOrRecover();
}
