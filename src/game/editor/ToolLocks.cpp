/*
 * Adds a lock to the tab of each layer in the reset button's list that has one, once per load.
 * While the loader is not done the flag is cleared, so a later load attaches again.
 */
#include "game/editor/ToolLocks.h"

#include "game/character/ButtonReset.h"
#include "game/character/LayerAtlasFull.h"
#include "game/character/LayerAtlasStaticWithButton.h"
#include "game/editor/LayerAtlasLoader.h"
#include "game/editor/ToolLock.h"
#include "platform/core/SceneObject.h"

void ToolLocks::AfterUpdate() {
    if (!LayerAtlasLoader::Loaded) {
        attached = false;
        return;
    }
    if (attached) return;
    attached = true;
    Attach();
}

void ToolLocks::Attach() {
    ButtonReset* reset = ButtonReset::Instance.Get();
    if (!reset) return;
    for (const auto& ref : reset->layers) {
        LayerAtlas* layer = ref.Get();
        if (!layer) continue;
        Component* tab = layer->ToolTab();
        std::vector<Ref<LayerAtlas>> locked{Ref<LayerAtlas>(layer)};
        if (LayerAtlas* composite = layer->CompositePart()) locked.emplace_back(composite);
        // An existing lock is kept, so running this again does not double the press handling.
        if (!tab || tab->GetComponent<ToolLock>()) continue;
        auto* lock = tab->Owner()->AddComponent<ToolLock>();
        lock->layers = std::move(locked);
        lock->lockSprite = lockSprite;
    }
}
