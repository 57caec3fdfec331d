#pragma once
// A small animation controller: named boolean parameters choose a state; the state's pose function
// is called every frame with the time spent in it (scaled by speed; speed 0 pauses). States are
// checked in the order added; the first whose condition holds plays, a state without a condition
// is the fallback.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"

class Animator : public Component {
  public:
    float speed = 1;

    struct State {
        std::string name;
        std::function<bool(const Animator&)> condition;  // empty: always
        std::function<void(Animator&, float)> pose;      // time in the state, seconds
        std::function<void(Animator&)> onEnter;
    };
    void AddState(State _state);

    void SetBool(const std::string& _name, bool _value);
    bool GetBool(const std::string& _name) const;  // false when never set
    const std::string& CurrentState() const { return current; }
    float StateTime() const { return stateTime; }

  protected:
    void Update() override;

  private:
    void ChooseState();

    std::vector<State> states;
    std::map<std::string, bool> parameters;
    std::string current;
    int currentIndex = -1;
    float stateTime = 0;
};
