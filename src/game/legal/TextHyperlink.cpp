/*
 * Opens the link under a click on a text label; the label is looked up once in Awake, and without
 * it clicks are ignored.
 */
#include "game/legal/TextHyperlink.h"

#include "game/legal/ExternalLink.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

void TextHyperlink::Awake() {
    text = GetComponent<Text>();
    if (!text) Log::Warning("<<< Links >>> " + Name() + " has no text label for its links");
}

void TextHyperlink::OnPointerClick(const PointerEvent& _event) {
    if (!text) return;
    const std::string target = text->FindLinkAt(_event.pressPosition);
    if (target.empty()) return;
    ExternalLink::Open(target, Owner());
}
