#include "game/photo/PhotoRoomLoader.h"

#include <algorithm>
#include <exception>

#include "game/character/LayerAtlas.h"
#include "game/editor/LayerAtlasLoader.h"
#include "game/gallery/NameLabel.h"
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
void SaveList() {
    try {
        GameData::CharacterList->Save();
    } catch (const std::exception& e) {
        Log::Error(std::string("<<< Photo Room >>> The character list could not be saved: ") + e.what());
    }
}
}  // namespace

int32_t PhotoRoomLoader::CharacterCount() const {
    return GameData::CharacterList ? static_cast<int32_t>(GameData::CharacterList->FullCharacters.size()) : 0;
}

void PhotoRoomLoader::Awake() {
    layersLoader = GetComponent<LayerAtlasLoader>();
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
    const int32_t wanted = SceneData::photoRoomOpensAt;
    SceneData::photoRoomOpensAt = -1;
    if (!IsCharacterListEmpty())
        SetIndex(wanted >= 0 && wanted < CharacterCount() ? wanted : CharacterCount() - 1, true);
}

void PhotoRoomLoader::SetIndex(int32_t _index, bool _unload) {
    if (CharacterCount() == 0) {  // nobody left to show (the arrows are off then, but callers vary)
        currentCharacterIndex = -1;
        IsCharacterListEmpty();
        return;
    }
    auto& list = GameData::CharacterList->FullCharacters;
    LayerAtlasLoader* loader = layersLoader.Get();
    if (_unload && currentCharacterIndex != -1 && currentCharacterIndex < CharacterCount() && loader)
        loader->UnloadForPhotoRoom(*list[static_cast<size_t>(currentCharacterIndex)]);
    currentCharacterIndex = _index < 0 ? 0 : std::min(_index, CharacterCount() - 1);
    UpdateActives();
    const auto& shown = list[static_cast<size_t>(currentCharacterIndex)];
    GameData::CurrentCharacter = shown;
    if (SceneDressupBackground* bg = background.Get()) bg->ShowLevel(shown->Level);
    if (loader) loader->LoadForPhotoRoom(*shown);
}

void PhotoRoomLoader::OnClickLeft() {
    SetIndex(currentCharacterIndex - 1, true);
}
void PhotoRoomLoader::OnClickRight() {
    SetIndex(currentCharacterIndex + 1, true);
}
void PhotoRoomLoader::OnClickDelete() {
    SetDeletePanelActive(true);
}

void PhotoRoomLoader::SetDeletePanelActive(bool _value) {
    if (SceneObject* panel = deletePanel.Get()) {
        panel->SetActive(_value);
        if (_value) panel->MoveToFront();
    }
}

void PhotoRoomLoader::DeletePhoto() {
    if (currentCharacterIndex < 0 || currentCharacterIndex >= CharacterCount()) {
        SetDeletePanelActive(false);
        return;
    }
    auto& list = GameData::CharacterList->FullCharacters;
    const auto at = list.begin() + currentCharacterIndex;
    if (LayerAtlasLoader* loader = layersLoader.Get()) loader->UnloadForPhotoRoom(**at);
    list.erase(at);
    SaveList();
    if (!IsCharacterListEmpty())
        SetIndex(
            currentCharacterIndex == CharacterCount() ? currentCharacterIndex - 1 : currentCharacterIndex,
            false);
    SetDeletePanelActive(false);
}

SceneObject* PhotoRoomLoader::NamePlate() const {
    Text* t = nameText.Get();
    return t ? t->Owner()->Parent() : nullptr;
}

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
    if (SceneObject* plate = NamePlate()) plate->SetActive(!name.empty());
}

void PhotoRoomLoader::UpdateUI() {
    IsCharacterListEmpty();
    UpdateActives();
}

void PhotoRoomLoader::UpdateName(const std::string& _name) {
    if (currentCharacterIndex < 0 || currentCharacterIndex >= CharacterCount()) return;
    GameData::CharacterList->FullCharacters[static_cast<size_t>(currentCharacterIndex)]->Name = _name;
    SaveList();
}
