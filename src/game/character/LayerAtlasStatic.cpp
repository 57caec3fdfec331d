/*
 * Shows one item of a given library in its canvas; each way of choosing an item passes through
 * Initialize, which stores Color and redraws unless held.
 */
#include "game/character/LayerAtlasStatic.h"

void LayerAtlasStatic::Initialize(int _color) {
    Color = _color;
    UpdateSprite();
}

void LayerAtlasStatic::UpdateSprite() {
    if (canvas && !HeldForChange()) canvas->sprite = SpriteFrom(_library, Color);
}

Routine LayerAtlasStatic::ShowPair(int _index, int _color) {
    Initialize(indexAsColor ? _index : _color);
    co_return;
}

bool LayerAtlasStatic::ShowRecordAtOnce(int _savedIndex, int _savedColor) {
    Initialize(indexAsColor ? _savedIndex : _savedColor);
    return true;
}
