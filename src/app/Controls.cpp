/*
 * Answers by-name control lookups for play scripts and the text input query for the backend,
 * reading the live scene on each call.
 */
#include "app/Controls.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/ControlBase.h"
#include "platform/ui/InputField.h"

namespace Controls {
namespace {
// A plain name, or the end of a path ("Panel/Close") where several controls share a name.
bool Matches(const SceneObject& _o, const std::string& _name) {
    if (_name.find('/') == std::string::npos) return _o.name == _name;
    const std::string path = _o.Path();
    // The slash test keeps matches on whole path parts: "Panel/Close" fits "Menu/Panel/Close" but
    // not "Menu/SidePanel/Close".
    return path == _name || (path.size() > _name.size() &&
                             path.compare(path.size() - _name.size(), _name.size(), _name) == 0 &&
                             path[path.size() - _name.size() - 1] == '/');
}
}  // namespace

std::vector<ScriptControl> Find(const std::string& _name) {
    std::vector<ScriptControl> out;
    for (ControlBase* s : FindAll<ControlBase>()) {
        SceneObject* o = s->Owner();
        if (!Matches(*o, _name) || !o->ShownWithParents() || !s->Enabled()) continue;
        // A control that is shown but not interactable is still listed, with its flag false, so
        // callers can tell it from an absent one.
        out.push_back({s->IsInteractable(), o->Rect().WorldBounds()});
    }
    return out;
}

bool TextInputWanted() {
    return InputField::WantsTextInput();
}
}  // namespace Controls
