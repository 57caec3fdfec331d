// The saver against real save records and the real characters.xml in a scratch data folder.
#include <filesystem>
#include <string>
#include <vector>

#include "game/editor/LayerAtlasSaver.h"
#include "game/state/GameData.h"
#include "game/state/SaveCharacters.h"
#include "game/state/SaveProblem.h"
#include "platform/services/DataFolder.h"
#include "platform/services/TempFolder.h"
#include "support/TestWorld.h"

namespace {
// The saver only reads a layer's values and name.
class ValueLayer : public LayerAtlas {};

// Field order matters, since the tests fill this by position: {"Lips", 2, 11, true} sets
// reverseSaving, and a fifth value sets soloIndex. Left out, index and color stay at -1, meaning
// nothing chosen.
struct LayerValues {
    std::string name;
    int index = -1;
    int color = -1;
    bool reverseSaving = false;
    bool soloIndex = false;
};

// Every record is copied into a SaveLayer of its own, so two characters made from the same list do
// not share records and a change to one cannot show in the other.
std::shared_ptr<SaveCharacter> MakeCharacter(const std::string& _name,
                                             const std::vector<SaveLayer>& _layers) {
    auto c = std::make_shared<SaveCharacter>();
    c->Name = _name;
    for (auto& l : _layers) c->Layers.push_back(std::make_shared<SaveLayer>(l));
    return c;
}

// Returns the first record with that ID, or null. The character still owns it, so the pointer is
// good only while that record lives.
const SaveLayer* Find(const SaveCharacter& _c, const std::string& _id) {
    for (auto& l : _c.Layers)
        if (l->ID == _id) return l.get();
    return nullptr;
}

// Copies the records out of their shared pointers, so comparing two results compares names and
// numbers in order, not addresses.
std::vector<SaveLayer> Values(const SaveCharacter& _c) {
    std::vector<SaveLayer> out;
    for (auto& l : _c.Layers) out.push_back(*l);
    return out;
}
}  // namespace

// Runs the saver on a character list, a working character and a scratch folder of its own. A test
// fills the layers, calls Save, then looks at three places: the list in memory, the working
// character, and the file read back. Save behaves in two ways: with features set it stores a base
// character, otherwise it is the dress-up save, which adds a finished character only when
// saveToFile is set.
class LayerAtlasSaverTest : public TestWorld {
  protected:
    void SetUp() override {
        TestWorld::SetUp();
        // ResetState empties and uses this folder, so the path has to be set first.
        folder = temp.Path();
        ResetState();
    }
    // A fresh character list, working character, saver and data folder (also between table cases).
    void ResetState() {
        // Wipes files as well as game state, so FileWritten can only report a save made after this
        // point.
        std::filesystem::remove_all(folder);
        // The saver updates in place an entry made during the same journey. Starting a new one
        // keeps an earlier table case from being taken for part of this one.
        GameData::StartJourney();
        DataFolder::SetPath(folder.string());
        GameData::CharacterList = std::make_shared<SaveCharacters>();
        GameData::CurrentCharacter = std::make_shared<SaveCharacter>();
        GameData::CurrentCharacter->Name = "Mira";
        // -1 means that no stored character is being edited, so a features save appends a new
        // entry.
        GameData::characterIndexToOverwrite = -1;
        GameData::characterChange = false;
        GameData::Level = 0;
        // A new saver starts with no layers and with its switches off. Tests therefore set
        // features or saveToFile after ResetState, not before it.
        saver = SceneObject::Create("Save")->AddComponent<LayerAtlasSaver>();
    }
    void TearDown() override {
        // The list and the character are globals that would outlive the test, so they are released
        // before the base class takes its world down.
        GameData::CharacterList.reset();
        GameData::CurrentCharacter.reset();
        GameData::characterIndexToOverwrite = -1;
        std::filesystem::remove_all(folder);
        TestWorld::TearDown();
    }

    // The scene owns the layer and the saver only refers to it, so a test can go on changing the
    // returned layer between saves. Additional layers are saved after the regular ones, whatever
    // the order of the calls.
    LayerAtlas* AddLayer(const LayerValues& _v, bool _additional = false) {
        LayerAtlas* layer = SceneObject::Create(_v.name)->AddComponent<ValueLayer>();
        layer->Index = _v.index;
        layer->Color = _v.color;
        layer->reverseSaving = _v.reverseSaving;
        layer->soloIndex = _v.soloIndex;
        if (_additional)
            saver->RegisterAdditionalLayer(layer);
        else
            saver->layers.emplace_back(layer);
        return layer;
    }
    bool FileWritten() const { return std::filesystem::exists(folder / SaveCharacters::DefaultFilename); }
    // Parses the file into a new list, so what it shows really reached the disk and is not the
    // list in memory.
    std::shared_ptr<SaveCharacters> Reload() const {
        return SaveCharacters::LoadFrom((folder / SaveCharacters::DefaultFilename).string());
    }
    // A stored base character being edited, as the level select hands it over.
    void EditStored(const std::shared_ptr<SaveCharacter>& _stored) {
        GameData::CharacterList->BaseCharacters.push_back(_stored);
        GameData::characterIndexToOverwrite =
            static_cast<int>(GameData::CharacterList->BaseCharacters.size()) - 1;
        GameData::CurrentCharacter = std::make_shared<SaveCharacter>(*_stored);
    }

    TempFolder temp;  // its own, so runs side by side do not share files
    std::filesystem::path folder;
    LayerAtlasSaver* saver = nullptr;
};

// With index -1 the character is new: she becomes entry 0 and the index moves to her, so the next
// save knows where she is. Hair comes last because it is an additional layer.
TEST_F(LayerAtlasSaverTest, FirstFeaturesSaveOfNewCharacterAppendsEveryLayerInOrder) {
    saver->features = true;
    AddLayer({"Character", 2, 4});
    AddLayer({"Nose", 0, 1});
    AddLayer({"Hair", 1, 6}, true);
    saver->Save();

    auto& base = GameData::CharacterList->BaseCharacters;
    ASSERT_EQ(base.size(), 1u);
    EXPECT_EQ(GameData::characterIndexToOverwrite, 0);
    EXPECT_FALSE(GameData::characterChange);
    const std::vector<SaveLayer> expected{{"Character", 2, 4}, {"Nose", 0, 1}, {"Hair", 1, 6}};
    EXPECT_EQ(Values(*base[0]), expected);
    EXPECT_EQ(base[0]->Name, "Mira");
    ASSERT_TRUE(FileWritten());
    auto reloaded = Reload();
    ASSERT_EQ(reloaded->BaseCharacters.size(), 1u);
    EXPECT_EQ(Values(*reloaded->BaseCharacters[0]), expected);
}

// Character 2, 4 matches the stored record, so there is no change to fork for. Shoes has no layer
// in the scene and is kept, and Eyes has no record yet and is added at the end without counting as
// a change.
TEST_F(LayerAtlasSaverTest, UnchangedValuesUpdateTheEntryInPlaceAndKeepAddedLayers) {
    saver->features = true;
    auto stored = MakeCharacter("Mira", {{"Character", 2, 4}, {"Shoes", 3, 3}});
    EditStored(stored);
    AddLayer({"Character", 2, 4});
    AddLayer({"Eyes", 1, 5});
    saver->Save();

    auto& base = GameData::CharacterList->BaseCharacters;
    ASSERT_EQ(base.size(), 1u);
    EXPECT_EQ(GameData::characterIndexToOverwrite, 0);
    EXPECT_FALSE(GameData::characterChange);
    const std::vector<SaveLayer> expected{{"Character", 2, 4}, {"Shoes", 3, 3}, {"Eyes", 1, 5}};
    EXPECT_EQ(Values(*base[0]), expected);
    // Whoever still holds the old object sees it unchanged, as the next check shows: no Eyes in
    // it.
    EXPECT_NE(base[0], stored) << "the entry is replaced by a copy";
    EXPECT_EQ(Values(*stored), (std::vector<SaveLayer>{{"Character", 2, 4}, {"Shoes", 3, 3}}));
    EXPECT_EQ(Values(*Reload()->BaseCharacters[0]), expected);
}

// A changed nose or a changed name is each enough by itself to keep the stored girl and add
// another. The list goes from Other, Mira to Other, Mira and the new one, with the index moving
// from 1 to 2.
TEST_F(LayerAtlasSaverTest, ChangedValueOrNameIsStoredAsNewEntryAfterTheOldOne) {
    struct Case {
        const char* what;
        int nose;
        const char* name;
    };
    for (const Case& c : {Case{"nose", 4, "Mira"}, Case{"name", 1, "Lena"}}) {
        SCOPED_TRACE(c.what);
        ResetState();
        saver->features = true;
        // Puts another character in front, so the edited entry is number 1 and a saver that
        // wrongly used entry 0 would be noticed.
        GameData::CharacterList->BaseCharacters.push_back(MakeCharacter("Other", {}));
        EditStored(MakeCharacter("Mira", {{"Nose", 1, 2}}));
        GameData::CurrentCharacter->Name = c.name;
        AddLayer({"Nose", c.nose, 2});
        saver->Save();

        auto& base = GameData::CharacterList->BaseCharacters;
        ASSERT_EQ(base.size(), 3u);
        EXPECT_EQ(base[1]->Name, "Mira");
        EXPECT_EQ(Values(*base[1]), (std::vector<SaveLayer>{{"Nose", 1, 2}}));
        EXPECT_EQ(base[2]->Name, c.name);
        EXPECT_EQ(Values(*base[2]), (std::vector<SaveLayer>{{"Nose", c.nose, 2}}));
        EXPECT_EQ(GameData::characterIndexToOverwrite, 2);
        EXPECT_FALSE(GameData::characterChange);
        EXPECT_EQ(Reload()->BaseCharacters.size(), 3u);
    }
}

// With reverseSaving the two values swap places: Index 3 and Color 7 are stored as 7, 3. With
// soloIndex as well, the second value is dropped and stored as -1.
TEST_F(LayerAtlasSaverTest, ReverseSavingStoresColourAsIndex) {
    struct Case {
        bool soloIndex;
        SaveLayer expected;
    };
    for (const Case& c : {Case{true, {"Lips", 7, -1}}, Case{false, {"Lips", 7, 3}}}) {
        SCOPED_TRACE(c.soloIndex);
        SceneObject* o = SceneObject::Create("Lips");
        LayerAtlas* layer = o->AddComponent<ValueLayer>();
        layer->Index = 3;
        layer->Color = 7;
        layer->reverseSaving = true;
        layer->soloIndex = c.soloIndex;
        EXPECT_EQ(*LayerAtlasSaver::CreateSaveLayer(*layer), c.expected);

        // The same rule when an existing record is overwritten.
        GameData::CurrentCharacter = MakeCharacter("Mira", {{"Lips", 0, 0}});
        // This loop does not call ResetState, so the list and the index are renewed by hand.
        // Otherwise the second case would meet the entry stored by the first.
        GameData::CharacterList = std::make_shared<SaveCharacters>();
        GameData::characterIndexToOverwrite = -1;
        saver->features = true;
        saver->layers = {Ref<LayerAtlas>(layer)};
        saver->Save();
        EXPECT_EQ(*GameData::CharacterList->BaseCharacters.back()->Layers[0], c.expected);
    }
}

// Saving also writes the layers back to the working character, by the same rule as the stored
// entry. Lips with 2, 11 becomes 11, 2, Eyebrows with soloIndex becomes 12, -1, and Blush, which
// had no record, gets one.
TEST_F(LayerAtlasSaverTest, FeaturesSaveBringsTheWorkingCharacterUpToDateByTheStoreRule) {
    saver->features = true;
    GameData::CurrentCharacter = MakeCharacter(
        "Mira", {{"Character", 0, 0}, {"Eyes", 0, 0}, {"Lips", 1, 9}, {"Eyebrows", 2, 8}, {"Hair", 5, 5}});
    AddLayer({"Character", 3, 4});
    AddLayer({"Eyes", 6, 7});
    AddLayer({"Lips", 2, 11, true});
    AddLayer({"Eyebrows", 1, 12, true, true});
    AddLayer({"Hair", 1, 1});
    AddLayer({"Blush", 2, 3});
    saver->Save();

    const SaveCharacter& current = *GameData::CurrentCharacter;
    EXPECT_EQ(*Find(current, "Character"), (SaveLayer{"Character", 3, 4}));
    EXPECT_EQ(*Find(current, "Eyes"), (SaveLayer{"Eyes", 6, 7}));
    EXPECT_EQ(*Find(current, "Lips"), (SaveLayer{"Lips", 11, 2})) << "a reversed layer keeps both values";
    EXPECT_EQ(*Find(current, "Eyebrows"), (SaveLayer{"Eyebrows", 12, -1}));
    EXPECT_EQ(*Find(current, "Hair"), (SaveLayer{"Hair", 1, 1})) << "every layer, not only the face names";
    ASSERT_NE(Find(current, "Blush"), nullptr);
    EXPECT_EQ(*Find(current, "Blush"), (SaveLayer{"Blush", 2, 3}));
    // The stored entry itself has every layer by the store rule.
    EXPECT_EQ(*Find(*GameData::CharacterList->BaseCharacters[0], "Hair"), (SaveLayer{"Hair", 1, 1}));
    EXPECT_EQ(*Find(*GameData::CharacterList->BaseCharacters[0], "Lips"), (SaveLayer{"Lips", 11, 2}));
}

// A dress-up save with saveToFile does two things: it appends a finished character with clothes
// and level, and it carries the new name to a base character. As Mira was saved earlier, the name
// goes to a copy of her at index 1.
TEST_F(LayerAtlasSaverTest, DressupSaveToFileAppendsFinishedCharacter) {
    EditStored(MakeCharacter("Mira", {{"Character", 1, 1}}));
    GameData::CurrentCharacter->Name = "Mira Rose";
    GameData::Level = 3;
    saver->saveToFile = true;
    AddLayer({"Character", 1, 1});
    AddLayer({"Dress", 3, 5}, true);
    saver->Save();

    auto& list = *GameData::CharacterList;
    ASSERT_EQ(list.FullCharacters.size(), 1u);
    const auto& finished = list.FullCharacters[0];
    EXPECT_EQ(finished->Level, 3);
    EXPECT_EQ(finished->Name, "Mira Rose");
    EXPECT_EQ(Values(*finished), (std::vector<SaveLayer>{{"Character", 1, 1}, {"Dress", 3, 5}}));
    // The working character has to be a separate object with equal values. If it were the finished
    // one itself, later changes in the scene would alter a girl already stored.
    EXPECT_NE(GameData::CurrentCharacter, finished);
    EXPECT_EQ(Values(*GameData::CurrentCharacter), Values(*finished));
    // The girl saved before keeps her name; the renamed one is this journey's copy of her.
    ASSERT_EQ(list.BaseCharacters.size(), 2u);
    EXPECT_EQ(list.BaseCharacters[0]->Name, "Mira");
    EXPECT_EQ(list.BaseCharacters[1]->Name, "Mira Rose");
    EXPECT_EQ(GameData::characterIndexToOverwrite, 1);
    // The dress belongs to the finished character only, so the renamed base copy has just the
    // Character record.
    EXPECT_EQ(Values(*list.BaseCharacters[1]), (std::vector<SaveLayer>{{"Character", 1, 1}}))
        << "base keeps its layers";
    ASSERT_TRUE(FileWritten());
    auto reloaded = Reload();
    ASSERT_EQ(reloaded->FullCharacters.size(), 1u);
    EXPECT_EQ(reloaded->FullCharacters[0]->Level, 3);

    // The same girl saved again stores nothing new; a new outfit is a second finished girl, and the
    // first is never overwritten.
    std::filesystem::remove(folder / SaveCharacters::DefaultFilename);
    saver->Save();
    EXPECT_EQ(list.FullCharacters.size(), 1u);
    EXPECT_FALSE(FileWritten());
    // Additional layer 0 is the dress. One changed colour makes this a different outfit, so a
    // second finished girl is expected.
    saver->additionalLayers[0]->Color = 6;
    saver->Save();
    ASSERT_EQ(list.FullCharacters.size(), 2u);
    EXPECT_EQ(*Find(*list.FullCharacters[0], "Dress"), (SaveLayer{"Dress", 3, 5}));
    EXPECT_EQ(Reload()->FullCharacters.size(), 2u);
}

// Without saveToFile the outfit and the level stay on the working character and no finished
// character is stored. Only a new name gives the file something to learn: Mira writes nothing,
// Nina does.
TEST_F(LayerAtlasSaverTest, DressupSaveWithoutFileWritesOnlyOnRename) {
    struct Case {
        const char* currentName;
        bool written;
    };
    for (const Case& c : {Case{"Mira", false}, Case{"Nina", true}}) {
        SCOPED_TRACE(c.currentName);
        ResetState();
        EditStored(MakeCharacter("Mira", {}));
        GameData::CurrentCharacter->Name = c.currentName;
        GameData::Level = 2;
        AddLayer({"Dress", 2, 4}, true);
        saver->Save();

        EXPECT_EQ(FileWritten(), c.written);
        EXPECT_TRUE(GameData::CharacterList->FullCharacters.empty());
        EXPECT_EQ(GameData::CurrentCharacter->Level, 2);
        EXPECT_EQ(Values(*GameData::CurrentCharacter), (std::vector<SaveLayer>{{"Dress", 2, 4}}));
        EXPECT_EQ(GameData::CharacterList->BaseCharacters.back()->Name, c.currentName);
        EXPECT_EQ(GameData::CharacterList->BaseCharacters[0]->Name, "Mira") << "the saved girl as she was";
    }
    // A second rename in the same journey renames her copy in place.
    GameData::CurrentCharacter->Name = "Nora";
    saver->Save();
    ASSERT_EQ(GameData::CharacterList->BaseCharacters.size(), 2u);
    EXPECT_EQ(GameData::CharacterList->BaseCharacters[1]->Name, "Nora");
    EXPECT_EQ(Reload()->BaseCharacters[1]->Name, "Nora");
}

// An index outside the list must never be used to reach an entry. The dress-up save has nobody to
// rename and logs that, while the features save treats the girl as new.
TEST_F(LayerAtlasSaverTest, BadIndicesNeverOverwriteAnotherCharacter) {
    // Dressup save of a character that was never saved as a base character: no rename, no crash.
    GameData::CharacterList->BaseCharacters.push_back(MakeCharacter("Other", {}));
    AddLayer({"Dress", 0, 2});
    saver->Save();
    EXPECT_EQ(GameData::CharacterList->BaseCharacters[0]->Name, "Other");
    EXPECT_FALSE(FileWritten());
    EXPECT_TRUE(LogContains("No base character to rename"));

    // A stale index in a features save is saved as a new entry.
    saver->features = true;
    // Only one entry exists, so 5 is past the end. Mira is appended as entry 1 and the index is
    // set to match.
    GameData::characterIndexToOverwrite = 5;
    saver->Save();
    ASSERT_EQ(GameData::CharacterList->BaseCharacters.size(), 2u);
    EXPECT_EQ(GameData::CharacterList->BaseCharacters[0]->Name, "Other");
    EXPECT_EQ(GameData::CharacterList->BaseCharacters[1]->Name, "Mira");
    EXPECT_EQ(GameData::characterIndexToOverwrite, 1);
}

// The saver is not told that the hat is gone, and its list still has the reference. Save has to
// notice the dead layer itself. The frame in between lets the destruction take effect, and after
// it the local pointer must not be used.
TEST_F(LayerAtlasSaverTest, DestroyedLayersAreLeftOut) {
    saver->features = true;
    LayerAtlas* gone = AddLayer({"Hat", 1, 1}, true);
    AddLayer({"Character", 0, 0});
    SceneObject::Destroy(gone->Owner());
    Frames(1);
    saver->Save();
    EXPECT_EQ(Values(*GameData::CharacterList->BaseCharacters[0]),
              (std::vector<SaveLayer>{{"Character", 0, 0}}));
}

// The first save fails at the file, the second succeeds. An entry left in the list by the failed
// try would make the second one store her twice, so both the list and the file have to show
// exactly one.
TEST_F(LayerAtlasSaverTest, SaveAgainAfterAFailedWriteStoresTheCharacterOnce) {
    struct Case {
        const char* what;
        bool features;
    };
    for (const Case& c : {Case{"new base character", true}, Case{"finished character", false}}) {
        SCOPED_TRACE(c.what);
        ResetState();
        saver->features = c.features;
        saver->saveToFile = !c.features;
        // A dress-up save carries the name to a base character, so the finished case needs one in
        // the list. The features case starts from an empty list.
        if (!c.features) EditStored(MakeCharacter("Mira", {}));
        AddLayer({"Nose", 1, 2});
        // A directory with the file's own name cannot be opened for writing, so the write fails
        // the same way on every platform without touching permissions.
        std::filesystem::create_directories(folder / SaveCharacters::DefaultFilename);  // a folder in the way
        // Forgets earlier problems, so what Take returns comes from this save alone.
        SaveProblem::Clear();
        EXPECT_NO_THROW(saver->Save()) << "the way on stays open";
        EXPECT_EQ(SaveProblem::Take(), SaveProblem::NotSaved) << "she hears of the failure";

        std::filesystem::remove_all(folder / SaveCharacters::DefaultFilename);
        saver->Save();
        auto& list = *GameData::CharacterList;
        const size_t stored = c.features ? list.BaseCharacters.size() : list.FullCharacters.size();
        EXPECT_EQ(stored, 1u) << "the failed save left no extra entry behind";
        auto reloaded = Reload();
        EXPECT_EQ(c.features ? reloaded->BaseCharacters.size() : reloaded->FullCharacters.size(), 1u);
        if (c.features) {
            EXPECT_EQ(GameData::characterIndexToOverwrite, 0);
        }
    }
}

// The hard part is the second save: if the renamed copy is already in memory, the names match and
// nothing looks changed. The saver has to remember that the file is behind and write anyway,
// without making a second copy.
TEST_F(LayerAtlasSaverTest, RenameWhoseWriteFailedIsWrittenByTheNextDressupSave) {
    EditStored(MakeCharacter("Mira", {}));
    GameData::CurrentCharacter->Name = "Nina";
    AddLayer({"Dress", 2, 4}, true);
    std::filesystem::create_directories(folder / SaveCharacters::DefaultFilename);  // a folder in the way
    SaveProblem::Clear();
    saver->Save();
    EXPECT_EQ(SaveProblem::Take(), SaveProblem::NotSaved);

    std::filesystem::remove_all(folder / SaveCharacters::DefaultFilename);
    saver->Save();
    ASSERT_TRUE(FileWritten()) << "the rename still has to reach the file";
    ASSERT_EQ(Reload()->BaseCharacters.size(), 2u) << "one copy, not one per attempt";
    EXPECT_EQ(Reload()->BaseCharacters[1]->Name, "Nina");
    EXPECT_EQ(GameData::CharacterList->BaseCharacters[0]->Name, "Mira");
}

// Within one journey the first save makes an entry, or forks a copy if she was stored before, and
// later saves update that entry. For the new girl the count stays at 1. For the saved girl, nose 1
// becomes 3 and forks, so it stays at 2, with the original at entry 0.
TEST_F(LayerAtlasSaverTest, OneJourneyUpdatesTheEntryItMadeOrForkedAndWritesNothingForTheSameRecord) {
    struct Case {
        const char* what;
        bool stored;  // she is a girl saved before this journey
    };
    for (const Case& c : {Case{"new girl", false}, Case{"saved girl", true}}) {
        SCOPED_TRACE(c.what);
        ResetState();
        saver->features = true;
        std::shared_ptr<SaveCharacter> before;
        if (c.stored) {
            before = MakeCharacter("Mira", {{"Nose", 1, 2}});
            EditStored(before);
        }
        LayerAtlas* nose = AddLayer({"Nose", 3, 2});
        // A reference into the current list object, so it follows every change of the entries but
        // would dangle if the list itself were replaced during the case.
        auto& base = GameData::CharacterList->BaseCharacters;
        const size_t expected = c.stored ? 2 : 1;
        // Features, make-up, clothes: each way on saves, each with something changed.
        for (int value : {3, 4, 5}) {
            nose->Index = value;
            saver->Save();
            ASSERT_EQ(base.size(), expected) << "after nose " << value;
            EXPECT_EQ(*Find(*base.back(), "Nose"), (SaveLayer{"Nose", value, 2}));
            EXPECT_EQ(GameData::characterIndexToOverwrite, static_cast<int>(expected) - 1);
        }
        // A new name in the same journey also updates the entry in place and does not add another.
        GameData::CurrentCharacter->Name = "Mira Rose";
        saver->Save();
        ASSERT_EQ(base.size(), expected);
        EXPECT_EQ(base.back()->Name, "Mira Rose");
        if (before) {
            // Compares pointers, so entry 0 has to be the very object stored before the journey
            // and not an equal copy.
            EXPECT_EQ(base[0], before) << "the girl saved earlier is never overwritten";
            EXPECT_EQ(*Find(*before, "Nose"), (SaveLayer{"Nose", 1, 2}));
        }
        auto reloaded = Reload();
        ASSERT_EQ(reloaded->BaseCharacters.size(), expected);
        EXPECT_EQ(reloaded->BaseCharacters.back()->Name, "Mira Rose");

        // The same record again writes nothing.
        std::filesystem::remove(folder / SaveCharacters::DefaultFilename);
        saver->Save();
        EXPECT_FALSE(FileWritten());
        EXPECT_EQ(base.size(), expected);

        // The next journey forks the girl this one kept.
        GameData::StartJourney();
        nose->Index = 6;
        saver->Save();
        EXPECT_EQ(base.size(), expected + 1);
        EXPECT_EQ(*Find(*base[expected - 1], "Nose"), (SaveLayer{"Nose", 5, 2}));
    }
}

// After the failed write, memory has nose 4 while the file never got it. The third save finds no
// difference in memory, yet it must still write.
TEST_F(LayerAtlasSaverTest, AnInPlaceUpdateWhoseWriteFailedIsWrittenByTheNextSave) {
    saver->features = true;
    LayerAtlas* nose = AddLayer({"Nose", 1, 2});
    saver->Save();
    nose->Index = 4;
    // The first save left a regular file at this path, and create_directories cannot put a
    // directory over it, so the whole folder is cleared first.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / SaveCharacters::DefaultFilename);  // a folder in the way
    saver->Save();
    EXPECT_TRUE(LogContains("<<< Save >>>"));
    std::filesystem::remove_all(folder / SaveCharacters::DefaultFilename);
    saver->Save();
    ASSERT_TRUE(FileWritten());
    EXPECT_EQ(*Find(*Reload()->BaseCharacters[0], "Nose"), (SaveLayer{"Nose", 4, 2}));
}

// Leaving stores a features girl only if she was named or edited since NoteLoaded. In every case
// the working character still takes over the layers, so her look is there when the player comes
// back.
TEST_F(LayerAtlasSaverTest, LeavingKeepsHerLookButStoresNoUntouchedUnnamedGirl) {
    struct Case {
        const char* what;
        const char* name;
        bool edit;
        bool stored;
    };
    for (const Case& c : {Case{"untouched", "", false, false}, Case{"named", "Ida", false, true},
                          Case{"edited", "", true, true}}) {
        SCOPED_TRACE(c.what);
        ResetState();
        saver->features = true;
        // ResetState names her Mira, which would count as a named girl, so the name is emptied
        // before the state is noted.
        GameData::CurrentCharacter->Name = "";
        LayerAtlas* hair = AddLayer({"Hair", 0, 0});
        // Marks what counts as untouched, so it has to come after the layers are in place and
        // before the name or the colour changes.
        saver->NoteLoaded();
        GameData::CurrentCharacter->Name = c.name;
        if (c.edit) hair->Color = 3;
        saver->SaveOnLeaving();
        EXPECT_EQ(GameData::CharacterList->BaseCharacters.size(), c.stored ? 1u : 0u);
        EXPECT_EQ(FileWritten(), c.stored);
        ASSERT_NE(Find(*GameData::CurrentCharacter, "Hair"), nullptr);
        EXPECT_EQ(Find(*GameData::CurrentCharacter, "Hair")->Color, c.edit ? 3 : 0);
    }

    // Out of the clothes room she keeps her outfit in the game state; nothing is stored.
    ResetState();
    // Here features is off and saveToFile is on, so a plain Save would append a finished
    // character. SaveOnLeaving must not: the Bluza record and level 4 go to the working character
    // only, and the stored base character keeps its single record.
    EditStored(MakeCharacter("Mira", {{"Character", 1, 1}}));
    GameData::Level = 4;
    saver->saveToFile = true;
    AddLayer({"Character", 1, 1});
    AddLayer({"Bluza", 4, 7}, true);
    saver->NoteLoaded();
    saver->SaveOnLeaving();
    EXPECT_FALSE(FileWritten());
    EXPECT_TRUE(GameData::CharacterList->FullCharacters.empty());
    EXPECT_EQ(Values(*GameData::CurrentCharacter),
              (std::vector<SaveLayer>{{"Character", 1, 1}, {"Bluza", 4, 7}}));
    EXPECT_EQ(GameData::CurrentCharacter->Level, 4);
    EXPECT_EQ(Values(*GameData::CharacterList->BaseCharacters[0]),
              (std::vector<SaveLayer>{{"Character", 1, 1}}));
}
