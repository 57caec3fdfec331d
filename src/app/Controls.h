#pragma once
// The interface as a play script and the backend see it.
#include <string>
#include <vector>

#include "app/ScriptPlayer.h"

namespace Controls {
// Active buttons, toggles, dropdowns, sliders and input fields whose object is named _name, in scene
// and hierarchy order. A name with '/' is the end of a path ("App Settings/Close"), for controls that
// share a name.
std::vector<ScriptControl> Find(const std::string& _name);
// True while the selected control takes typed text (the on-screen keyboard is up).
bool TextInputWanted();
}  // namespace Controls
