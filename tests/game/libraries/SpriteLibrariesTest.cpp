/*
 * Checks how sprites and sprite lists are looked up by index, where -1 asks for the default and 0
 * and up ask for an item. The atlas wrapper turns an index into a sprite name and, when the
 * default is missing, borrows one from the scene's SceneEmptySprite, while a missing item stays
 * missing. The two list types throw for a bad index instead, but answer with their default when
 * they hold no items. The wrapper tests need the fallback object that the world's set-up puts into
 * the scene, so the tests that destroy it do so for themselves.
 */
#include <set>
#include <stdexcept>

#include "game/character/LayerWorld.h"
#include "game/libraries/LibraryList.h"
#include "game/libraries/LibrarySpriteList.h"

namespace {
class SpriteLibrariesTest : public LayerWorld {};

// Builds a library whose atlas holds one sprite per number. The numbers are those written in the
// sprite names, not indices: number 5 is what index 4 asks for. The wildcard must not be empty, or
// the replacing loop would never end.
SpriteAtlasWrapper Wrap(FixtureLibraries& _libs, const std::vector<int>& _numbers, const std::string& _format,
                        const std::string& _wildcard = "!!") {
    SpriteLibraryPtr lib = _libs.Add("Fixture", {}, _format);
    lib->filenameWildcard = _wildcard;
    // Names are written out here so the case shows what the wrapper must ask the atlas for.
    for (int n : _numbers) {
        auto s = std::make_shared<Sprite>();
        std::string name = _format;
        // Each search goes on from the last replacement: "a!!b!!" with 5 becomes "a5b!!" and then
        // "a5b5".
        for (size_t at = name.find(_wildcard); at != std::string::npos; at = name.find(_wildcard, at))
            name.replace(at, _wildcard.size(), std::to_string(n));
        s->name = name;
        lib->atlas->Add(s);
    }
    return SpriteAtlasWrapper(lib);
}
}  // namespace

TEST_F(SpriteLibrariesTest, GetSpriteNamesItemsFromOneAndFallsBackOnlyForTheDefault) {
    struct Case {
        const char* what;
        std::vector<int> numbers;
        const char* format;
        const char* wildcard;
        int index;
        const char* id;
        const char* expected;
    };
    // The number in a name is the index plus one, so -1 gives "Hair 0", the default. The id
    // matters only when that default is absent: exactly "Hair" gets the empty hair, anything else
    // the plain empty sprite.
    const Case cases[] = {
        {"item 4 is named with 5", {1, 5, 6}, "Hair !!", "!!", 4, "Hair", "Hair 5"},
        {"every wildcard is replaced", {5}, "a!!b!!", "!!", 4, "x", "a5b5"},
        {"another wildcard", {3}, "Eyes #", "#", 2, "Eyes", "Eyes 3"},
        {"default sprite of the library", {0, 1}, "Hair !!", "!!", -1, "Hair", "Hair 0"},
        {"no default: empty hair for Hair", {1}, "Hair !!", "!!", -1, "Hair", "empty hair"},
        {"no default: empty sprite for others", {1}, "Eyes !!", "!!", -1, "Eyes", "empty"},
        {"no default: empty sprite for the empty name", {1}, "Eyes !!", "!!", -1, "", "empty"},
        {"the name test is exact", {1}, "Hair !!", "!!", -1, "hair", "empty"},
        {"a missing item stays missing", {0, 1}, "Hair !!", "!!", 7, "Hair", "(none)"},
        {"the largest index does not overflow", {1}, "s !!", "!!", 2147483647, "", "(none)"},
    };
    for (const Case& c : cases) {
        SpriteAtlasWrapper w = Wrap(libs, c.numbers, c.format, c.wildcard);
        EXPECT_EQ(NameOf(w.GetSprite(c.index, c.id)), c.expected) << c.what;
        // The length counts the default too: numbers {0, 1} give 2.
        EXPECT_EQ(w.Length(), static_cast<int>(c.numbers.size())) << c.what;
    }
    // The result is one more than an int can hold, so the addition has to be done in a wider type.
    EXPECT_EQ(Wrap(libs, {}, "s !!").SpriteName(2147483647), "s 2147483648");
}

TEST_F(SpriteLibrariesTest, DefaultWithoutSceneFallbackIsNothing) {
    SceneObject::Destroy(FindObject("Empty Sprites"));
    Frames(1);
    EXPECT_EQ(SceneEmptySprite::Instance.Get(), nullptr);
    // Sprite 0 is not in the atlas and the scene has no fallback left, so the answer is null even
    // for "Hair".
    EXPECT_EQ(Wrap(libs, {1}, "s !!").GetSprite(-1, "Hair"), nullptr);
}

TEST_F(SpriteLibrariesTest, FirstFallbackComponentWinsUntilItsObjectIsGone) {
    SceneEmptySprite* first = SceneEmptySprite::Instance.Get();
    ASSERT_NE(first, nullptr);
    // Added while the first is alive, so it leaves Instance as it is and gets no later chance to
    // register.
    auto* second = SceneObject::Create("Second")->AddComponent<SceneEmptySprite>();
    EXPECT_EQ(SceneEmptySprite::Instance.Get(), first);
    SceneObject::Destroy(first->Owner());
    Frames(1);
    EXPECT_EQ(SceneEmptySprite::Instance.Get(), nullptr) << "no deregistration: the second never registered";
    auto* third = SceneObject::Create("Third")->AddComponent<SceneEmptySprite>();
    EXPECT_EQ(SceneEmptySprite::Instance.Get(), third);
    (void)second;
}

TEST_F(SpriteLibrariesTest, SpriteListsReturnDefaultsElementsOrFailWithTheirName) {
    LibrarySpriteList list;
    list.name = "Backgrounds";
    list.Fill(Named("default"), {Named("a"), Named("b"), Named("c")});
    LibrarySpriteList empty;
    empty.name = "Nothing";
    empty.defaultSprite = Named("empty default");

    struct Case {
        const LibrarySpriteList* list;
        int index;
        const char* expected;  // nullptr: fails
    };
    // For three elements, 3 is the first index past the end. -2 fails as well, since only -1 means
    // the default, while the empty list gives its default for any index tried here.
    const Case cases[] = {{&list, -1, "default"},
                          {&list, 0, "a"},
                          {&list, 2, "c"},
                          {&list, 3, nullptr},
                          {&list, -2, nullptr},
                          {&empty, 0, "empty default"},
                          {&empty, 5, "empty default"},
                          {&empty, -1, "empty default"}};
    for (const Case& c : cases) {
        if (c.expected) {
            EXPECT_EQ(NameOf(c.list->GetSprite(c.index)), c.expected) << c.list->name << " " << c.index;
        } else {
            try {
                (void)c.list->GetSprite(c.index);
                ADD_FAILURE() << "index " << c.index << " should fail";
            } catch (const std::out_of_range& e) {
                EXPECT_EQ(std::string(e.what()),
                          "Invalid index (" + std::to_string(c.index) + ") for sprite list Backgrounds");
            }
        }
    }

    EXPECT_EQ(NameOf(empty.GetRandomSprite()), "empty default");
    std::set<std::string> drawn;
    // With three equally likely sprites, the chance that 200 draws miss one is about (2/3) to the
    // power 200 for each, so the comparison below does not fail by bad luck.
    for (int i = 0; i < 200; ++i) drawn.insert(NameOf(list.GetRandomSprite()));
    EXPECT_EQ(drawn, (std::set<std::string>{"a", "b", "c"}))
        << "uniform over the elements, never the default";
}

TEST_F(SpriteLibrariesTest, LibraryListFollowsTheSameRule) {
    auto item = [](const char* _n) {
        auto l = std::make_shared<LibrarySpriteList>();
        l->name = _n;
        return l;
    };
    LibraryList lists;
    lists.name = "Clothes";
    lists.defaultItem = item("default");
    lists.items = {item("x"), item("y")};
    EXPECT_EQ(lists.GetList(-1)->name, "default");
    EXPECT_EQ(lists.GetList(1)->name, "y");
    try {
        (void)lists.GetList(2);
        ADD_FAILURE() << "index 2 should fail";
    } catch (const std::out_of_range& e) {
        EXPECT_EQ(std::string(e.what()), "Invalid index (2) for library Clothes");
    }
    // Without items the default answers even index 9, which would have thrown a moment ago.
    lists.items.clear();
    EXPECT_EQ(lists.GetList(9)->name, "default");
}
