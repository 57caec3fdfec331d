#include "game/character/LayerAtlasStatic.h"

void LayerAtlasStatic::Initialize(int _color) {
    Color = _color;
    if (canvas) canvas->sprite = SpriteFrom(_library, _color);
}
