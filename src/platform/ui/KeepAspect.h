#pragma once
// Keeps its rectangle at aspectRatio (width / height): one side follows the other, or the
// rectangle fits inside (or covers) its parent, centred on its anchors.
#include "platform/core/Component.h"

enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

class KeepAspect : public Component {
  public:
    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1;  // design-time (builders); at run time use SetAspectRatio

    float AspectRatio() const { return aspectRatio; }
    // Applies at once, so code reading the rectangle right after sees the new size.
    void SetAspectRatio(float _ratio);
    void Apply();

  protected:
    void OnShown() override { Apply(); }
    void AfterUpdate() override { Apply(); }  // the parent may have changed size
};
