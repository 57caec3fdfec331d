/*
 * Loads sprite libraries by path, at once or over frames, through the loaders given to Install or,
 * where one is empty, through the store functions here. Both ways end in Wrap.
 */
#include "game/character/SpriteLibrarySource.h"

#include "platform/core/Log.h"

namespace {
SpriteLibraryPtr StoreLoad(const std::string& _path) {
    // TODO(layers): the resource store arrives with the engine work; until then nothing is found.
    (void)_path;
    return nullptr;
}

Routine StoreLoadAsync(std::string _path, SpriteLibraryPtr& _result) {
    co_await NextFrame{};
    _result = StoreLoad(_path);
}

// Null stays null, so a caller need only test the wrapper to learn that nothing was found.
SpriteAtlasWrapperPtr Wrap(SpriteLibraryPtr _library) {
    return _library ? std::make_shared<SpriteAtlasWrapper>(std::move(_library)) : nullptr;
}
}  // namespace

SpriteAtlasWrapperPtr SpriteLibrarySource::Load(const std::string& _path) {
    return Wrap(Sync ? Sync(_path) : StoreLoad(_path));
}

Routine SpriteLibrarySource::LoadAsync(std::string _path, SpriteAtlasWrapperPtr& _result) {
    // Lives in this routine's frame, so the reference handed to the loader holds across its waits.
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
