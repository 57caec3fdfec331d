#include "app/Controls.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Selectable.h"

namespace Controls {
std::vector<ScriptControl> Find(const std::string& _name) {
    std::vector<ScriptControl> out;
    for (Selectable* s : FindObjectsOfType<Selectable>()) {
        SceneObject* o = s->Owner();
        if (o->name != _name || !o->ActiveInHierarchy() || !s->Enabled()) continue;
        out.push_back({s->IsInteractable(), o->Rect().WorldBounds()});
    }
    return out;
}

bool TextInputWanted() {
    return InputField::WantsTextInput();
}
}  // namespace Controls
