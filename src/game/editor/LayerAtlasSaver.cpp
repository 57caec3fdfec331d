#include "game/editor/LayerAtlasSaver.h"

#include <algorithm>
#include <string>

#include "game/state/SaveFileError.h"
#include "game/state/WorkInProgress.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/services/AppLifecycle.h"

namespace {
SaveLayer* FindRecord(SaveCharacter& _character, const std::string& _id) {
    for (auto& l : _character.Layers)
        if (l && l->ID == _id) return l.get();
    return nullptr;
}

const SaveLayer* FindRecord(const SaveCharacter& _character, const std::string& _id) {
    for (auto& l : _character.Layers)
        if (l && l->ID == _id) return l.get();
    return nullptr;
}

// A write that fails takes the new entry back out, so saving again stores the character once.
void AppendAndSave(std::vector<std::shared_ptr<SaveCharacter>>& _list,
                   std::shared_ptr<SaveCharacter> _character) {
    _list.push_back(std::move(_character));
    try {
        GameData::CharacterList->Save();
    } catch (...) {
        _list.pop_back();
        throw;
    }
}
}  // namespace

void LayerAtlasSaver::StoreValues(const LayerAtlas& _layer, SaveLayer& _record) {
    // Reverse-saving layers keep their colour in the index slot (and nothing else when solo).
    if (_layer.reverseSaving) {
        _record.Index = _layer.Color;
        _record.Color = _layer.soloIndex ? -1 : _layer.Index;
    } else {
        _record.Index = _layer.Index;
        _record.Color = _layer.Color;
    }
}

std::shared_ptr<SaveLayer> LayerAtlasSaver::CreateSaveLayer(const LayerAtlas& _dataLayer) {
    auto record = std::make_shared<SaveLayer>();
    record->ID = _dataLayer.Owner()->name;
    StoreValues(_dataLayer, *record);
    return record;
}

void LayerAtlasSaver::RegisterAdditionalLayer(LayerAtlas* _layer) {
    additionalLayers.emplace_back(_layer);
}

std::vector<LayerAtlas*> LayerAtlasSaver::SavedLayers() const {
    std::vector<LayerAtlas*> out;
    for (auto* list : {&layers, &additionalLayers})
        for (auto& l : *list)
            if (l) out.push_back(l.Get());
    return out;
}

void LayerAtlasSaver::Merge(SaveCharacter& _character) const {
    for (LayerAtlas* layer : SavedLayers()) {
        if (SaveLayer* record = FindRecord(_character, layer->Owner()->name))
            StoreValues(*layer, *record);
        else
            _character.Layers.push_back(CreateSaveLayer(*layer));
    }
}

bool LayerAtlasSaver::BaseIndexValid() {
    const int i = GameData::characterIndexToOverwrite;
    return GameData::CharacterList && i >= 0 &&
           i < static_cast<int>(GameData::CharacterList->BaseCharacters.size()) &&
           GameData::CharacterList->BaseCharacters[static_cast<size_t>(i)];
}

void LayerAtlasSaver::Save() {
    try {
        if (features)
            SaveFeatures();
        else
            SaveUpdatedCharacter();
    } catch (const SaveFileError& error) {
        // She has been told; her character stays in memory for the next save, and the way on stays open.
        Log::Error(std::string("<<< Save >>> ") + error.what());
    }
}

void LayerAtlasSaver::SaveFeatures() {
    if (!GameData::CharacterList || !GameData::CurrentCharacter) {
        Log::Error("<<< Save >>> No character list or current character; nothing saved");
        return;
    }
    auto& base = GameData::CharacterList->BaseCharacters;
    if (GameData::characterIndexToOverwrite != -1 && !BaseIndexValid()) {
        // A stale index must not overwrite someone else: keep the work as a new entry.
        Log::Warning("<<< Save >>> Base character " + std::to_string(GameData::characterIndexToOverwrite) +
                     " does not exist; saving as a new character");
        GameData::characterIndexToOverwrite = -1;
    }
    const int index = GameData::characterIndexToOverwrite;
    const SaveCharacter* source = GameData::CurrentCharacter.get();
    // The entry this journey made is hers to update; a girl saved before is forked once instead.
    const bool ownEntry =
        index != -1 && GameData::journeyBase && base[static_cast<size_t>(index)] == GameData::journeyBase;
    if (index != -1) {
        GameData::characterChange = true;
        source = base[static_cast<size_t>(index)].get();
    }
    auto character = std::make_shared<SaveCharacter>(*source);
    character->Name = GameData::CurrentCharacter->Name;
    Merge(*character);
    if (index != -1 && !ownEntry && IsDifferentFromBaseCharacter(*character))
        GameData::characterChange = false;

    if (GameData::characterChange && index != -1) {
        auto& entry = base[static_cast<size_t>(index)];
        if (!entry->SameAs(*character)) {
            const auto before = entry;
            entry = std::make_shared<SaveCharacter>(*character);
            if (ownEntry) GameData::journeyBase = entry;
            try {
                GameData::CharacterList->Save();
            } catch (...) {
                // The file still holds the old entry: the next save must see the difference again.
                entry = before;
                if (ownEntry) GameData::journeyBase = before;
                GameData::characterChange = false;
                throw;
            }
        }
    } else {
        AppendAndSave(base, character);
        GameData::characterIndexToOverwrite = static_cast<int32_t>(base.size()) - 1;
        GameData::journeyBase = character;
    }
    StoreInto(*GameData::CurrentCharacter);
    GameData::characterChange = false;
}

void LayerAtlasSaver::Awake() {
    backgroundWork = AppLifecycle::AddBackgroundWork([self = Ref<LayerAtlasSaver>(this)] {
        if (self) self->KeepWorkInProgress();
    });
}

void LayerAtlasSaver::OnRemoved() {
    AppLifecycle::RemoveBackgroundWork(backgroundWork);
}

void LayerAtlasSaver::KeepWorkInProgress() {
    // A new girl nobody has touched yet is no work to go on with.
    if (!GameData::CurrentCharacter || Untouched()) return;
    SaveOnLeaving();
    WorkInProgress::Work work;
    work.character = std::make_shared<SaveCharacter>(*GameData::CurrentCharacter);
    work.character->Level = GameData::Level;
    work.room = SceneData::sceneToLoad;
    work.baseIndex = GameData::characterIndexToOverwrite;
    work.ownsBase =
        BaseIndexValid() && GameData::journeyBase &&
        GameData::CharacterList->BaseCharacters[static_cast<size_t>(work.baseIndex)] == GameData::journeyBase;
    if (WorkInProgress::Keep(work)) Log::Info("<<< Save >>> Her work in " + work.room + " is kept");
}

void LayerAtlasSaver::NoteLoaded() {
    asLoaded = std::make_shared<SaveCharacter>(GameData::CurrentCharacter ? *GameData::CurrentCharacter
                                                                          : SaveCharacter());
    Merge(*asLoaded);
}

bool LayerAtlasSaver::Untouched() const {
    if (!features || GameData::characterIndexToOverwrite != -1 || !asLoaded || !GameData::CurrentCharacter ||
        !GameData::CurrentCharacter->Name.empty())
        return false;
    SaveCharacter now(*GameData::CurrentCharacter);
    Merge(now);
    return now.SameAs(*asLoaded);
}

void LayerAtlasSaver::SaveOnLeaving() {
    if (!GameData::CurrentCharacter) return;
    if (!features) {
        // The outfit is not kept as a finished girl here, but she comes back wearing it.
        SaveCharacter& current = *GameData::CurrentCharacter;
        current.Level = GameData::Level;
        Merge(current);
        return;
    }
    if (Untouched()) {
        // Nobody touched her: a blank girl is not worth a place in the carousel.
        StoreInto(*GameData::CurrentCharacter);
        return;
    }
    Save();
}

bool LayerAtlasSaver::IsDifferentFromBaseCharacter(const SaveCharacter& _newCharacter) const {
    if (!BaseIndexValid()) return true;
    const SaveCharacter& stored =
        *GameData::CharacterList->BaseCharacters[static_cast<size_t>(GameData::characterIndexToOverwrite)];
    if (_newCharacter.Name != stored.Name) return true;
    for (auto& l : _newCharacter.Layers) {
        if (!l) continue;
        const SaveLayer* old = FindRecord(stored, l->ID);
        if (old && (old->Index != l->Index || old->Color != l->Color)) return true;
    }
    return false;
}

void LayerAtlasSaver::UpdateCurrentCharacterWithNewFeatures() {
    if (GameData::CurrentCharacter) StoreInto(*GameData::CurrentCharacter);
}

void LayerAtlasSaver::StoreInto(SaveCharacter& _character) const {
    // Every saved layer reaches the working copy by the same store rule as the list entry, so the
    // next editing scene and the dressed character built from it show what was just saved.
    for (LayerAtlas* layer : SavedLayers()) {
        SaveLayer* record = FindRecord(_character, layer->Owner()->name);
        if (!record)
            _character.Layers.push_back(CreateSaveLayer(*layer));
        else
            StoreValues(*layer, *record);
    }
}

bool LayerAtlasSaver::UpdateFeaturesName() {
    return GameData::CurrentCharacter && RenameBase(GameData::CurrentCharacter->Name);
}

bool LayerAtlasSaver::RenameBase(const std::string& _name) {
    if (!BaseIndexValid()) {
        Log::Warning("<<< Save >>> No base character to rename (index " +
                     std::to_string(GameData::characterIndexToOverwrite) + ")");
        return false;
    }
    auto& base = GameData::CharacterList->BaseCharacters;
    const auto& stored = base[static_cast<size_t>(GameData::characterIndexToOverwrite)];
    if (stored->Name == _name) return false;
    if (stored != GameData::journeyBase) {
        // A girl saved before keeps her name: the renamed one is this journey's own copy of her.
        auto fork = std::make_shared<SaveCharacter>(*stored);
        fork->Name = _name;
        base.push_back(fork);
        GameData::characterIndexToOverwrite = static_cast<int32_t>(base.size()) - 1;
        GameData::journeyBase = fork;
        return true;
    }
    stored->Name = _name;
    return true;
}

void LayerAtlasSaver::SaveUpdatedCharacter() {
    if (!GameData::CharacterList || !GameData::CurrentCharacter) {
        Log::Error("<<< Save >>> No character list or current character; nothing saved");
        return;
    }
    auto finished = std::make_shared<SaveCharacter>(*GameData::CurrentCharacter);
    finished->Level = GameData::Level;
    Merge(*finished);
    GameData::CurrentCharacter = std::make_shared<SaveCharacter>(*finished);
    // What the rename changes, to put back when the file could not take it.
    auto& baseList = GameData::CharacterList->BaseCharacters;
    const size_t baseCount = baseList.size();
    const int32_t oldIndex = GameData::characterIndexToOverwrite;
    const auto oldJourneyBase = GameData::journeyBase;
    SaveCharacter* base = BaseIndexValid() ? baseList[static_cast<size_t>(oldIndex)].get() : nullptr;
    const std::string oldName = base ? base->Name : std::string();
    const bool nameChanged = RenameBase(finished->Name);
    auto undoRename = [&] {
        if (baseList.size() > baseCount) baseList.resize(baseCount);
        GameData::characterIndexToOverwrite = oldIndex;
        GameData::journeyBase = oldJourneyBase;
        if (base) base->Name = oldName;
    };
    if (saveToFile) {
        const auto& full = GameData::CharacterList->FullCharacters;
        const bool keptAlready = GameData::journeyFinished && GameData::journeyFinished->SameAs(*finished) &&
                                 std::find(full.begin(), full.end(), GameData::journeyFinished) != full.end();
        try {
            if (!keptAlready) {
                AppendAndSave(GameData::CharacterList->FullCharacters, finished);
                GameData::journeyFinished = finished;
            } else if (nameChanged) {
                GameData::CharacterList->Save();
            }
        } catch (...) {
            undoRename();
            throw;
        }
    } else if (nameChanged) {
        try {
            GameData::CharacterList->Save();
        } catch (...) {
            // The old name comes back, so the next save sees the rename again and writes it.
            undoRename();
            throw;
        }
    }
}
