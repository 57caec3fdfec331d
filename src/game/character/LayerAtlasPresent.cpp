#include "game/character/LayerAtlasPresent.h"

#include "game/character/LayerAtlasStaticWithButton.h"

Routine LayerAtlasPresent::SlicedInitialize(int _index, int _color) {
    Index = _index;
    const Ref<LayerAtlasPresent> self(this);
    co_await SlicedLoadLibrary();
    if (!self) co_return;
    Color = _color;
    SpritePtr sprite = library ? library->GetSprite(_color, Name()) : nullptr;
    if (!sprite) sprite = FallbackSprite();  // any missing item shows the fallback here
    if (canvas) canvas->sprite = std::move(sprite);
    // Copies: the arrays are scene data and must not shift under the waits below.
    const std::vector<Ref<LayerAtlas>> toIndex = colorToIndexLinkedLayers;
    for (const auto& ref : toIndex) {
        if (LayerAtlas* linked = ref.Get()) co_await linked->SwitchToLinkedIndex(Color);
        if (!self) co_return;
    }
    for (const auto& ref : colorToColorLinkedLayers)
        if (LayerAtlas* linked = ref.Get()) linked->FollowLinkedColor(Color);
}
