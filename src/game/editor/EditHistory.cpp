#include "game/editor/EditHistory.h"

#include "game/character/ButtonReset.h"
#include "game/character/LayerAtlas.h"
#include "game/character/LayerAtlasPresent.h"
#include "game/character/LayerAtlasStatic.h"
#include "game/character/LayerAtlasStaticWithButton.h"
#include "game/editor/LayerAtlasLoader.h"
#include "platform/core/SceneObject.h"

namespace {
// Puts one layer back to a saved pair through its own operations; a layer already there is left alone.
void PutBack(LayerAtlas& _layer, int _index, int _color) {
    if (_layer.Index == _index && _layer.Color == _color) return;
    _layer.PutBack(_index, _color);
}
}  // namespace

void EditHistory::AfterUpdate() {
    if (!LayerAtlasLoader::Loaded) {
        // A set-up is putting the character on: nothing it does is the player's.
        following = false;
        return;
    }
    if (!following) {
        Follow();
        return;
    }
    Pairs now = Capture();
    if (now == current) return;
    undoSteps.push_back(std::move(current));
    if (undoSteps.size() > Capacity) undoSteps.pop_front();
    redoSteps.clear();
    current = std::move(now);
    UpdateButtons();
}

void EditHistory::Follow() {
    layers.clear();
    for (LayerAtlas* layer : FindAll<LayerAtlas>(true))
        if (layer->Owner()->GetScene() == Owner()->GetScene() && layer->FollowedByHistory())
            layers.emplace_back(layer);
    current = Capture();
    following = true;
    UpdateButtons();
}

EditHistory::Pairs EditHistory::Capture() const {
    Pairs pairs;
    pairs.reserve(layers.size());
    for (const auto& ref : layers) {
        const LayerAtlas* layer = ref.Get();
        pairs.emplace_back(layer ? layer->Index : -1, layer ? layer->Color : -1);
    }
    return pairs;
}

void EditHistory::Apply(const Pairs& _pairs) {
    // One step back is one change: she shows it whole once every library it needs is in.
    const LayerAtlas::ChangeScope change;
    // Links and garments may move layers already put back: go round again until all sit still.
    for (int pass = 0; pass < 4 && Capture() != _pairs; ++pass)
        for (size_t i = 0; i < layers.size() && i < _pairs.size(); ++i)
            if (LayerAtlas* layer = layers[i].Get()) PutBack(*layer, _pairs[i].first, _pairs[i].second);
    for (const auto& ref : layers)
        if (LayerAtlas* layer = ref.Get()) layer->UpdateToolMarks();
    if (ButtonReset* reset = ButtonReset::Instance.Get()) reset->Check();
    current = Capture();
}

void EditHistory::Undo() {
    if (!following || undoSteps.empty()) return;
    redoSteps.push_back(current);
    Pairs target = std::move(undoSteps.back());
    undoSteps.pop_back();
    Apply(target);
    UpdateButtons();
}

void EditHistory::Redo() {
    if (!following || redoSteps.empty()) return;
    undoSteps.push_back(current);
    Pairs target = std::move(redoSteps.back());
    redoSteps.pop_back();
    Apply(target);
    UpdateButtons();
}

void EditHistory::UpdateButtons() {
    if (Button* b = undoButton.Get()) b->SetInteractable(CanUndo());
    if (Button* b = redoButton.Get()) b->SetInteractable(CanRedo());
}
