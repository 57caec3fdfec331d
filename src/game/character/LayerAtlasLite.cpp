#include "game/character/LayerAtlasLite.h"

void LayerAtlasLite::Initialize(int _index, int _color) {
    LayerAtlas::Initialize(_index, _color);
    // A layer still waiting to be drawn with the rest of its change draws from its library then.
    if (unloadAfterInitialization && !HeldForChange()) library.reset();
}
