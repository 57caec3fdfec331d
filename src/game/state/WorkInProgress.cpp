/*
 * Stores one character in a file of her own and the state around her in three preferences, and
 * later turns both back into running game state. Pending reads what Keep stored and returns it as
 * a Work, which Resume puts into GameData and SceneData. The room preference decides whether
 * anything counts as kept: Keep sets it only after the file is written, Drop sets it to 0, and
 * Pending calls Drop when reading the file fails.
 */
#include "game/state/WorkInProgress.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "game/state/GameData.h"
#include "game/state/SaveCharacters.h"
#include "game/state/SceneData.h"
#include "game/state/SceneNames.h"
#include "platform/core/Log.h"
#include "platform/services/DataFolder.h"
#include "platform/services/PreferenceStore.h"

namespace {
constexpr const char* RoomKey = "ProgressRoom";  // 0: nothing kept; 1 to 3: the room below
constexpr const char* BaseKey = "ProgressBase";
constexpr const char* OwnsKey = "ProgressOwnsBase";
// The order is part of the stored form: Makeup at index 1 is stored as 2 and read back as Rooms[2
// - 1], so reordering would reopen kept work in another room.
const char* const Rooms[] = {SceneNames::Features, SceneNames::Makeup, SceneNames::Dressup};
}  // namespace

namespace WorkInProgress {
bool Keep(const Work& _work) {
    int room = 0;
    for (int i = 0; i < 3; ++i)
        if (_work.room == Rooms[i]) room = i + 1;
    if (!_work.character || room == 0) return false;
    SaveCharacters one;
    one.FullCharacters.push_back(std::make_shared<SaveCharacter>(*_work.character));
    try {
        one.SaveTo(DataFolder::File(Filename));
    } catch (const std::exception& e) {
        Log::Error(std::string("<<< Save >>> Her work in progress could not be kept: ") + e.what());
        return false;
    }
    // Set only once the file is written, so a failed write leaves the earlier values in place.
    PreferenceStore::SetInt(RoomKey, room);
    PreferenceStore::SetInt(BaseKey, _work.baseIndex);
    PreferenceStore::SetInt(OwnsKey, _work.ownsBase ? 1 : 0);
    return true;
}

std::optional<Work> Pending() {
    const int room = PreferenceStore::GetInt(RoomKey, 0);
    if (room < 1 || room > 3) return std::nullopt;
    const std::string file = DataFolder::File(Filename);
    std::error_code error;
    if (file.empty() || !std::filesystem::is_regular_file(file, error)) return std::nullopt;
    Work w;
    try {
        auto list = SaveCharacters::LoadFrom(file);
        if (list->FullCharacters.size() != 1 || !list->FullCharacters[0])
            throw std::runtime_error("not one girl");
        w.character = list->FullCharacters[0];
    } catch (const std::exception& e) {
        Log::Warning(std::string("<<< Save >>> The work in progress cannot be read; it is dropped: ") +
                     e.what());
        Drop();
        return std::nullopt;
    }
    w.room = Rooms[room - 1];
    w.baseIndex = PreferenceStore::GetInt(BaseKey, -1);
    w.ownsBase = PreferenceStore::GetInt(OwnsKey, 0) == 1;
    return w;
}

void Drop() {
    const bool kept = PreferenceStore::GetInt(RoomKey, 0) != 0;
    std::error_code error;
    const std::string file = DataFolder::File(Filename);
    if (!file.empty()) std::filesystem::remove(file, error);
    if (!kept) return;
    // The other two values may stay, since Pending reads them only after a valid room number.
    PreferenceStore::SetInt(RoomKey, 0);
    PreferenceStore::Save();
}
void Resume(const Work& _work) {
    if (!GameData::CharacterList) GameData::CharacterList = SaveCharacters::LoadOrRecover();
    auto& base = GameData::CharacterList->BaseCharacters;
    auto her = std::make_shared<SaveCharacter>(_work.character ? *_work.character : SaveCharacter());
    // Taken before Level may be set to -1 below; a negative job counts as 0.
    GameData::Level = her->Level < 0 ? 0 : her->Level;
    // Her job travels in the record; a base girl in the feature rooms has none yet.
    if (_work.room != SceneNames::Dressup) her->Level = -1;
    GameData::CurrentCharacter = her;
    // The stored index is used only if it still points at an existing, non-null entry of the list;
    // otherwise there is nothing to overwrite and -1 is set.
    const bool known = _work.baseIndex >= 0 && _work.baseIndex < static_cast<int32_t>(base.size()) &&
                       base[static_cast<size_t>(_work.baseIndex)];
    GameData::characterIndexToOverwrite = known ? _work.baseIndex : -1;
    GameData::characterChange = false;
    GameData::StartJourney();
    if (known && _work.ownsBase) GameData::journeyBase = base[static_cast<size_t>(_work.baseIndex)];
    SceneData::LastLevel = GameData::Level;
}
}  // namespace WorkInProgress
