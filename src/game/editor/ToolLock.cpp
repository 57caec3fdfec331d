/*
 * Times a press in real seconds and, once it has lasted HoldSeconds, flips the locked flag on the
 * layers it was given. Pointer down arms the timer, Update counts and fires once per press, and
 * pointer up disarms it. The flags live on the layers themselves, so Locked reads them back
 * instead of keeping its own copy.
 */
#include "game/editor/ToolLock.h"

#include "game/audio/AudioManager.h"
#include "game/character/LayerAtlas.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerInput.h"

bool ToolLock::Locked() const {
    for (const auto& ref : layers)
        if (const LayerAtlas* layer = ref.Get(); layer && layer->locked) return true;
    return false;
}

void ToolLock::SetLocked(bool _locked) {
    for (const auto& ref : layers)
        if (LayerAtlas* layer = ref.Get()) layer->locked = _locked;
    ShowMark(_locked);
}

void ToolLock::OnPointerDown(const PointerEvent& _event) {
    pressed = true;
    fired = false;
    finger = _event.fingerId;
    held = 0;
}

void ToolLock::OnPointerUp(const PointerEvent&) {
    pressed = false;
}

void ToolLock::Update() {
    if (!pressed || fired) return;
    held += Time::RealDeltaTime();
    if (held < HoldSeconds) return;
    fired = true;
    PointerInput::CancelClick(finger);
    // One locked layer is enough for Locked, so a half-locked pair is unlocked as a whole.
    SetLocked(!Locked());
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlaySFX("button");
}

void ToolLock::ShowMark(bool _shown) {
    // The mark is made when it is first needed; after that it is just shown or hidden.
    if (!mark && _shown) {
        SceneObject* o = SceneObject::Create("Lock", Owner());
        LayoutRect& r = o->Rect();
        r.anchorMin = r.anchorMax = {1, 1};
        r.pivot = {0.5f, 0.5f};
        r.anchorOffset = {-14, -14};
        r.extraSize = {64, 64};
        auto* image = o->AddComponent<Image>();
        image->sprite = lockSprite;
        image->preserveAspect = true;
        image->takesTouches = false;
        mark.Reset(o);
    }
    if (SceneObject* o = mark.Get()) o->SetActive(_shown);
}
