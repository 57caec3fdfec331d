#include "game/character/ButtonRandom.h"
#include "game/state/SceneNames.h"

#include <algorithm>
#include <utility>

#include "game/character/ButtonReset.h"
#include "game/character/LayerAtlas.h"
#include "game/character/LayerAtlasFull.h"
#include "game/character/LayerParticles.h"
#include "game/state/SceneData.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace {
constexpr float BurstSize = 200;
constexpr float BurstDistance = 500;

int CountChosen(const std::vector<Ref<LayerAtlas>>& _group) {
    int n = 0;
    // A garment the player locked counts as worn: the dress must not be drawn over it.
    for (const auto& ref : _group)
        if (LayerAtlas* layer = ref.Get(); layer && (layer->locked || !layer->IsDefaultValue())) ++n;
    return n;
}

bool ReachesLocked(const LayerAtlas& _layer, std::vector<const LayerAtlas*>& _seen) {
    if (_layer.locked) return true;
    if (std::find(_seen.begin(), _seen.end(), &_layer) != _seen.end()) return false;
    _seen.push_back(&_layer);
    for (const auto* links : {&_layer.colorToIndexLinkedLayers, &_layer.colorToColorLinkedLayers})
        for (const auto& ref : *links)
            if (const LayerAtlas* linked = ref.Get(); linked && ReachesLocked(*linked, _seen)) return true;
    return false;
}
}  // namespace

bool ButtonRandom::WouldChangeLocked(const LayerAtlas& _layer) {
    std::vector<const LayerAtlas*> seen;
    if (ReachesLocked(_layer, seen)) return true;
    // Its tab also edits the composite; and any item it draws takes off its exclusive garments.
    if (const LayerAtlas* composite = _layer.CompositePart(); composite && composite->locked) return true;
    for (const auto& ref : _layer.TakesOff())
        if (const LayerAtlas* other = ref.Get();
            other && other->locked && other->IsDefaultValue && !other->IsDefaultValue())
            return true;
    return false;
}

void ButtonRandom::RegisterLayer(LayerAtlas* _layer) {
    if (!_layer) return;
    if (!_layer->IsDefaultValue) {
        Log::Error("<<< Layers >>> Layer " + _layer->Name() +
                   " has no default test and cannot be randomized; not registered");
        return;
    }
    layers.emplace_back(_layer);
    if (SceneData::sceneToLoad != SceneNames::Dressup) return;
    const std::string& name = _layer->Name();
    const auto named = [&](const std::vector<std::string>& _names) {
        return std::find(_names.begin(), _names.end(), name) != _names.end();
    };
    const bool top = named(topGarments), bottom = named(bottomGarments);
    if (top) topGroup.emplace_back(_layer);
    if (bottom) botGroup.emplace_back(_layer);
    if (top && bottom) rochie.Reset(_layer);
}

std::vector<int> ButtonRandom::GetShuffledIndexList(int _count) {
    std::vector<int> list;
    if (_count <= 0) return list;
    list.reserve(static_cast<size_t>(_count));
    for (int i = 0; i < _count; ++i) list.push_back(i);
    // j < i always: every element moves, so the result is one cycle.
    for (int i = _count - 1; i >= 1; --i)
        std::swap(list[static_cast<size_t>(Random::Range(0, i))], list[static_cast<size_t>(i)]);
    return list;
}

void ButtonRandom::Randomize() {
    const LayerAtlas::ChangeScope change;  // she changes whole, in one frame
    const std::vector<Ref<LayerAtlas>> snapshot = layers;
    for (int k : GetShuffledIndexList(static_cast<int>(snapshot.size())))
        if (LayerAtlas* layer = snapshot[static_cast<size_t>(k)].Get(); layer && !WouldChangeLocked(*layer))
            layer->SetRandomValues();
    if (SceneData::sceneToLoad == SceneNames::Dressup &&
        (CountChosen(topGroup) == 0 || CountChosen(botGroup) == 0)) {
        // Without a registered dress there is nothing to add; the character stays as drawn.
        if (LayerAtlas* dress = rochie.Get(); dress && !WouldChangeLocked(*dress)) dress->SetRandomValues();
    }
    // Layers changed through links and exclusive garments too: every open panel marks what she wears.
    for (const auto& ref : snapshot)
        if (LayerAtlas* layer = ref.Get()) layer->UpdateToolMarks();
    // Full layers do not re-check the reset button as they change; every layer may have changed here.
    if (ButtonReset* reset = ButtonReset::Instance.Get()) reset->Check();
    LayerParticles::BurstAt(randomParticlesPosition.Get(), BurstSize, BurstDistance);
}
