/*
 * Keeps named bool parameters and an ordered list of states, and runs the pose of the first state
 * whose condition holds or is empty. Adding a state or setting a parameter chooses again at once;
 * Update only advances the time.
 */
#include "platform/ui/Animator.h"

#include "platform/core/Guard.h"
#include "platform/core/Time.h"

void Animator::AddState(State _state) {
    states.push_back(std::move(_state));
    ChooseState();
}

void Animator::SetBool(const std::string& _name, bool _value) {
    parameters[_name] = _value;
    ChooseState();
}

bool Animator::GetBool(const std::string& _name) const {
    auto it = parameters.find(_name);
    return it != parameters.end() && it->second;
}

void Animator::ChooseState() {
    int chosen = -1;
    for (size_t i = 0; i < states.size(); ++i)
        if (!states[i].condition || states[i].condition(*this)) {
            chosen = static_cast<int>(i);
            break;
        }
    if (chosen == currentIndex) return;
    // The new state is fully recorded before onEnter runs, so a SetBool inside it compares against
    // the right state.
    currentIndex = chosen;
    stateTime = 0;
    current = chosen >= 0 ? states[chosen].name : std::string();
    if (chosen >= 0 && states[chosen].onEnter)
        Guarded("Animator state enter", [&] { states[chosen].onEnter(*this); });
}

void Animator::Update() {
    if (currentIndex < 0) return;
    stateTime += Time::DeltaTime() * speed;
    const auto pose = states[currentIndex].pose;  // a copy: the pose may add states
    if (pose) Guarded("Animator pose", [&] { pose(*this, stateTime); });
}
