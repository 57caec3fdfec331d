#pragma once
// Input gathered between frames (SDL events, or a play script acting as the player) and handed to
// Input at the start of the next frame. Touches get their phases here: a press and release that fall
// into one frame still show as Began in that frame and Ended in the next, so no tap is lost.
#include <string>
#include <vector>

#include "platform/core/Input.h"
#include "platform/services/AppLifecycle.h"

class InputQueue {
  public:
    // Positions in screen pixels, origin bottom-left, y up.
    void Press(int _fingerId, Vec2 _position);
    void Move(int _fingerId, Vec2 _position);
    void Release(int _fingerId, Vec2 _position);
    void Cancel(int _fingerId);
    void CancelAll();
    void Key(KeyCode _key);
    void Text(const std::string& _text);
    // Background, foreground, low memory: handled in order at the start of the next frame.
    void Lifecycle(AppEvent _event);

    // The lowest finger id not pressed now (the mouse takes 0 when it is free).
    int FreeFingerId() const;
    bool IsDown(int _fingerId) const;

    // This frame's touches, keys and text; advances every touch by one frame.
    void Apply();

  private:
    struct Finger {
        int id = 0;
        Vec2 position;
        Vec2 reported;       // position given in the last frame
        bool began = false;  // Began has been reported
        bool up = false;
        bool canceled = false;
    };
    Finger* Latest(int _fingerId);
    std::vector<Finger> fingers;  // in press order; a finger id may wait behind its released predecessor
    std::vector<KeyCode> keys;
    std::vector<AppEvent> lifecycle;
    std::string text;
};
