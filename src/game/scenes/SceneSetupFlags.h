#pragma once
// The carousel's readiness and entry point, reached without the loading scene depending on the
// carousel's code (it registers itself when it is part of the build).
#include <functional>

class Component;

namespace SceneSetupFlags {
// Set by the carousel when it is built into the game; without it, carousel scenes report ready at once.
void SetCarousel(std::function<bool()> _loaded, std::function<void(Component* _host)> _entrypoint);
bool CarouselLoaded();
// Starts the carousel's set-up on the carousel component found on _host's object.
void StartCarousel(Component* _host);
}  // namespace SceneSetupFlags
