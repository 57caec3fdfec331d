#pragma once
// The one way the game sends the player out of it (store pages, web pages, mail): only links the
// platform opens, and for a player under the age limit only after the grown-up check.
#include <functional>
#include <string>

#include "platform/core/Template.h"

class GrownUpCheck;
class SceneObject;

namespace ExternalLink {
// Opens _url for a player at or over the age limit at once; under it, opens the grown-up check as the
// last child of the root of _from (or of the active scene) and opens the link only on the right answer.
// _opened runs after the link was handed to the system. Links the platform refuses are logged and
// dropped before anything is shown.
void Open(const std::string& _url, SceneObject* _from, std::function<void()> _opened = {});
// The check's panel, set by the content that builds it.
void SetCheckTemplate(Template<GrownUpCheck> _template);
}  // namespace ExternalLink
