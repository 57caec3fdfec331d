/*
 * Derives the rectangle's size from the aspect ratio and writes it as extraSize, the part of the
 * size that the anchors do not already give.
 */
#include "platform/ui/KeepAspect.h"

#include "platform/core/LayoutRect.h"
#include "platform/core/Log.h"

void KeepAspect::SetAspectRatio(float _ratio) {
    aspectRatio = _ratio;
    Apply();
}

void KeepAspect::Apply() {
    if (aspectMode == AspectMode::None || !IsRunning()) return;
    // Written as a negation so that NaN is refused too.
    if (!(aspectRatio > 0)) {
        Log::Warning("<<< UI >>> aspect ratio must be above 0 on " + Name());
        return;
    }
    LayoutRect& r = Rect();
    const Vec2 p = r.ParentSize();
    switch (aspectMode) {
        case AspectMode::None:
            break;
        case AspectMode::WidthControlsHeight:
            // With anchors spanning a 200 high parent, a width of 300 and a ratio of 2, the height
            // must be 150, so extraSize.y is -50.
            r.extraSize.y = r.Size().x / aspectRatio - (r.anchorMax.y - r.anchorMin.y) * p.y;
            break;
        case AspectMode::HeightControlsWidth:
            r.extraSize.x = r.Size().y * aspectRatio - (r.anchorMax.x - r.anchorMin.x) * p.x;
            break;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            // Avoids dividing by zero; the rectangle stays as it was.
            if (p.x <= 0 || p.y <= 0) return;
            // For a 200 by 100 parent and a ratio of 1, fitting gives 100 by 100 and enveloping
            // gives 200 by 200.
            const bool parentWider = p.x / p.y > aspectRatio;
            // Fit: the tighter side fills the parent; envelope: the looser side does.
            const bool heightFills = (aspectMode == AspectMode::FitInParent) == parentWider;
            const Vec2 size = heightFills ? Vec2{p.y * aspectRatio, p.y} : Vec2{p.x, p.x / aspectRatio};
            r.anchorMin = {0, 0};
            r.anchorMax = {1, 1};
            r.anchorOffset = {0, 0};
            r.extraSize = size - p;
            break;
        }
    }
}
