#pragma once
// The asset cache: every sprite library loaded ahead of need, kept by resource path for the whole
// process. Fed by packs (text assets listing paths, one per line), level packs and the dynamic queue.
// The paths of an on-demand pack are not loaded ahead: a layer reads one on the worker when she
// wears it, and the cache only points at it while someone shows it.
// All routines belong to the one cache component, which survives scene changes.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "game/libraries/SpriteAtlasWrapper.h"
#include "platform/assets/TextAsset.h"
#include "platform/core/Component.h"
#include "platform/routine/Routine.h"

class Cache : public Component {
  public:
    std::vector<TextAssetPtr> packs;       // started one by one by CacheNextPack
    std::vector<TextAssetPtr> levelPacks;  // indexed by level number

    // Resource path (exact match) to library. Entries are only ever added.
    static inline std::unordered_map<std::string, SpriteAtlasWrapperPtr> Data;
    // Paths waiting for the dynamic-caching routine, first in first out.
    static inline std::deque<std::string> DynamicCacheQueue;

    // The library cached under _path, or the one someone shows from an on-demand path, or nullptr.
    static SpriteAtlasWrapperPtr Find(const std::string& _path);
    // Adds the pair unless _key is present: the first library stored under a path wins. An on-demand
    // path is only pointed at (Shown), never kept.
    static void TryAdd(const std::string& _key, SpriteAtlasWrapperPtr _value);
    // The paths of _pack are loaded by the layers that show them, not ahead by the cache.
    static void LoadOnDemand(const TextAssetPtr& _pack);
    static bool LoadsOnDemand(const std::string& _path);
    // Notes a library shown from an on-demand path, so that others showing it meanwhile share it.
    static void NoteShown(const std::string& _path, const SpriteAtlasWrapperPtr& _value);
    // On: clears the stop flag and starts another dynamic-caching routine. Off: the running routines
    // finish the queue and end.
    static void SetDynamicCaching(bool _value);
    // Caches the level's pack and lets go of the libraries of every other level but the next.
    static void CacheLevel(int _level);
    static void CacheNextPack();
    static void CacheAllPacks();

    // The paths of a pack: lines split at CR LF, CR or LF, empty lines skipped, nothing trimmed.
    static std::vector<std::string> SplitPackLines(std::string_view _text);

    static inline Ref<Cache> Instance;
    static int PackStartIndex() { return NextPack; }
    static bool DynamicCachingStopFlag() { return StopFlag; }
    // Forgets the instance, the map, the queue and the pack counter (tests).
    static void ResetForTests();

  protected:
    void Awake() override;

  private:
    static Routine LoadStep(std::string _path);
    static Routine PackRoutine(TextAssetPtr _pack, bool _waitFirst);
    static Routine AllPacksRoutine();
    static Routine DynamicCachingRoutine();
    static bool Start(Routine _routine, const char* _what);
    static void ForgetLevelsBut(int _level);

    static inline int NextPack = 0;
    static inline bool StopFlag = false;
    static inline std::unordered_set<std::string> OnDemand;
    static inline std::unordered_map<std::string, std::weak_ptr<SpriteAtlasWrapper>> Shown;
};
