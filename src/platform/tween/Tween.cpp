#include "platform/tween/Tween.h"

namespace Tweens {
void Update(float, float) {}
int KillAll(bool) { return 0; }
void Reset() {}
}  // namespace Tweens
