/*
 * Passes its link and owner on to ExternalLink::Open.
 */
#include "game/legal/ButtonMoreApps.h"

#include "game/legal/ExternalLink.h"

void ButtonMoreApps::OpenMoreApps() {
    ExternalLink::Open(link, Owner());
}
