#pragma once
// The age gate, the privacy policy, the rate prompt and the grown-up check as scene pieces, for the
// cover, the settings menu and the level select to place with one call each.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Template.h"

class Button;
class SceneObject;

namespace LegalPanels {
// The grown-up check every link that leaves the game goes through, and the development scene.
void Register();

// The age gate over everything else of the scene under _parent (a root when null); it removes itself
// at once when the age is already known.
void AddAgeGate(SceneObject* _parent);

// The policy panel. _returnTo, when given, is what its "Return" button brings back (the settings menu
// it was opened from); otherwise "Return" only closes it.
Template<Component> PrivacyPolicy(Template<Component> _returnTo = {});
// A "Privacy" control opening _policy over the root of _parent (without its way back if _removeReturn).
Button* AddPrivacyButton(SceneObject* _parent, Vec2 _anchor, Vec2 _position, Template<Component> _policy,
                         bool _removeReturn);
// The cover's parts: the age gate and a "Privacy" control in the lower left corner, clear of cut-outs.
void AddCoverLegal(SceneObject* _coverRoot);
// The settings menu's parts: "Privacy" (the menu makes way for the policy and comes back on "Return")
// and "More Games", side by side at height _y above the bottom of _card.
void AddSettingsParts(SceneObject* _card, SceneObject* _menuRoot, Template<Component> _settingsMenu,
                      float _y);
// A "More Games" control opening the maker's page in the store.
Button* AddMoreGamesButton(SceneObject* _parent, Vec2 _anchor, Vec2 _position);

// The rate prompt shown by the level select.
Template<Component> RatePromptTemplate();
}  // namespace LegalPanels
