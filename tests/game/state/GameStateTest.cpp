/*
 * Checks that copying a SaveCharacter, by constructor or by assignment, gives layer records of its
 * own, by editing one side and reading the other.
 */
#include <gtest/gtest.h>

#include "game/state/GameData.h"
#include "game/state/SaveCharacter.h"
#include "game/state/SaveCharacters.h"
#include "game/state/SaveLayer.h"
#include "game/state/SaveSettings.h"
#include "game/state/SceneData.h"

namespace {
TEST(SaveRecords, CopiesOfACharacterStayIndependent) {
    auto stored = std::make_shared<SaveCharacter>();
    stored->Name = "Ana";
    stored->Level = 2;
    stored->Layers.push_back(std::make_shared<SaveLayer>("Eyes", 1, 4));
    stored->Layers.push_back(std::make_shared<SaveLayer>("Lips", -1, 0));

    auto copy = std::make_shared<SaveCharacter>(*stored);
    // Equality by value is settled before the edits, so the later checks show that the edits
    // stayed in the copy, not that the copying went wrong.
    ASSERT_TRUE(copy->SameAs(*stored));
    ASSERT_EQ(copy->Layers.size(), 2u);
    EXPECT_NE(copy->Layers[0], stored->Layers[0]);  // new layer records, not shared ones
    copy->Name = "Mara";
    copy->Level = 5;
    // These two edits go through the layer pointers, so a copy that shared its layers would change
    // stored as well.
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
