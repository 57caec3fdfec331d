/*
 * Reads the choice from the preferences at each call, so a change reaches the next effect that
 * asks.
 */
#include "game/effects/CalmMotion.h"

#include "platform/services/PreferenceStore.h"

namespace CalmMotion {
bool On() {
    return PreferenceStore::GetInt(PreferenceKey, 0) != 0;
}

void Set(bool _on) {
    PreferenceStore::SetInt(PreferenceKey, _on ? 1 : 0);
    PreferenceStore::Save();
}

float Quicker(float _seconds) {
    return On() ? _seconds * 0.5f : _seconds;
}
}  // namespace CalmMotion
