/*
 * Ties a panel's visibility to the back key's stack; without an AndroidBackButton instance,
 * showing and hiding register nothing.
 */
#include "game/scenes/BackKeyWhileShown.h"

#include "game/scenes/AndroidBackButton.h"

void BackKeyWhileShown::OnShown() {
    if (AndroidBackButton* back = AndroidBackButton::Instance.Get())
        back->RegisterShownPanel(Owner(), closeButton.Get());
}

void BackKeyWhileShown::OnHidden() {
    if (AndroidBackButton* back = AndroidBackButton::Instance.Get()) back->Unregister(Owner());
}
