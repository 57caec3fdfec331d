#pragma once
// The randomize button of an editing scene: every registered layer gets a random item, in a random
// cyclic order; in "Dressup" the character always ends up with a top and a bottom (or a dress), as the
// garment lists given by the scene say.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class LayerAtlas;

class ButtonRandom : public Component {
  public:
    Ref<SceneObject> randomParticlesPosition;  // where the randomize burst goes
    // Names of the garment layers that cover her top and her bottom; one in both is the dress.
    std::vector<std::string> topGarments;
    std::vector<std::string> bottomGarments;
    std::vector<Ref<LayerAtlas>> layers;
    std::vector<Ref<LayerAtlas>> topGroup;
    std::vector<Ref<LayerAtlas>> botGroup;
    Ref<LayerAtlas> rochie;  // the dress, or none

    void RegisterLayer(LayerAtlas* _layer);
    // 0.._count-1 in a random single cycle (every element moves); empty for _count <= 0.
    static std::vector<int> GetShuffledIndexList(int _count);
    void Randomize();
    // Whether a random pick for _layer would change a layer the player locked: the layer itself, one
    // its links reach, its composite, or a locked garment it would take off.
    static bool WouldChangeLocked(const LayerAtlas& _layer);
};
