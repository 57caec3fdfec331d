/*
 * Answers taps on a disabled button with a hint that a timer hides again.
 */
#include "game/scenes/ButtonDisabledHint.h"

#include "game/audio/AudioManager.h"
#include "platform/tween/Tween.h"

void ButtonDisabledHint::Awake() {
    if (!button) button = GetComponent<Button>();
    if (SceneObject* h = hint.Get()) h->SetActive(false);
}

void ButtonDisabledHint::OnPointerClick(const PointerEvent&) {
    Button* b = button.Get();
    SceneObject* h = hint.Get();
    if (!b || !h || b->IsInteractable()) return;
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlaySFX("button");
    h->SetActive(true);
    // Drops the earlier timer: with 2.5 seconds, a second tap at 2 keeps the hint until 4.5.
    hide.Kill();
    hide = Tweens::DelayedCall(showSeconds, [o = Ref<SceneObject>(h)] {
        if (o) o->SetActive(false);
    });
}
