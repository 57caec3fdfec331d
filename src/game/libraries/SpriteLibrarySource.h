#pragma once
// Where the layers and the cache get their sprite libraries: the resource store, unless a test or a
// tool installs another source (an in-memory set of libraries, a counting wrapper).
#include <functional>
#include <string>

#include "game/libraries/SpriteAtlasWrapper.h"
#include "platform/routine/Routine.h"

class SpriteLibrarySource {
  public:
    // Synchronous: the library at _path, or nullptr when there is none.
    using SyncLoader = std::function<SpriteLibraryPtr(const std::string& _path)>;
    // Asynchronous: a routine that finishes on a later frame with _result set (nullptr when none).
    using AsyncLoader = std::function<Routine(std::string _path, SpriteLibraryPtr& _result)>;

    static SpriteAtlasWrapperPtr Load(const std::string& _path);
    // Awaited by the caller; _result must outlive the routine (a local of the awaiting routine).
    static Routine LoadAsync(std::string _path, SpriteAtlasWrapperPtr& _result);

    // Replaces the source; empty loaders restore the resource store.
    static void Install(SyncLoader _sync, AsyncLoader _async);

  private:
    static inline SyncLoader Sync;
    static inline AsyncLoader Async;
};
