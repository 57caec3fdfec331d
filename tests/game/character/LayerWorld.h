#pragma once
// Shared fixture of the layer tests: a test world with fixture libraries, a scene fallback, a log of
// particle bursts and helpers to build layers the way scene data does (fields set before Awake).
#include <functional>
#include <string>
#include <vector>

#include "game/cache/Cache.h"
#include "game/character/ButtonReset.h"
#include "game/character/FixtureLibraries.h"
#include "game/character/LayerAtlas.h"
#include "game/character/LayerParticles.h"
#include "game/character/LayerToolButton.h"
#include "game/libraries/SceneEmptySprite.h"
#include "game/state/GameData.h"
#include "game/state/SceneData.h"
#include "platform/ui/Image.h"
#include "support/TestWorld.h"

struct BurstSeen {
    Vec2 position;
    float size = 0;
    float distance = 0;
};

class LayerWorld : public TestWorld {
  protected:
    void SetUp() override {
        TestWorld::SetUp();
        Cache::ResetForTests();
        GameData::Level = 0;
        SceneData::sceneToLoad = "Features";
        LayerParticles::Watch = [this](Vec2 _p, float _s, float _d) { bursts.push_back({_p, _s, _d}); };
        SceneObject* o = SceneObject::Create("Empty Sprites");
        auto* empty = o->AddComponent<SceneEmptySprite>();
        empty->emptySprite = Named("empty");
        empty->emptyHair = Named("empty hair");
    }
    void TearDown() override {
        LayerParticles::Watch = nullptr;
        Cache::ResetForTests();
        TestWorld::TearDown();
    }

    static SpritePtr Named(const std::string& _name) {
        auto s = std::make_shared<Sprite>();
        s->name = _name;
        return s;
    }
    static std::string NameOf(const SpritePtr& _s) { return _s ? _s->name : "(none)"; }

    // A layer on its own object with an image; _setup runs before Awake, as scene data would.
    template <class T>
    T* MakeLayer(const std::string& _name, const std::function<void(T&)>& _setup = {},
                 SceneObject* _parent = nullptr) {
        T* layer = nullptr;
        {
            BuildScope scope;
            SceneObject* o = SceneObject::Create(_name, _parent);
            o->AddComponent<Image>();
            layer = o->AddComponent<T>();
            if (_setup) _setup(*layer);
        }
        return layer;
    }
    static Image* NewCanvas(const std::string& _name) {
        return SceneObject::Create(_name)->AddComponent<Image>();
    }
    static SceneObject* Anchor(const std::string& _name, Vec2 _position) {
        SceneObject* o = SceneObject::Create(_name);
        o->Rect().anchorMin = o->Rect().anchorMax = {0, 0};
        o->Rect().anchorOffset = _position;
        return o;
    }
    static std::string Shown(const LayerAtlas* _layer) { return NameOf(_layer->CurrentSprite()); }
    // Fixture libraries _family 1.._count (the later ones with sprites named t, u, ...) with every
    // one but the first read on demand, as the boot marks the variant packs.
    void OnDemandFamily(const std::string& _family, int _count) {
        auto pack = std::make_shared<TextAsset>();
        for (int i = 1; i <= _count; ++i) {
            const std::string path = _family + " " + std::to_string(i);
            libs.Add(path, {1, 2}, i == 1 ? "s !!" : std::string(1, static_cast<char>('s' + i - 1)) + " !!");
            if (i > 1) pack->text += path + "\n";
        }
        Cache::LoadOnDemand(pack);
    }

    FixtureLibraries libs;
    std::vector<BurstSeen> bursts;
};

// A pre-placed tool button that records what its layer handed over.
class FakePreplacedButton : public PreplacedToolButton {
  public:
    std::vector<std::pair<int, int>> setIndexCalls;
    ItemGetter defaultItem;
    ChangeAction changeAction;
    ItemGetter compositeDefaultItem;
    ChangeAction compositeChangeAction;
    SpriteAtlasWrapperPtr thumbnails;
    std::string id;
    int compositeCutoff = 0;
    int framesToInitialize = 1;
    bool initialized = false;

    void SetIndex(int _index, int _compositeIndex) override {
        setIndexCalls.emplace_back(_index, _compositeIndex);
    }
    Routine Initialize(ButtonMulti*, std::function<void(PreplacedToolButton*)> _assign, SpritePtr,
                       SpriteAtlasWrapperPtr _thumbnails, ItemGetter _defaultItem, ChangeAction _changeAction,
                       std::string _id, int _compositeCutoff, ItemGetter _compositeDefaultItem,
                       ChangeAction _compositeChangeAction) override {
        if (_assign) _assign(this);
        thumbnails = std::move(_thumbnails);
        defaultItem = std::move(_defaultItem);
        changeAction = std::move(_changeAction);
        id = std::move(_id);
        compositeCutoff = _compositeCutoff;
        compositeDefaultItem = std::move(_compositeDefaultItem);
        compositeChangeAction = std::move(_compositeChangeAction);
        for (int i = 0; i < framesToInitialize; ++i) co_await NextFrame{};
        initialized = true;
    }
};
