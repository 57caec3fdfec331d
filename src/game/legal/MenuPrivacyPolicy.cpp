/*
 * Registers the panel with the back key when created and loads the policy text anew on each
 * showing.
 */
#include "game/legal/MenuPrivacyPolicy.h"

#include "game/legal/AgeData.h"
#include "game/scenes/AndroidBackButton.h"
#include "game/scenes/ButtonPanel.h"
#include "game/scenes/MenuSettings.h"
#include "platform/assets/ResourceStore.h"
#include "platform/assets/TextAsset.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {
// The settings menu steps aside while the policy is open.
const bool BlocksSettings = (MenuSettings::AddBlockingMenu<MenuPrivacyPolicy>(), true);
}  // namespace

const char* MenuPrivacyPolicy::TextPath(bool _underage) {
    return _underage ? "Privacy Policy/Underage" : "Privacy Policy/Overage";
}

void MenuPrivacyPolicy::Awake() {
    (void)BlocksSettings;
    // Without a back button object there is nothing to register with, and the panel works by its
    // own buttons.
    AndroidBackButton* back = AndroidBackButton::Instance.Get();
    if (!back) return;
    if (returnButton)
        back->RegisterShownPanel(Owner(), returnButton.Get());
    else
        back->RegisterBackClosePanel(Owner());
}

void MenuPrivacyPolicy::OnShown() {
    // Read at each showing, because the age may be answered after this panel was created.
    const char* path = TextPath(AgeData::IsUnderage);
    TextAssetPtr asset = ResourceStore::Load<TextAsset>(path);
    // A missing asset leaves the text as it was.
    if (!asset) {
        Log::Warning(std::string("<<< Privacy >>> No policy text at ") + path);
        return;
    }
    if (privacyText) privacyText->text = asset->text;
}

void MenuPrivacyPolicy::RemoveReturn() {
    // Destroys just the opener component, so the button itself stays. A second call finds the Ref
    // empty and does nothing.
    if (ButtonPanel* opener = closeButton.Get()) SceneObject::Destroy(opener);
    closeButton.Reset();
}
