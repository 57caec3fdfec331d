/*
 * Keeps the registered layers and enables the button from their state; the color setter LayerAtlas
 * builds calls Check through Instance.
 */
#include "game/character/ButtonReset.h"

#include "game/character/LayerAtlas.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

void ButtonReset::Awake() {
    if (Instance) return;  // another reset button of a live scene keeps the post
    Instance.Reset(this);
    button.Reset(GetComponent<Button>());
}

void ButtonReset::RegisterLayer(LayerAtlas* _layer) {
    if (!_layer) return;
    // Check calls IsDefaultValue without testing it, so a layer lacking it must not get into the
    // list.
    if (!_layer->IsDefaultValue || !_layer->SetColor) {
        Log::Error("<<< Layers >>> Layer " + _layer->Name() +
                   " has no default test and cannot be reset; not registered");
        return;
    }
    layers.emplace_back(_layer);
}

void ButtonReset::Check() {
    bool anyChosen = false;
    for (const auto& ref : layers) {
        LayerAtlas* layer = ref.Get();
        if (layer && !layer->IsDefaultValue()) {
            anyChosen = true;
            break;
        }
    }
    if (button) button->SetInteractable(anyChosen);
}

void ButtonReset::ResetToDefault() {
    // While one layer's library is still loading, the scope holds back the others' redraw too, so
    // she changes whole.
    const LayerAtlas::ChangeScope change;
    // A copy: resetting must not be disturbed by registrations made from inside it.
    const std::vector<Ref<LayerAtlas>> snapshot = layers;
    for (const auto& ref : snapshot)
        if (LayerAtlas* layer = ref.Get()) layer->SetDefaultValues();
    // A second pass, because resetting a layer also changes the ones it links to.
    for (const auto& ref : snapshot)
        if (LayerAtlas* layer = ref.Get()) layer->UpdateToolMarks();
}
