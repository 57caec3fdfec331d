#include "game/scenes/Test2.h"

#include "game/editor/LayerAtlasLoader.h"
#include "game/scenes/SceneSetupFlags.h"
#include "game/state/SceneData.h"
#include "platform/core/SceneObject.h"

std::function<void()> Test2::StartLoading() {
    if (Component* c = canvas.Get()) c->SetEnabled(false);
    if (SceneData::sceneToLoad != "Level Select" && SceneData::sceneToLoad != "Photo Room") {
        if (auto* loader = GetComponent<LayerAtlasLoader>()) loader->StartLoading();
    } else {
        SceneSetupFlags::StartCarousel(this);
    }
    Ref<Component> c(canvas);
    return [c] {
        if (Component* comp = c.Get()) comp->SetEnabled(true);
    };
}
