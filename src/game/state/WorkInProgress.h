#pragma once
// The girl she was working on when the game went to the background, kept in progress.xml with the
// room, the job and the base entry of her journey (preferences), so that a game the phone ended can
// go on where she was on the next start. Dropped when the journey ends or the player declines.
#include <memory>
#include <optional>
#include <string>

#include "game/state/SaveCharacter.h"

namespace WorkInProgress {
inline constexpr const char* Filename = "progress.xml";

struct Work {
    std::shared_ptr<SaveCharacter> character;  // her look and outfit; Level: the job
    std::string room;                          // "Features", "Makeup" or "Dressup"
    int32_t baseIndex = -1;                    // the base entry she was saved to or copied from
    bool ownsBase = false;                     // that entry is the one her journey made or forked
};

// Writes her record now; the preferences follow with the app's own write on going to the background.
// False (with a message in the log) when it could not be written.
bool Keep(const Work& _work);
// What was kept and not dropped since, if it reads and names an editing room.
std::optional<Work> Pending();
void Drop();
// Puts the game state back as it was when she was kept (loading the character list if needed); the
// caller then opens _work.room.
void Resume(const Work& _work);
}  // namespace WorkInProgress
