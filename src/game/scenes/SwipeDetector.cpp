/*
 * Measures how far a touch has moved from a starting point and raises OnSwipe once the distance on
 * either axis passes the threshold. Update keeps the two positions that DetectSwipe compares.
 */
#include "game/scenes/SwipeDetector.h"

#include <cmath>

#include "platform/core/Input.h"

void SwipeDetector::Update() {
    for (const Touch& touch : Input::Touches()) {
        switch (touch.phase) {
            case TouchPhase::Began:
                // Both ends are set, so the new measurement starts at distance zero.
                fingerUpPosition = touch.position;
                fingerDownPosition = touch.position;
                break;
            case TouchPhase::Moved:
                if (!detectSwipeOnlyAfterRelease) {
                    fingerDownPosition = touch.position;
                    DetectSwipe();
                }
                break;
            case TouchPhase::Ended:
                fingerDownPosition = touch.position;
                DetectSwipe();
                break;
            case TouchPhase::Stationary:
            case TouchPhase::Canceled:
                break;
        }
    }
}

void SwipeDetector::DetectSwipe() {
    const float dx = fingerDownPosition.x - fingerUpPosition.x;
    const float dy = fingerDownPosition.y - fingerUpPosition.y;
    if (!(std::fabs(dy) > minDistanceForSwipe || std::fabs(dx) > minDistanceForSwipe)) return;
    SwipeData swipe;
    swipe.StartPosition = fingerDownPosition;
    swipe.EndPosition = fingerUpPosition;
    // The longer axis decides: dx 15 and dy 30 give Up. A tie counts as horizontal.
    if (std::fabs(dy) > std::fabs(dx))
        swipe.Direction = dy > 0 ? SwipeDirection::Up : SwipeDirection::Down;
    else
        swipe.Direction = dx > 0 ? SwipeDirection::Right : SwipeDirection::Left;
    OnSwipe.Invoke(swipe);
    // The next measurement starts here, so one long drag can raise several swipes: with a
    // threshold of 20, two moves of 25 pixels raise two.
    fingerUpPosition = fingerDownPosition;
}
