/*
 * Answers sprite library requests from a map instead of real resources. The constructor hands
 * SpriteLibrarySource two callbacks that capture this object, and the destructor replaces both
 * with null, so the object must stay alive and in place while loads can be asked for. Either kind
 * of request is noted before the path is looked up, so asking for a path nobody added still counts
 * and yields null.
 */
#pragma once
// Tiny in-memory sprite libraries at resource paths, installed as the layers' library source for one
// test. Counts loads per path; asynchronous loads complete after asyncFrames frames (or the frames
// set for their path in framesFor).
#include <map>
#include <string>
#include <vector>

#include "game/libraries/SpriteLibrarySource.h"
#include "platform/routine/Routine.h"

class FixtureLibraries {
  public:
    FixtureLibraries() {
        SpriteLibrarySource::Install(
            [this](const std::string& _path) {
                ++syncLoads[_path];
                loadOrder.push_back(_path);
                return Find(_path);
            },
            [this](std::string _path, SpriteLibraryPtr& _result) {
                return LoadLater(this, std::move(_path), _result);
            });
    }
    ~FixtureLibraries() { SpriteLibrarySource::Install(nullptr, nullptr); }
    FixtureLibraries(const FixtureLibraries&) = delete;
    FixtureLibraries& operator=(const FixtureLibraries&) = delete;

    // A library at _path with the sprites named by _format for each number (the wildcard is "!!").
    SpriteLibraryPtr Add(const std::string& _path, const std::vector<int>& _numbers,
                         std::string _format = "s !!") {
        auto library = std::make_shared<SpriteLibrary>();
        // Without a slash rfind gives npos, and npos + 1 wraps to 0, so a path such as "Cached"
        // becomes the name whole.
        library->name = _path.substr(_path.rfind('/') + 1);
        library->atlas = std::make_shared<SpriteAtlas>();
        library->filenameFormat = _format;
        for (int n : _numbers) {
            auto sprite = std::make_shared<Sprite>();
            sprite->name = Replace(_format, std::to_string(n));
            library->atlas->Add(sprite);
        }
        // A second Add at the same path replaces the map entry, while holders of the earlier
        // pointer keep the earlier library.
        libraries[_path] = library;
        return library;
    }
    // Numbers first..last.
    static std::vector<int> Range(int _first, int _last) {
        std::vector<int> v;
        for (int i = _first; i <= _last; ++i) v.push_back(i);
        return v;
    }
    SpriteLibraryPtr Find(const std::string& _path) const {
        auto it = libraries.find(_path);
        return it == libraries.end() ? nullptr : it->second;
    }
    int SyncLoads(const std::string& _path) const { return Count(syncLoads, _path); }
    int AsyncLoads(const std::string& _path) const { return Count(asyncLoads, _path); }
    int TotalLoads() const {
        int n = 0;
        for (auto& [p, c] : syncLoads) n += c;
        for (auto& [p, c] : asyncLoads) n += c;
        return n;
    }

    std::map<std::string, SpriteLibraryPtr> libraries;
    std::map<std::string, int> syncLoads;
    std::map<std::string, int> asyncLoads;
    std::vector<std::string> loadOrder;  // every load, in the order asked
    int asyncFrames = 1;
    std::map<std::string, int> framesFor;

  private:
    static std::string Replace(std::string _format, const std::string& _number) {
        // The search resumes where the number was put in, which ends because a number never
        // contains the wildcard.
        for (size_t at = _format.find("!!"); at != std::string::npos; at = _format.find("!!", at))
            _format.replace(at, 2, _number);
        return _format;
    }
    static int Count(const std::map<std::string, int>& _m, const std::string& _p) {
        auto it = _m.find(_p);
        return it == _m.end() ? 0 : it->second;
    }
    // The path is taken by value because the coroutine outlives the call, while _result stays a
    // reference that the caller must keep alive until the routine ends.
    static Routine LoadLater(FixtureLibraries* _self, std::string _path, SpriteLibraryPtr& _result) {
        ++_self->asyncLoads[_path];
        _self->loadOrder.push_back(_path);
        const auto own = _self->framesFor.find(_path);
        const int frames = own == _self->framesFor.end() ? _self->asyncFrames : own->second;
        for (int i = 0; i < frames; ++i) co_await NextFrame{};
        // Looked up after the wait, so a library added meanwhile is found; an unknown path writes
        // null into _result.
        _result = _self->Find(_path);
    }
};
