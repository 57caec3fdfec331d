/*
 * Filters each link, then either opens it directly or hands it to a clone of the check template,
 * which takes over both the link and the callback.
 */
#include "game/legal/ExternalLink.h"

#include "game/legal/AgeData.h"
#include "game/legal/GrownUpCheck.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Application.h"

namespace {
// A function-local static is built on first use, so SetCheckTemplate works even during static
// initialisation.
Template<GrownUpCheck>& CheckTemplateSlot() {
    static Template<GrownUpCheck> slot;
    return slot;
}
}  // namespace

namespace ExternalLink {
void Open(const std::string& _url, SceneObject* _from, std::function<void()> _opened) {
    if (!Application::IsOpenableUrl(_url)) {
        Log::Warning("<<< Links >>> Ignored the link \"" + _url + "\": not a link the system may open");
        return;
    }
    // Asked on each call, so an answer given to the age gate counts from the next link on.
    if (!AgeData::NeedsGrownUp()) {
        Application::OpenURL(_url);
        if (_opened) _opened();
        return;
    }
    const Template<GrownUpCheck>& check = CheckTemplateSlot();
    if (!check) {
        // Without the check a child would go straight out: refuse instead.
        Log::Error("<<< Links >>> No grown-up check to show; " + _url + " stays closed");
        return;
    }
    GrownUpCheck* shown = check.Clone(_from ? _from->Root() : nullptr);
    if (!shown) return;
    shown->Owner()->MoveToFront();
    shown->Ask(_url, std::move(_opened));
}

void SetCheckTemplate(Template<GrownUpCheck> _template) {
    CheckTemplateSlot() = std::move(_template);
}
}  // namespace ExternalLink
