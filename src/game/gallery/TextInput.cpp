/*
 * Polls for Return each frame and invokes OnPressEnter on the press, provided at least one
 * listener is bound.
 */
#include "game/gallery/TextInput.h"

#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"

void TextInput::Awake() {
    input = GetComponent<InputField>();
}

void TextInput::Update() {
    if (!Input::GetKeyDown(KeyCode::Return)) return;
    if (OnPressEnter.PersistentListenerCount() + OnPressEnter.ListenerCount() == 0) return;
    OnPressEnter.Invoke();
}
