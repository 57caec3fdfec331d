#pragma once
// A read-only layer drawing from a library it is given (no path loading) into its own canvas.
// It has no creation step: no image, SetIndex, SetColor or IsDefaultValue.
#include "game/character/LayerAtlasReadOnly.h"

class LayerAtlasStatic : public LayerAtlasReadOnly {
  public:
    const char* KindName() const override { return "LayerAtlasStatic"; }
    Ref<Image> canvas;
    SpriteAtlasWrapperPtr _library;
    bool indexAsColor = false;  // the carousel passes the saved Index as the colour

    bool IndexAsColor() const { return indexAsColor; }

    using LayerAtlas::Initialize;
    // Color = _color and the canvas shows that item of _library; no Index, no loading, no links.
    void Initialize(int _color);
    // Draws _library's item Color into the canvas, with the rest of a change it is part of.
    void UpdateSprite() override;

    bool ShowsStoredChoice() const override { return true; }
    Routine ShowPair(int _index, int _color) override;
    bool ShowRecordAtOnce(int _savedIndex, int _savedColor) override;
    void ShowNothing() override { Initialize(-1); }
    void FollowLinkedColor(int _color) override { Initialize(_color); }
    void PutBack(int _index, int _color) override {
        Index = _index;
        Initialize(_color);
    }

  protected:
    void Awake() override {}
    void DrawHeldChange() override { LayerAtlasStatic::UpdateSprite(); }
};
