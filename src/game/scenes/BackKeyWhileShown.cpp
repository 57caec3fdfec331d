#include "game/scenes/BackKeyWhileShown.h"

#include "game/scenes/AndroidBackButton.h"

void BackKeyWhileShown::OnEnable() {
    AndroidBackButton* back = AndroidBackButton::Instance.Get();
    if (!back || !closeButton) return;
    previous = back->toPressOnBack;
    back->toPressOnBack = closeButton;
}

void BackKeyWhileShown::OnDisable() {
    AndroidBackButton* back = AndroidBackButton::Instance.Get();
    if (back && back->toPressOnBack.Get() == closeButton.Get()) back->toPressOnBack = previous;
    previous = nullptr;
}
