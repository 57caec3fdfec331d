#pragma once
// Turns touch movement into swipes. All touches share one measurement; a swipe is raised once the
// finger has moved more than minDistanceForSwipe pixels from where the measurement began (on release
// only, when detectSwipeOnlyAfterRelease is set). Subscribers of the process-wide OnSwipe take their
// listener off when they go.
#include "game/scenes/SwipeData.h"
#include "platform/core/Component.h"
#include "platform/ui/UIEvent.h"

class SwipeDetector : public Component {
  public:
    Vec2 fingerDownPosition;
    Vec2 fingerUpPosition;
    bool detectSwipeOnlyAfterRelease = false;
    float minDistanceForSwipe = 20;  // pixels

    static inline UIEvent<SwipeData> OnSwipe;

  protected:
    void Update() override;

  private:
    void DetectSwipe();
};
