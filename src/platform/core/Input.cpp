/*
 * Keeps the current touches, keys and typed text in one shared state. BeginFrame empties only keys
 * and text; touches stay until SetTouches replaces the whole list, so a finger still down must be
 * in each new list.
 */
#include "platform/core/Input.h"

#include <algorithm>

namespace {
struct State {
    std::vector<Touch> touches;
    std::vector<KeyCode> keys;
    std::string text;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

namespace Input {
const std::vector<Touch>& Touches() {
    return S().touches;
}
bool GetKeyDown(KeyCode _key) {
    return std::find(S().keys.begin(), S().keys.end(), _key) != S().keys.end();
}
const std::string& TextTyped() {
    return S().text;
}
void BeginFrame() {
    S().keys.clear();
    S().text.clear();
}
void SetTouches(std::vector<Touch> _touches) {
    S().touches = std::move(_touches);
}
void PressKey(KeyCode _key) {
    S().keys.push_back(_key);
}
void AddText(const std::string& _text) {
    S().text += _text;
}
void Reset() {
    S() = State{};
}
}  // namespace Input
