// Her work kept on going to the background, offered again, resumed or dropped.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/state/GameData.h"
#include "game/state/SceneData.h"
#include "game/state/WorkInProgress.h"
#include "platform/services/DataFolder.h"
#include "platform/services/PreferenceStore.h"
#include "platform/services/TempFolder.h"

namespace {
// The state under test is static and outlives each test, so it is set up afresh before and cleared
// after; otherwise one test's characters or preferences would reach the next.
class WorkInProgressTest : public ::testing::Test {
  protected:
    void SetUp() override {
        DataFolder::SetPath(folder.Path());
        PreferenceStore::Reset();
        // Two base entries make 0 and 1 valid indexes, which the cases below rely on: 1 is Bea,
        // and 9 lies past the end.
        GameData::CharacterList = std::make_shared<SaveCharacters>();
        for (const char* name : {"Ana", "Bea"}) {
            auto c = std::make_shared<SaveCharacter>();
            c->Name = name;
            GameData::CharacterList->BaseCharacters.push_back(c);
        }
    }
    void TearDown() override {
        PreferenceStore::Reset();
        GameData::CharacterList.reset();
        GameData::CurrentCharacter.reset();
        GameData::characterIndexToOverwrite = -1;
        GameData::StartJourney();
    }
    // What a new run finds: the preferences read again from the file.
    static std::optional<WorkInProgress::Work> NextStart() {
        // Saved before the reset, which drops what is held in memory; the other way round, a work
        // just kept would be lost before it could be read again.
        PreferenceStore::Save();
        PreferenceStore::Reset();
        return WorkInProgress::Pending();
    }
    // Builds a new character on each call, so tests compare what she holds and not the pointer.
    static WorkInProgress::Work Her(const char* _room, int _base, bool _owns) {
        WorkInProgress::Work w;
        w.character = std::make_shared<SaveCharacter>();
        w.character->Name = "Bea";
        w.character->Level = 4;
        w.character->Layers.push_back(std::make_shared<SaveLayer>("Bluza", 4, 2));
        w.room = _room;
        w.baseIndex = _base;
        w.ownsBase = _owns;
        return w;
    }
    TempFolder folder;
};
}  // namespace

TEST_F(WorkInProgressTest, KeptWorkIsOfferedOnTheNextStartAndResumesHerJourney) {
    EXPECT_FALSE(NextStart()) << "nothing kept yet";
    struct Case {
        const char* room;
        int base;
        bool owns;
        int level;  // of the working character after resuming
        int index;  // characterIndexToOverwrite after resuming
    };
    // Dressup owns the existing entry 1, so she keeps level 4 and index 1. Features points at
    // entry 0 without owning it, so the working character goes to level -1 but keeps index 0.
    // Makeup claims entry 9, which isn't there, so both level and index become -1.
    for (const Case& c : {Case{"Dressup", 1, true, 4, 1}, Case{"Features", 0, false, -1, 0},
                          Case{"Makeup", 9, true, -1, -1}}) {
        SCOPED_TRACE(c.room);
        ASSERT_TRUE(WorkInProgress::Keep(Her(c.room, c.base, c.owns)));
        const auto work = NextStart();
        ASSERT_TRUE(work);
        EXPECT_EQ(work->room, c.room);
        EXPECT_TRUE(work->character->SameAs(*Her(c.room, c.base, c.owns).character));
        WorkInProgress::Resume(*work);
        // The journey's level is the kept 4 in every case, even where the working character's own
        // level is -1.
        EXPECT_EQ(GameData::Level, 4);
        EXPECT_EQ(SceneData::LastLevel, 4);
        EXPECT_EQ(GameData::CurrentCharacter->Level, c.level);
        EXPECT_EQ(GameData::CurrentCharacter->Layers.size(), 1u) << "she keeps her outfit";
        EXPECT_EQ(GameData::characterIndexToOverwrite, c.index) << "a base entry that is gone is not used";
        // Ownership counts only if the entry still exists: Makeup owns its base, but index -1
        // leaves no journey base.
        const bool owned = c.owns && c.index >= 0;
        EXPECT_EQ(GameData::journeyBase != nullptr, owned);
        if (owned) {
            // Entry 1 is fixed here because Dressup is the one case that gets this far. It must be
            // the list's own entry, not an equal copy.
            EXPECT_EQ(GameData::journeyBase, GameData::CharacterList->BaseCharacters[1]);
        }
    }
    WorkInProgress::Drop();
    EXPECT_FALSE(NextStart()) << "dropped: no offer";
    EXPECT_FALSE(std::filesystem::exists(DataFolder::File(WorkInProgress::Filename)));
}

TEST_F(WorkInProgressTest, AKeptFileThatCannotBeReadIsDroppedWithAMessage) {
    ASSERT_TRUE(WorkInProgress::Keep(Her("Features", 0, false)));
    PreferenceStore::Save();
    // Cuts the file off in the middle of a tag while the preferences still tell of a kept work.
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before NextStart reads it.
    std::ofstream(DataFolder::File(WorkInProgress::Filename), std::ios::trunc)
        << "<CharacterCollection><Char";
    EXPECT_FALSE(NextStart());
    EXPECT_FALSE(NextStart()) << "and stays dropped";
    // A room that is not an editing scene is never kept.
    EXPECT_FALSE(WorkInProgress::Keep(Her("Photo Room", 0, false)));
}
