#pragma once
// One recognised swipe: where the finger is now, where the measured movement began, and which way.
#include "platform/core/Math.h"

enum class SwipeDirection { Up = 0, Down = 1, Left = 2, Right = 3 };

struct SwipeData {
    Vec2 StartPosition;  // the finger's latest position
    Vec2 EndPosition;    // where the measured movement began
    SwipeDirection Direction = SwipeDirection::Up;
};
