#include "game/character/LayerAtlasLite.h"

void LayerAtlasLite::Initialize(int _index, int _color) {
    LayerAtlas::Initialize(_index, _color);
    if (unloadAfterInitialization) library.reset();
}
