#include "game/cache/Cache.h"

#include <unordered_set>

#include "game/libraries/SpriteLibrarySource.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace {
constexpr float IdleWarningInterval = 10.f;
}

void Cache::Awake() {
    // The cover scene is built once per process; should it come back, the surviving cache and its
    // libraries stay and the newcomer removes itself instead of wiping the map.
    if (Instance && Instance.Get() != this) {
        Log::Warning("<<< Cache >>> A cache already exists; the new one removes itself");
        SceneObject::Destroy(this);
        return;
    }
    Instance.Reset(this);
    Owner()->KeepAcrossScenes();  // takes the whole tree the cache sits in
    Data.clear();
    DynamicCacheQueue.clear();
    Shown.clear();
}

void Cache::ResetForTests() {
    Instance.Reset();
    Data.clear();
    DynamicCacheQueue.clear();
    OnDemand.clear();
    Shown.clear();
    NextPack = 0;
    StopFlag = false;
}

SpriteAtlasWrapperPtr Cache::Find(const std::string& _path) {
    if (auto it = Data.find(_path); it != Data.end()) return it->second;
    auto shown = Shown.find(_path);
    if (shown == Shown.end()) return nullptr;
    SpriteAtlasWrapperPtr library = shown->second.lock();
    if (!library) Shown.erase(shown);
    return library;
}

void Cache::TryAdd(const std::string& _key, SpriteAtlasWrapperPtr _value) {
    if (LoadsOnDemand(_key)) {
        NoteShown(_key, _value);
        return;
    }
    Data.try_emplace(_key, std::move(_value));
}

void Cache::LoadOnDemand(const TextAssetPtr& _pack) {
    if (!_pack) return;
    for (std::string& path : SplitPackLines(_pack->text)) {
        Data.erase(path);
        OnDemand.insert(std::move(path));
    }
}

bool Cache::LoadsOnDemand(const std::string& _path) {
    return OnDemand.contains(_path);
}

void Cache::NoteShown(const std::string& _path, const SpriteAtlasWrapperPtr& _value) {
    if (!_value) return;
    // Forget the ones nobody shows any more, so the notes stay as few as what is worn.
    std::erase_if(Shown, [](const auto& _entry) { return _entry.second.expired(); });
    Shown[_path] = _value;
}

bool Cache::Start(Routine _routine, const char* _what) {
    Cache* cache = Instance.Get();
    if (!cache) {
        Log::Warning(std::string("<<< Cache >>> No cache component; ") + _what + " skipped");
        return false;
    }
    cache->StartRoutine(std::move(_routine));
    return true;
}

void Cache::SetDynamicCaching(bool _value) {
    if (!_value) {
        StopFlag = true;
        return;
    }
    StopFlag = false;
    Start(DynamicCachingRoutine(), "dynamic caching");
}

void Cache::CacheLevel(int _level) {
    Cache* cache = Instance.Get();
    if (!cache) {
        Log::Warning("<<< Cache >>> No cache component; level caching skipped");
        return;
    }
    if (_level < 0 || _level >= static_cast<int>(cache->levelPacks.size()) || !cache->levelPacks[_level])
        return;
    ForgetLevelsBut(_level);
    cache->StartRoutine(PackRoutine(cache->levelPacks[_level], false));
}

void Cache::ForgetLevelsBut(int _level) {
    Cache* cache = Instance.Get();
    if (!cache) return;
    // Every level's clothing kept for the process grows with each job played: only this level's and
    // the next one's stay, and whatever the general packs list.
    std::unordered_set<std::string> keep;
    const auto keepPack = [&keep](const TextAssetPtr& _pack) {
        if (_pack)
            for (std::string& path : SplitPackLines(_pack->text)) keep.insert(std::move(path));
    };
    for (const TextAssetPtr& pack : cache->packs) keepPack(pack);
    const int levels = static_cast<int>(cache->levelPacks.size());
    for (int l = _level; l <= _level + 1 && l < levels; ++l)
        keepPack(cache->levelPacks[static_cast<size_t>(l)]);
    size_t forgotten = 0;
    for (int l = 0; l < levels; ++l) {
        const TextAssetPtr& pack = cache->levelPacks[static_cast<size_t>(l)];
        if (l == _level || l == _level + 1 || !pack) continue;
        for (const std::string& path : SplitPackLines(pack->text))
            if (!keep.contains(path)) forgotten += Data.erase(path);
    }
    if (forgotten > 0)
        Log::Info("<<< Cache >>> Let go of " + std::to_string(forgotten) + " libraries of other levels");
}

void Cache::CacheNextPack() {
    Cache* cache = Instance.Get();
    if (!cache) {
        Log::Warning("<<< Cache >>> No cache component; pack caching skipped");
        return;
    }
    if (NextPack >= static_cast<int>(cache->packs.size())) return;
    TextAssetPtr pack = cache->packs[NextPack];
    ++NextPack;
    cache->StartRoutine(PackRoutine(std::move(pack), true));
}

void Cache::CacheAllPacks() {
    Start(AllPacksRoutine(), "caching all packs");
}

std::vector<std::string> Cache::SplitPackLines(std::string_view _text) {
    std::vector<std::string> lines;
    size_t begin = 0;
    for (size_t i = 0; i <= _text.size(); ++i) {
        const bool end = i == _text.size();
        if (!end && _text[i] != '\r' && _text[i] != '\n') continue;
        if (i > begin) lines.emplace_back(_text.substr(begin, i - begin));
        if (!end && _text[i] == '\r' && i + 1 < _text.size() && _text[i + 1] == '\n') ++i;
        begin = i + 1;
    }
    return lines;
}

Routine Cache::LoadStep(std::string _path) {
    // Loaded ahead, nobody would hold it: the layer that shows it reads it then.
    if (LoadsOnDemand(_path)) co_return;
    // No look into Data first: a path queued twice loads twice and the first result stays.
    SpriteAtlasWrapperPtr library;
    co_await SpriteLibrarySource::LoadAsync(_path, library);
    if (library) TryAdd(_path, std::move(library));
}

Routine Cache::PackRoutine(TextAssetPtr _pack, bool _waitFirst) {
    if (_waitFirst) co_await NextFrame{};
    if (!_pack) co_return;
    for (const std::string& path : SplitPackLines(_pack->text)) co_await LoadStep(path);
}

Routine Cache::AllPacksRoutine() {
    co_await NextFrame{};
    Cache* cache = Instance.Get();
    if (!cache) co_return;
    // A copy: the list must not change under the routine while it waits.
    std::vector<TextAssetPtr> all = cache->packs;
    for (TextAssetPtr& pack : all) co_await PackRoutine(pack, true);
}

Routine Cache::DynamicCachingRoutine() {
    float idle = 0;
    while (true) {
        if (!DynamicCacheQueue.empty()) {
            idle = 0;
            std::string path = std::move(DynamicCacheQueue.front());
            DynamicCacheQueue.pop_front();
            co_await LoadStep(std::move(path));
            continue;
        }
        if (StopFlag) co_return;
        idle += Time::DeltaTime();
        if (idle >= IdleWarningInterval) {
            Log::Warning("Dynamic caching is turned on but there is nothing to cache.");
            idle = 0;
        }
        co_await NextFrame{};
    }
}
