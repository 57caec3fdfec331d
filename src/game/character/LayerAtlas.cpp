#include "game/character/LayerAtlas.h"

#include "game/cache/Cache.h"
#include "game/character/ButtonReset.h"
#include "game/character/LayerAtlasPresent.h"
#include "game/libraries/SceneEmptySprite.h"
#include "game/libraries/SpriteLibrarySource.h"
#include "game/state/GameData.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"

std::string ItemNumberText(int _index) {
    return std::to_string(static_cast<long long>(_index) + 1);
}

void LayerAtlas::Awake() {
    BuildMembers();
}

void LayerAtlas::BuildMembers() {
    image.Reset(GetComponent<Image>());
    SetIndex = [this](int _index) {
        const ChangeScope change;
        Index = levelLocked ? GameData::Level : _index;
        LoadLibrary();
    };
    SetColor = [this](int _color) {
        const ChangeScope change;
        if (liteLibrary) {
            SetIndex(_color);
            _color = -1;
        }
        Color = _color;
        UpdateSprite();
        if (ButtonReset* reset = ButtonReset::Instance.Get()) reset->Check();
    };
    IsDefaultValue = [this] { return CurrentItem() == -1; };
}

SpritePtr LayerAtlas::CurrentSprite() const {
    return image ? image->sprite : nullptr;
}

const std::string& LayerAtlas::LibraryName() const {
    return libraryCustomName.empty() ? Name() : libraryCustomName;
}

std::string LayerLibraryNaming::PathAt(int _index) const {
    std::string path = location + name + "/" + name;
    if (!soloIndex) {
        path += ' ';
        path += ItemNumberText(_index);
    }
    return path;
}

std::pair<int, int> LayerLibraryNaming::PairFromSave(int _index, int _color) const {
    // A lite layer keeps its item in Index and saves it there with Color -1: given such a pair back,
    // it keeps that item instead of dropping it (a saved blush would vanish on the next visit). Only
    // saved records mean this; a link or a reset passing -1 clears the layer.
    if (liteLibrary && _color == -1) return {_index, _index};
    return {_index, _color};
}

int LayerLibraryNaming::IndexShownFromSave(int _index, int _color, int _level) const {
    if (levelLocked) return _level;
    const auto [index, color] = PairFromSave(_index, _color);
    return liteLibrary ? color : index;  // a lite layer's item chooses its library
}

LayerLibraryNaming LayerAtlas::Naming() const {
    return {libraryLocation, LibraryName(), soloIndex, liteLibrary, levelLocked};
}

std::string LayerAtlas::LibraryPath() const {
    return Naming().PathAt(Index);
}

std::string LayerAtlas::GetLibraryPathAtIndex(int _index) const {
    return GetCustomLibraryPath(libraryLocation, _index);
}

std::string LayerAtlas::GetCustomLibraryPath(const std::string& _customName, int _index) const {
    LayerLibraryNaming naming = Naming();
    naming.location = _customName;
    naming.soloIndex = false;
    return naming.PathAt(_index);
}

void LayerAtlas::LoadLibrary() {
    const std::string path = LibraryPath();
    if (path != lastPath) {
        // A library the cache already holds is the same asset: take it instead of reading it again.
        SpriteAtlasWrapperPtr cached = Cache::Find(path);
        if (!cached && Cache::LoadsOnDemand(path)) {
            // Decoding here would hold up the frame of the tap: the worker reads it meanwhile.
            arriving = path;
            JoinOpenChange();
            StartRoutine(Arrive(path));
        } else {
            arriving.clear();
            library = cached ? cached : SpriteLibrarySource::Load(path);
        }
    }
    lastPath = path;
}

Routine LayerAtlas::Arrive(std::string _path) {
    struct Counted {
        Counted() { ++arrivingCount; }
        ~Counted() { --arrivingCount; }
    } counted;
    const Ref<LayerAtlas> self(this);
    // However the read ends (shown, overtaken, the layer gone), the layers changed with this one
    // must not go on waiting for it.
    struct Release {
        std::shared_ptr<ChangeSet> set;
        ~Release() { Settle(std::move(set)); }
    } release{changeSet};
    SpriteAtlasWrapperPtr loaded;
    co_await SpriteLibrarySource::LoadAsync(_path, loaded);
    if (!self) co_return;
    release.set = changeSet;
    // Only the last library asked for is shown, whichever read ends first.
    if (arriving != _path) co_return;
    arriving.clear();
    Cache::NoteShown(_path, loaded);
    library = std::move(loaded);
    UpdateSprite();
}

struct LayerAtlas::ChangeSet {
    std::vector<Ref<LayerAtlas>> members;
    std::shared_ptr<ChangeSet> takenInto;  // a newer change that took this one in
};

LayerAtlas::ChangeScope::ChangeScope() {
    if (changeDepth++ == 0) openChange = std::make_shared<ChangeSet>();
}

LayerAtlas::ChangeScope::~ChangeScope() {
    if (--changeDepth > 0) return;
    Settle(std::exchange(openChange, nullptr));
}

void LayerAtlas::JoinOpenChange() {
    if (!openChange || changeSet == openChange) return;
    if (const std::shared_ptr<ChangeSet> older = std::exchange(changeSet, nullptr)) {
        for (const Ref<LayerAtlas>& ref : older->members) {
            LayerAtlas* member = ref.Get();
            if (!member || member->changeSet != older) continue;
            member->changeSet = openChange;
            openChange->members.push_back(ref);
        }
        older->members.clear();
        older->takenInto = openChange;
    }
    changeSet = openChange;
    openChange->members.emplace_back(this);
}

bool LayerAtlas::HeldForChange() {
    JoinOpenChange();
    return changeSet != nullptr;
}

void LayerAtlas::Settle(std::shared_ptr<ChangeSet> _set) {
    while (_set && _set->takenInto) _set = _set->takenInto;
    if (!_set || _set == openChange) return;  // still gathering: its scope settles it
    for (const Ref<LayerAtlas>& ref : _set->members)
        if (const LayerAtlas* member = ref.Get(); member && !member->arriving.empty()) return;
    const std::vector<Ref<LayerAtlas>> members = std::move(_set->members);
    _set->members.clear();
    for (const Ref<LayerAtlas>& ref : members)
        if (LayerAtlas* member = ref.Get(); member && member->changeSet == _set) member->changeSet.reset();
    for (const Ref<LayerAtlas>& ref : members)
        if (LayerAtlas* member = ref.Get(); member && !member->changeSet) member->DrawHeldChange();
}

Routine LayerAtlas::SlicedLoadLibrary() {
    // Another component may own this routine; the layer can go while the load is in flight.
    const Ref<LayerAtlas> self(this);
    const std::string path = LibraryPath();
    if (path == lastPath && arriving == path) {
        // Already on its way: this load ends when it is in.
        Until in{[self] { return !self || self->arriving.empty(); }};
        co_await in;
        co_return;
    }
    if (path != lastPath) {
        if (SpriteAtlasWrapperPtr cached = Cache::Find(path)) {
            library = std::move(cached);
        } else {
            SpriteAtlasWrapperPtr loaded;
            co_await SpriteLibrarySource::LoadAsync(path, loaded);
            if (!self) co_return;
            if (loaded) {
                library = loaded;
                if (CachesLoadedLibrary() || Cache::LoadsOnDemand(path))
                    Cache::TryAdd(path, std::move(loaded));
            }
        }
    }
    arriving.clear();
    lastPath = path;
}

SpritePtr LayerAtlas::FallbackSprite() const {
    SceneEmptySprite* empty = SceneEmptySprite::Instance.Get();
    if (!empty) return nullptr;
    return Name() == "Hair" ? empty->EmptyHair() : empty->EmptySprite();
}

SpritePtr LayerAtlas::SpriteFrom(const SpriteAtlasWrapperPtr& _library, int _color) const {
    // Nothing was found at the path: show the scene's fallback rather than a stale picture.
    return _library ? _library->GetSprite(_color, Name()) : FallbackSprite();
}

void LayerAtlas::UpdateSprite() {
    // What she wore stays until the new library is in, and until those of the layers changed with
    // this one are; it is drawn then.
    const bool held = HeldForChange();
    if (held || !arriving.empty()) return;
    SpritePtr sprite = levelLocked && Color == -1 ? levelLockedDefaultSprite : SpriteFrom(library, Color);
    if (image) image->sprite = std::move(sprite);
}

bool LayerAtlas::CanChange(const char* _operation) const {
    if (HasMembers()) return true;
    Log::Error(std::string("<<< Layers >>> ") + _operation + " on layer " + Name() + ", a " + KindName() +
               ", which has no setters; skipped");
    return false;
}

void LayerAtlas::Initialize(int _index, int _color) {
    if (!CanChange("Initialize")) return;
    const ChangeScope change;
    SetIndex(_index);
    SetColor(_color);
    UpdateLinkedLayers();
}

std::pair<int, int> LayerAtlas::PairFromSave(int _index, int _color) const {
    return Naming().PairFromSave(_index, _color);
}

void LayerAtlas::UpdateLinkedLayers() {
    // A cycle of links would recurse without end; stop at the layer met a second time.
    if (updatingLinks) {
        Log::Error("<<< Layers >>> Link cycle through layer " + Name() + "; links not applied again");
        return;
    }
    struct Flag {
        bool& value;
        explicit Flag(bool& _value) : value(_value) { value = true; }
        ~Flag() { value = false; }
    } guard(updatingLinks);
    auto apply = [this](const Ref<LayerAtlas>& _ref, bool _toIndex) {
        LayerAtlas* linked = _ref.Get();
        if (!linked) return;
        if (!linked->HasMembers()) {
            Log::Error("<<< Layers >>> Layer " + Name() + " links to " + linked->Name() +
                       ", which cannot follow links; skipped");
            return;
        }
        if (_toIndex)
            linked->Initialize(Color, linked->Color);
        else
            linked->Initialize(linked->Index, Color);
    };
    for (const auto& l : colorToIndexLinkedLayers) apply(l, true);
    for (const auto& l : colorToColorLinkedLayers) apply(l, false);
}

void LayerAtlas::SetDefaultValues() {
    if (!CanChange("SetDefaultValues")) return;
    const ChangeScope change;
    SetColor(-1);
    UpdateLinkedLayers();
}

int LayerAtlas::RandomItemCount() const {
    if (liteLibrary) return libraryLength;
    return library ? library->Length() - 1 : 0;
}

void LayerAtlas::SetRandomValues() {
    const int n = RandomItemCount();
    if (n <= 0) return;  // nothing to offer: the layer stays as it is
    if (!CanChange("SetRandomValues")) return;
    const ChangeScope change;
    SetColor(Random::Range(0, n));
    UpdateLinkedLayers();
}

Routine LayerAtlas::BaseLiteInitialize(int _index, int _color) {
    Index = _index;
    Color = _color;
    const Ref<LayerAtlas> self(this);
    co_await SlicedLoadLibrary();
    if (self) UpdateSprite();
}

Routine LayerAtlas::ShowPair(int _index, int _color) {
    Initialize(_index, _color);
    co_return;
}

bool LayerAtlas::ShowRecordAtOnce(int _savedIndex, int _savedColor) {
    if (!HasMembers()) return false;
    const auto [index, color] = PairFromSave(_savedIndex, _savedColor);
    Initialize(index, color);
    return true;
}

void LayerAtlas::ShowNothing() {
    if (HasMembers()) SetDefaultValues();
}

std::string LayerAtlas::LibraryForRecord(int _savedIndex, int _savedColor) const {
    if (!HasMembers()) return "";
    // As SetIndex and SetColor leave it: a lite layer's item is its library.
    const LayerLibraryNaming naming = Naming();
    return naming.PathAt(naming.IndexShownFromSave(_savedIndex, _savedColor, GameData::Level));
}

std::string LayerAtlas::LibraryForNothing() const {
    // Only a lite layer changes library for "nothing": the others keep theirs and redraw.
    return HasMembers() && liteLibrary ? Naming().PathAt(levelLocked ? GameData::Level : -1) : "";
}

Routine LayerAtlas::SetUpWithToolButton(int, int, PreplacedToolButton*, ButtonMulti*, SpritePtr) {
    co_return;
}

Routine LayerAtlas::SwitchToLinkedIndex(int) {
    co_return;
}

void LayerAtlas::PutBack(int _index, int _color) {
    if (!HasMembers()) return;
    const ChangeScope change;
    // SetIndex reloads the library (and a full layer's thumbnails) when the path changes.
    if (Index != _index || lastPath.empty()) SetIndex(_index);
    Color = _color;
    UpdateSprite();
}
