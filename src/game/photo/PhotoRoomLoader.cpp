/*
 * Steps through the finished characters in the photo room, puts one on the layers, and deletes or
 * renames her. SetIndex is the centre: it picks the girl, finds the sprite libraries still to be
 * read, and either shows her at once or starts one ReadOne routine per library, the last of which
 * calls ShowNow. Until then the previous girl stays on the layers. The turn counter marks the
 * newest request, so reads for an older one end without showing anyone. Awake has to run before
 * Start, which uses the loader found there.
 */
#include "game/photo/PhotoRoomLoader.h"

#include <algorithm>
#include <exception>

#include "game/cache/Cache.h"
#include "game/character/LayerAtlas.h"
#include "game/editor/LayerAtlasLoader.h"
#include "game/gallery/NameLabel.h"
#include "game/libraries/SpriteLibrarySource.h"
#include "game/photo/SceneDressupBackground.h"
#include "game/state/GameData.h"
#include "game/state/Levels.h"
#include "game/state/SceneData.h"
#include "game/state/SceneNames.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace {
void Show(const Component* _c, bool _value) {
    if (_c) _c->Owner()->SetActive(_value);
}
void SetInteractable(Button* _b, bool _value) {
    if (_b) _b->SetInteractable(_value);
}
// A failed save is logged and goes no further, so the room carries on with the list in memory.
void SaveList() {
    try {
        GameData::CharacterList->Save();
    } catch (const std::exception& e) {
        Log::Error(std::string("<<< Photo Room >>> The character list could not be saved: ") + e.what());
    }
}
}  // namespace

// A missing list counts as empty, so a count above zero also proves the list can be dereferenced.
int32_t PhotoRoomLoader::CharacterCount() const {
    return GameData::CharacterList ? static_cast<int32_t>(GameData::CharacterList->FullCharacters.size()) : 0;
}

void PhotoRoomLoader::Awake() {
    layersLoader = GetComponent<LayerAtlasLoader>();
    // The listeners hold a checked reference, so a click after this component is gone does
    // nothing.
    const Ref<PhotoRoomLoader> self(this);
    if (Button* b = left.Get())
        b->onClick.AddPersistentListener([self] {
            if (self) self->OnClickLeft();
        });
    if (Button* b = right.Get())
        b->onClick.AddPersistentListener([self] {
            if (self) self->OnClickRight();
        });
    if (Button* b = deleteButton.Get())
        b->onClick.AddPersistentListener([self] {
            if (self) self->OnClickDelete();
        });
    // The level select scrolls back to the photo studio.
    SceneData::LastLevel = Levels::PhotoStudioPage();
}

void PhotoRoomLoader::Start() {
    // Layers a character has no record for show their default look, as in the editors (a character
    // dressed straight away has only her clothes stored).
    if (LayerAtlasLoader* loader = layersLoader.Get())
        for (const auto& ref : loader->layers)
            if (LayerAtlas* layer = ref.Get(); layer && layer->HasMembers()) layer->Initialize(-1, -1);
    const int32_t opening = OpeningIndex(CharacterCount());
    // Cleared after OpeningIndex has read it, so the request holds for one visit.
    SceneData::photoRoomOpensAt = -1;
    if (!IsCharacterListEmpty()) SetIndex(opening, true);
}

// With 4 girls a wanted index of 2 opens 2, while -1 or 7 opens the last one, 3. An empty list
// gives -1, which Start does not pass on.
int32_t PhotoRoomLoader::OpeningIndex(int32_t _count) {
    const int32_t wanted = SceneData::photoRoomOpensAt;
    return wanted >= 0 && wanted < _count ? wanted : _count - 1;
}

// Shared by the routines of one SetIndex call and kept alive by them. Entries of paths and read
// with the same position belong together; left counts the reads still running.
struct PhotoRoomLoader::Reading {
    std::vector<std::string> paths;
    std::vector<SpriteAtlasWrapperPtr> read;
    std::vector<SpriteAtlasWrapperPtr> held;  // shown now, kept until she is shown
    size_t left = 0;
    int32_t index = -1;
    std::shared_ptr<SaveCharacter> girl;
    std::shared_ptr<SaveCharacter> leaving;
    uint64_t turn = 0;
};

void PhotoRoomLoader::SetIndex(int32_t _index, bool _unload) {
    ++turn;  // whoever was still being read is not wanted any more
    pendingIndex = -1;
    if (CharacterCount() == 0) {  // nobody left to show (the arrows are off then, but callers vary)
        currentCharacterIndex = -1;
        IsCharacterListEmpty();
        return;
    }
    auto& list = GameData::CharacterList->FullCharacters;
    // Callers may step past either end: with 4 girls, -1 becomes 0 and 4 becomes 3.
    const int32_t index = _index < 0 ? 0 : std::min(_index, CharacterCount() - 1);
    std::shared_ptr<SaveCharacter> girl = list[static_cast<size_t>(index)];
    // Taken from the layers and not from the list, because after a delete the girl being shown is
    // no longer in the list.
    std::shared_ptr<SaveCharacter> leaving = _unload ? onLayers : nullptr;
    // When nothing has to be read, this local keeps the libraries alive until ShowNow has
    // returned.
    std::vector<SpriteAtlasWrapperPtr> held;
    std::vector<std::string> reads =
        girl ? LibrariesToRead(*girl, leaving.get(), held) : std::vector<std::string>{};
    // With nobody on the layers yet there is no one to keep whole.
    if (reads.empty() || !onLayers) {
        ShowNow(index, girl, leaving);
        return;
    }
    // The girl on her way; currentCharacterIndex goes on naming the one still on the layers.
    pendingIndex = index;
    // All read side by side; the frames go on meanwhile.
    auto reading = std::make_shared<Reading>();
    // Slots and counter are complete before the first routine starts, so a read that finishes at
    // once cannot look like the last one. The sizes are taken before reads is moved away.
    reading->read.resize(reads.size());
    reading->left = reads.size();
    reading->paths = std::move(reads);
    reading->held = std::move(held);
    reading->index = index;
    reading->girl = std::move(girl);
    reading->leaving = std::move(leaving);
    reading->turn = turn;
    for (size_t i = 0; i < reading->paths.size(); ++i) StartRoutine(ReadOne(reading, i));
}

// Returns the libraries to read and puts those already in the cache into _held. A layer the new
// girl has a record for needs the library of that record; a layer only the leaving girl used needs
// the one for nothing. A layer neither has is left alone. Libraries that do not load on demand and
// repeated paths are skipped.
std::vector<std::string> PhotoRoomLoader::LibrariesToRead(const SaveCharacter& _girl,
                                                          const SaveCharacter* _leaving,
                                                          std::vector<SpriteAtlasWrapperPtr>& _held) const {
    std::vector<std::string> reads;
    const LayerAtlasLoader* loader = layersLoader.Get();
    if (!loader) return reads;
    for (const auto& ref : loader->layers) {
        const LayerAtlas* layer = ref.Get();
        if (!layer) continue;
        std::string path;
        if (auto saved = LayerAtlasLoader::SearchSavedLayers(_girl, layer->Name()))
            path = layer->LibraryForRecord(saved->Index, saved->Color);
        else if (_leaving && LayerAtlasLoader::SearchSavedLayers(*_leaving, layer->Name()))
            path = layer->LibraryForNothing();
        if (path.empty() || !Cache::LoadsOnDemand(path) ||
            std::find(reads.begin(), reads.end(), path) != reads.end())
            continue;
        // One shown now would be let go as the leaving girl comes off: held, it is taken again at once.
        if (SpriteAtlasWrapperPtr shown = Cache::Find(path))
            _held.push_back(std::move(shown));
        else
            reads.push_back(std::move(path));
    }
    return reads;
}

Routine PhotoRoomLoader::ReadOne(std::shared_ptr<Reading> _reading, size_t _at) {
    // This component may be gone when the read returns, so self is tested before the turn member
    // is touched. The countdown comes first in that test, so outdated reads are counted too.
    const Ref<PhotoRoomLoader> self(this);
    SpriteAtlasWrapperPtr loaded;
    co_await SpriteLibrarySource::LoadAsync(_reading->paths[_at], loaded);
    _reading->read[_at] = std::move(loaded);
    // Shown in the frame the last one arrives, not a frame later.
    if (--_reading->left > 0 || !self || turn != _reading->turn) co_return;
    // Noted as shown, the layers take them from the cache instead of reading them again.
    for (size_t i = 0; i < _reading->paths.size(); ++i)
        Cache::NoteShown(_reading->paths[i], _reading->read[i]);
    // Cleared before the check below, so nothing stays pending when that check ends the routine.
    pendingIndex = -1;
    // The list changed meanwhile (it is only ever saved from here): nothing half-shown either way.
    const int32_t index = _reading->index;
    // The same object must still sit at the index; an equal-looking girl in her place does not
    // count. The range test comes first to keep the access inside the list.
    if (index >= CharacterCount() ||
        GameData::CharacterList->FullCharacters[static_cast<size_t>(index)] != _reading->girl)
        co_return;
    ShowNow(index, _reading->girl, _reading->leaving);
}

// The leaving girl comes off before the new one is loaded, so the unloading cannot undo layers
// just set. The index is stored before UpdateActives, which reads it for the arrows and the name.
// With a null girl the layers are not loaded again and the background stays as it is.
void PhotoRoomLoader::ShowNow(int32_t _index, const std::shared_ptr<SaveCharacter>& _girl,
                              const std::shared_ptr<SaveCharacter>& _leaving) {
    LayerAtlasLoader* loader = layersLoader.Get();
    if (_leaving && loader) loader->UnloadForPhotoRoom(*_leaving);
    currentCharacterIndex = _index;
    onLayers = _girl;
    UpdateActives();
    GameData::CurrentCharacter = _girl;
    if (!_girl) return;
    if (SceneDressupBackground* bg = background.Get()) bg->ShowLevel(_girl->Level);
    if (loader) loader->LoadForPhotoRoom(*_girl);
}

// Neither arrow handler checks the ends of the list, because SetIndex clamps the result.
void PhotoRoomLoader::OnClickLeft() {
    SetIndex(SteppingIndex() - 1, true);
}
void PhotoRoomLoader::OnClickRight() {
    SetIndex(SteppingIndex() + 1, true);
}
// Opens the question panel; the removal itself is in DeletePhoto.
void PhotoRoomLoader::OnClickDelete() {
    SetDeletePanelActive(true);
}

void PhotoRoomLoader::SetDeletePanelActive(bool _value) {
    if (SceneObject* panel = deletePanel.Get()) {
        panel->SetActive(_value);
        if (_value) panel->MoveToFront();
    }
}

// Removes the girl on the layers, not one still being read. Deleting index 3 of 4 leaves a count
// of 3 and moves on to index 2; deleting index 1 stays at 1, where the next girl now is.
void PhotoRoomLoader::DeletePhoto() {
    if (currentCharacterIndex < 0 || currentCharacterIndex >= CharacterCount()) {
        SetDeletePanelActive(false);
        return;
    }
    auto& list = GameData::CharacterList->FullCharacters;
    const auto at = list.begin() + currentCharacterIndex;
    // onLayers still owns her after this, so her layers can be unloaded later.
    list.erase(at);
    SaveList();
    if (IsCharacterListEmpty()) {
        if (LayerAtlasLoader* loader = layersLoader.Get(); loader && onLayers)
            loader->UnloadForPhotoRoom(*onLayers);
        onLayers = nullptr;
    } else {
        // She stays on the layers until the next one can take her place whole.
        SetIndex(
            currentCharacterIndex == CharacterCount() ? currentCharacterIndex - 1 : currentCharacterIndex,
            true);
    }
    SetDeletePanelActive(false);
}

// The plate is found as the parent of the name text, so the text has to stay its direct child.
SceneObject* PhotoRoomLoader::NamePlate() const {
    Text* t = nameText.Get();
    return t ? t->Owner()->Parent() : nullptr;
}

// More than a question: it also switches the room's controls on or off and, with nobody left,
// starts the change to the level select. Callers rely on these effects, SetIndex even ignoring the
// answer.
bool PhotoRoomLoader::IsCharacterListEmpty() {
    const int32_t count = CharacterCount();
    if (count == 0) {
        SceneData::sceneToLoad = SceneNames::LevelSelect;
        SceneManager::LoadScene(SceneNames::Transition);
    }
    const bool any = count > 0;
    SetInteractable(left.Get(), any);
    SetInteractable(right.Get(), any);
    Show(character.Get(), any);
    Show(shadow.Get(), any);
    if (SceneObject* plate = NamePlate()) plate->SetActive(any);
    Show(deleteButton.Get(), any);
    Show(snapshot.Get(), any);
    return count == 0;
}

// Expects currentCharacterIndex to be set already. With 3 girls, index 0 turns the left arrow off
// and index 2 the right one; a single girl turns both off.
void PhotoRoomLoader::UpdateActives() {
    const int32_t count = CharacterCount();
    SetInteractable(left.Get(), currentCharacterIndex != 0);
    SetInteractable(right.Get(), currentCharacterIndex != count - 1);
    std::string name;
    if (currentCharacterIndex >= 0 && currentCharacterIndex < count)
        name = GameData::CharacterList->FullCharacters[static_cast<size_t>(currentCharacterIndex)]->Name;
    if (Text* t = nameText.Get()) {
        if (NameLabel* label = t->GetComponent<NameLabel>())
            label->SetName(name);
        else
            t->text = name;
    }
    // A girl without a name shows no plate, as can happen with one whose photo record left the
    // name out.
    if (SceneObject* plate = NamePlate()) plate->SetActive(!name.empty());
}

// The order matters: the first call turns both arrows and the plate on when anyone is there, and
// the second turns them off again at the ends of the list or for an empty name.
void PhotoRoomLoader::UpdateUI() {
    IsCharacterListEmpty();
    UpdateActives();
}

// Renames the girl on the layers and saves at once. The label keeps the old text until
// UpdateActives runs.
void PhotoRoomLoader::UpdateName(const std::string& _name) {
    if (currentCharacterIndex < 0 || currentCharacterIndex >= CharacterCount()) return;
    GameData::CharacterList->FullCharacters[static_cast<size_t>(currentCharacterIndex)]->Name = _name;
    SaveList();
}
