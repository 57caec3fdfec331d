#pragma once
// What the player is told when her characters could not be read or kept. Saves and loads put a message
// here; the notice that any scene shows takes them out one at a time.
#include <functional>
#include <optional>
#include <string>

namespace SaveProblem {
// The texts she reads.
inline constexpr const char* NotSaved =
    "Your character could not be saved just now, so nothing on this device was changed. She is still "
    "here, and the next save will try again.";
inline constexpr const char* Unreadable =
    "Your saved characters could not be opened just now. They are kept just as they were, and nothing "
    "will be saved over them.";
inline constexpr const char* KeptUnread =
    "Your saved characters could not be opened, so nothing was saved over them. Your character is still "
    "here.";
inline constexpr const char* Salvaged =
    "Part of your saved characters was damaged. Every character that could still be read is back, and "
    "the damaged file is kept on this device.";
inline constexpr const char* NoDataFolder =
    "There is no place on this device to keep your characters. You can play, but nothing will be saved.";

struct Message {
    std::string text;
    std::function<void()> onGoOn;  // runs when she taps the notice to go on; may be empty
};
// Queues a message; the same message waiting already is not queued twice.
void Tell(const std::string& _message, std::function<void()> _onGoOn = nullptr);
// The oldest message not shown yet.
std::optional<Message> TakeMessage();
std::optional<std::string> Take();
bool Pending();
void Clear();
}  // namespace SaveProblem
