#pragma once
// The player's "calm motion" choice, kept in the preferences: when on, decorative motion stands still
// (patrols, glides, clouds), bursts and showers become a short soft highlight, and page turns and
// slides take half the time. Off by default, so nothing moves differently for a player who never
// turns it on.
namespace CalmMotion {
inline constexpr const char* PreferenceKey = "calm motion";
bool On();
// Stores the choice and writes the preferences.
void Set(bool _on);
// _seconds, halved while calm motion is on.
float Quicker(float _seconds);
}  // namespace CalmMotion
