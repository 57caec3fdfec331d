/*
 * Checks the finished characters once, in Awake, so a character added later does not enable a
 * button that already exists.
 */
#include "game/photo/ButtonPhotoRoom.h"

#include "game/state/GameData.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

void ButtonPhotoRoom::Awake() {
    if (GameData::CharacterList && !GameData::CharacterList->FullCharacters.empty()) return;
    if (Image* image = GetComponent<Image>()) image->color = Color(0.5f, 0.5f, 0.5f, 1);
    if (Button* button = GetComponent<Button>()) button->SetInteractable(false);
}
