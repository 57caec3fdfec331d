/*
 * Builds three buttons with the same name under different parents and checks that Controls::Find
 * picks them out by the trailing part of their path, matching whole object names.
 */
#include <gtest/gtest.h>

#include "app/Controls.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "support/TestWorld.h"

namespace {
class ControlsTest : public TestWorld {};

Button* MakeButton(const char* _name, SceneObject* _parent) {
    SceneObject* o = SceneObject::Create(_name, _parent);
    o->AddComponent<Image>();
    return o->AddComponent<Button>();
}
}  // namespace

TEST_F(ControlsTest, ControlsThatShareANameAreToldApartByTheEndOfTheirPath) {
    SceneObject* root = SceneObject::Create("Canvas");
    SceneObject* preview = SceneObject::Create("Photo Preview", root);
    SceneObject* panel = SceneObject::Create("App Settings", root);
    MakeButton("Close", preview);
    // The only one switched off, so the interactable flag below shows that the right button was
    // found.
    MakeButton("Close", panel)->SetInteractable(false);
    // Its parent's name ends in "App Settings", which a plain text suffix match would wrongly
    // accept.
    MakeButton("Close", SceneObject::Create("Not App Settings", root));
    EXPECT_EQ(Controls::Find("Close").size(), 3u);
    ASSERT_EQ(Controls::Find("App Settings/Close").size(), 1u);
    EXPECT_FALSE(Controls::Find("App Settings/Close")[0].interactable);
    EXPECT_EQ(Controls::Find("Canvas/Photo Preview/Close").size(), 1u);
    EXPECT_TRUE(Controls::Find("Settings/Close").empty()) << "whole names only";
    EXPECT_TRUE(Controls::Find("Photo Preview/Missing").empty());
}
