#include <gtest/gtest.h>

#include "game/state/GameData.h"
#include "game/state/SaveCharacter.h"
#include "game/state/SaveCharacters.h"
#include "game/state/SaveLayer.h"
#include "game/state/SaveSettings.h"
#include "game/state/SceneData.h"

namespace {
// Nothing else in this test binary writes GameData or SceneData, so this sees a fresh process.
TEST(GameState, FreshProcessDefaults) {
    EXPECT_EQ(GameData::Settings, nullptr);
    EXPECT_EQ(GameData::CharacterList, nullptr);
    EXPECT_EQ(GameData::CurrentCharacter, nullptr);
    EXPECT_EQ(GameData::characterIndexToOverwrite, -1);
    EXPECT_FALSE(GameData::characterChange);
    EXPECT_EQ(GameData::Level, 0);
    EXPECT_EQ(GameData::RateReminderCooldown, 3);
    EXPECT_FALSE(SceneData::reqFadein);
    EXPECT_EQ(SceneData::sceneToLoad, "Level Select");
    EXPECT_EQ(SceneData::LastLevel, 0);
}

TEST(GameState, SceneToLoadIsTheSameValueAsSceneToLoadField) {
    const std::string before = SceneData::sceneToLoad;
    SceneData::SceneToLoad = "Dressup";
    EXPECT_EQ(SceneData::sceneToLoad, "Dressup");
    SceneData::sceneToLoad = "Photo Room";
    EXPECT_EQ(SceneData::SceneToLoad, "Photo Room");
    SceneData::sceneToLoad = before;
}

TEST(SaveRecords, ConstructorDefaults) {
    SaveSettings settings;
    EXPECT_FALSE(settings.AdConsent);
    EXPECT_FALSE(settings.Tutorial);
    EXPECT_EQ(settings.RateReminders, 0);
    auto defaults = SaveSettings::DefaultSettings();
    EXPECT_TRUE(defaults->AdConsent);
    EXPECT_TRUE(defaults->Tutorial);
    EXPECT_EQ(defaults->RateReminders, 2);
    EXPECT_STREQ(SaveSettings::DefaultFilename, "settings.xml");

    SaveCharacters list;
    EXPECT_TRUE(list.BaseCharacters.empty());
    EXPECT_TRUE(list.FullCharacters.empty());
    EXPECT_STREQ(SaveCharacters::DefaultFilename, "characters.xml");

    SaveCharacter character;
    EXPECT_EQ(character.Name, "");
    EXPECT_EQ(character.Level, -1);
    EXPECT_TRUE(character.Layers.empty());

    SaveLayer layer;
    EXPECT_EQ(layer.ID, "");
    EXPECT_EQ(layer.Index, -1);
    EXPECT_EQ(layer.Color, -1);
}

TEST(SaveRecords, CopiesOfACharacterStayIndependent) {
    auto stored = std::make_shared<SaveCharacter>();
    stored->Name = "Ana";
    stored->Level = 2;
    stored->Layers.push_back(std::make_shared<SaveLayer>("Eyes", 1, 4));
    stored->Layers.push_back(std::make_shared<SaveLayer>("Lips", -1, 0));

    auto copy = std::make_shared<SaveCharacter>(*stored);
    ASSERT_TRUE(copy->SameAs(*stored));
    ASSERT_EQ(copy->Layers.size(), 2u);
    EXPECT_NE(copy->Layers[0], stored->Layers[0]);  // new layer records, not shared ones
    copy->Name = "Mara";
    copy->Level = 5;
    copy->Layers[0]->Color = 9;
    copy->Layers[1]->ID = "Nose";
    copy->Layers.push_back(std::make_shared<SaveLayer>("Hair", 3, 3));

    EXPECT_EQ(stored->Name, "Ana");
    EXPECT_EQ(stored->Level, 2);
    ASSERT_EQ(stored->Layers.size(), 2u);
    EXPECT_EQ(*stored->Layers[0], SaveLayer("Eyes", 1, 4));
    EXPECT_EQ(*stored->Layers[1], SaveLayer("Lips", -1, 0));

    // Assigning copies deeply too, and editing the source afterwards leaves the copy alone.
    SaveCharacter assigned;
    assigned = *stored;
    stored->Layers[0]->Index = 7;
    EXPECT_EQ(assigned.Layers[0]->Index, 1);
}
}  // namespace
