#pragma once
// Input of the current frame: touches (the mouse is touch 0) and keys. The backend or a play script
// fills it at the start of each frame; game code only reads it.
#include <string>
#include <vector>

#include "platform/core/Math.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // screen pixels, origin bottom-left, y up
    Vec2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

enum class KeyCode { Escape, Return, Backspace, Left, Right, Up, Down };

namespace Input {
const std::vector<Touch>& Touches();
bool GetKeyDown(KeyCode _key);
// Text typed this frame (UTF-8).
const std::string& TextTyped();

// Backend side.
void BeginFrame();  // clears keys and text of the last frame
void SetTouches(std::vector<Touch> _touches);
void PressKey(KeyCode _key);
void AddText(const std::string& _text);
void Reset();
}  // namespace Input
