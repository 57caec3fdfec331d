/*
 * Holds the panel at its lower end behind the blocker for scrollDelay, then scrolls it to the top.
 * The animate flag stays true until that scroll begins, and until then UpdateArrows leaves the
 * arrows alone.
 */
#include "game/editor/ToolPanelDressup.h"
#include "platform/core/SceneObject.h"

void ToolPanelDressup::Initialize() {
    if (!animate) return;
    SetBlocked(true);
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(0);
    if (scrollUp) scrollUp->Reset();
    if (scrollDown) scrollDown->Reset();
    Ref<ToolPanelDressup> self(this);
    delay.Kill();
    delay = Tweens::DelayedCall(scrollDelay, [self] {
                if (self) self->StartOpeningScroll();
            }).SetTarget(Owner());
}

void ToolPanelDressup::StartOpeningScroll() {
    if (scrollRect) {
        ScrollRect* view = scrollRect.Get();
        scroll = view->TweenVerticalPosition(1.f, OpeningScrollSeconds);
    }
    SetBlocked(false);
    animate = false;
    // Position changes were ignored while animate was set, so the arrows are brought up to date
    // here.
    UpdateArrows(scrollRect ? scrollRect->VerticalNormalizedPosition() : 0);
}

void ToolPanelDressup::UpdateArrows(float) {
    if (animate || !scrollRect) return;
    // Everything fits: there is nowhere to go either way.
    const bool hides = scrollRect->HidesContent(1);
    const float position = scrollRect->VerticalNormalizedPosition();
    // At 0.995 the panel counts as being at the top: up is off, down still works.
    if (scrollUp) scrollUp->SetInteractable(hides && position < 0.99f);
    if (scrollDown) scrollDown->SetInteractable(hides && position > 0.01f);
}
