#pragma once
// The age gate, the privacy policy, the rate prompt and the grown-up check as scene pieces, for the
// cover, the settings menu and the level select to place with one call each.
#include <functional>

#include "platform/core/Math.h"
#include "platform/core/Template.h"

class Button;
class MenuPrivacyPolicy;
class RateGameTools;
class SceneObject;

namespace LegalPanels {
// The grown-up check every link that leaves the game goes through, and the development scene.
void Register();

// The age gate over everything else of the scene under _parent (a root when null); it removes itself
// at once when the age is already known.
void AddAgeGate(SceneObject* _parent);

// The policy panel. _reopen, when given, is what its "Return" button brings back (the settings menu it
// was opened from); otherwise "Return" only closes it.
Template<MenuPrivacyPolicy> PrivacyPolicy(std::function<void(SceneObject* _root)> _reopen = {});
// A "Privacy" control opening the policy over the root of _parent. _beforeOpen runs first (a settings
// menu closes itself there).
Button* AddPrivacyButton(SceneObject* _parent, Vec2 _anchor, Vec2 _position,
                         std::function<void(SceneObject* _root)> _reopen = {},
                         std::function<void()> _beforeOpen = {});
// A "More Games" control opening the maker's page in the store.
Button* AddMoreGamesButton(SceneObject* _parent, Vec2 _anchor, Vec2 _position);

// The rate prompt shown by the level select.
Template<RateGameTools> RatePrompt();
}  // namespace LegalPanels
