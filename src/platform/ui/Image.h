#pragma once
// Draws a sprite (or a flat colour without one) over its rectangle. A trimmed sprite draws as if
// untrimmed: its pixels go where they sit in the full canvas, scaled to the rectangle.
#include "platform/assets/Sprite.h"
#include "platform/ui/Drawable.h"

enum class ImageType { Simple, Sliced, Filled };
enum class FillOrigin { Left, Right };

class Image : public Drawable {
  public:
    SpritePtr sprite;
    ImageType type = ImageType::Simple;
    bool hideWhenEmpty = false;   // draw nothing without a sprite (character layers), not a flat colour
    bool preserveAspect = false;  // Simple and Filled: fit the sprite's aspect inside the rectangle
    bool fillCenter = true;       // Sliced: draw the middle cell
    float fillAmount = 1;         // Filled: share of the width shown, 0..1
    FillOrigin fillOrigin = FillOrigin::Left;

    // Where the full canvas of the sprite is drawn, in local space (preserveAspect applied).
    ::Rect DrawingRect() const;

    void Populate(DrawList& _list) override;

  private:
    void PopulateSimple(DrawList& _list, ::Rect _canvas, float _fill) const;
    void PopulateSliced(DrawList& _list, ::Rect _local) const;
    void AddLocalQuad(DrawList& _list, ::Rect _local, ::Rect _source) const;
};
