#include "game/scenes/BackKeyWhileShown.h"

#include "game/scenes/AndroidBackButton.h"

void BackKeyWhileShown::OnShown() {
    AndroidBackButton* back = AndroidBackButton::Instance.Get();
    if (!back || !closeButton) return;
    previous = back->toPressOnBack;
    back->toPressOnBack = closeButton;
}

void BackKeyWhileShown::OnHidden() {
    AndroidBackButton* back = AndroidBackButton::Instance.Get();
    if (back && back->toPressOnBack.Get() == closeButton.Get()) back->toPressOnBack = previous;
    previous = nullptr;
}
