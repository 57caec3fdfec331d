/*
 * Loads a sprite library through the installed loader, or through the resource store when none is
 * installed, and wraps the result. The two loaders are chosen separately, so installing one alone
 * leaves the other kind of load on the store. A missing library gives a null wrapper.
 */
#include "game/libraries/SpriteLibrarySource.h"

#include "platform/assets/ResourceStore.h"

namespace {
SpriteLibraryPtr StoreLoad(const std::string& _path) {
    return ResourceStore::Load<SpriteLibrary>(_path);
}

Routine StoreLoadAsync(std::string _path, SpriteLibraryPtr& _result) {
    auto request = ResourceStore::LoadAsync<SpriteLibrary>(_path);
    co_await Await(request);
    _result = request->asset;
}

SpriteAtlasWrapperPtr Wrap(SpriteLibraryPtr _library) {
    return _library ? std::make_shared<SpriteAtlasWrapper>(std::move(_library)) : nullptr;
}
}  // namespace

SpriteAtlasWrapperPtr SpriteLibrarySource::Load(const std::string& _path) {
    return Wrap(Sync ? Sync(_path) : StoreLoad(_path));
}

Routine SpriteLibrarySource::LoadAsync(std::string _path, SpriteAtlasWrapperPtr& _result) {
    // Lives in this routine's frame, so the reference given to the loader stays valid while it is
    // awaited.
    SpriteLibraryPtr loaded;
    if (Async)
        co_await Async(_path, loaded);
    else
        co_await StoreLoadAsync(_path, loaded);
    _result = Wrap(std::move(loaded));
}

void SpriteLibrarySource::Install(SyncLoader _sync, AsyncLoader _async) {
    Sync = std::move(_sync);
    Async = std::move(_async);
}
