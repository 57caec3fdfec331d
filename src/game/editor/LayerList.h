#pragma once
// The clothing layers of one level in the dress-up scene.
#include <vector>

#include "platform/core/Object.h"

class LayerAtlasFull;
class LayerAtlasLite;

struct LayerList {
    std::vector<Ref<LayerAtlasFull>> layers;           // each gets a tool button and an item panel
    std::vector<Ref<LayerAtlasLite>> compositeLayers;  // further layers without a button of their own
};
