/*
 * Keeps two process-wide callbacks handed over by SetCarousel and forwards to them; while they are
 * empty, readiness reads as true and a start only logs a warning.
 */
#include "game/scenes/SceneSetupFlags.h"

#include "platform/core/Log.h"

namespace {
std::function<bool()> loaded;
std::function<void(Component*)> entrypoint;
}  // namespace

namespace SceneSetupFlags {
void SetCarousel(std::function<bool()> _loaded, std::function<void(Component*)> _entrypoint) {
    loaded = std::move(_loaded);
    entrypoint = std::move(_entrypoint);
}
bool CarouselLoaded() { return loaded ? loaded() : true; }
void StartCarousel(Component* _host) {
    if (entrypoint)
        entrypoint(_host);
    else
        Log::Warning("No character carousel in this build; the scene is shown without one");
}
}  // namespace SceneSetupFlags
