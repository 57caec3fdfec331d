#pragma once
// Losing the display server (X11) mid-run: the windowing library would end the process from deep inside a
// frame. Instead the callback runs first (keep what the player set, say why), then the process ends at
// once, without running anything else of the frame it was in.
#include <functional>

namespace DisplayLoss {
// Watches the X11 connection the window uses; does nothing on other systems or without X11.
void Watch(std::function<void()> _onLost);
}  // namespace DisplayLoss
