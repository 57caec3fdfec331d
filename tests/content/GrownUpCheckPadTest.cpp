// The grown-up check as the game builds it: every key of its number pad is big enough for a finger and
// the whole pad fits a phone's and a tablet's screen.
#include <string>
#include <vector>

#include "app/App.h"
#include "game/legal/AgeData.h"
#include "game/legal/ExternalLink.h"
#include "game/legal/GrownUpCheck.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "support/TestWorld.h"

namespace {
constexpr float MinKey = 126;  // reference units

class GrownUpCheckPadTest : public TestWorld {
  protected:
    // The lock is static state, so it is reset here to keep an earlier test from deciding how the
    // check opens.
    void SetUp() override {
        TestWorld::SetUp();
        previousRoot = ResourceStore::Root();
        ResourceStore::SetRoot(DRESSUP_ASSET_DIR);
        App::RegisterScenes();
        GrownUpCheck::ResetLock();
    }
    // The world goes first, while the content root is still the one its objects were built from.
    // The screen size, age flag and link template are shared by the whole process and are put back
    // for later tests.
    void TearDown() override {
        TestWorld::TearDown();
        Screen::SetSize(1080, 1920);
        ResourceStore::SetRoot(previousRoot);
        AgeData::IsUnderage = false;
        ExternalLink::SetCheckTemplate({});
    }
    std::string previousRoot;
};

TEST_F(GrownUpCheckPadTest, EveryKeyIsAFingerWideAndThePadFitsTheScreen) {
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{1080, 1920}, {1536, 2048}, {720, 1280}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Screen::SetSize(w, h);
        // An underage player is what makes the link below bring up the check instead of opening at
        // once.
        AgeData::IsUnderage = true;
        AgeData::IsKnown = true;
        SceneObject* screen = SceneObject::Create("Screen");
        ExternalLink::Open("https://store.example/game", screen);
        Frames(1);
        GrownUpCheck* check = FindFirst<GrownUpCheck>();
        ASSERT_NE(check, nullptr);
        std::vector<const Button*> keys;
        for (const Ref<Button>& key : check->digitButtons) keys.push_back(key.Get());
        keys.push_back(check->deleteButton.Get());
        keys.push_back(check->okButton.Get());
        keys.push_back(check->closeButton.Get());
        std::vector<Rect> areas;
        for (const Button* key : keys) {
            ASSERT_NE(key, nullptr);
            const Rect r = key->Owner()->Rect().WorldBounds();
            // Bounds are in screen pixels and the minimum is in reference units, so sizes are
            // divided by the scale factor: at a factor of 0.5, a key 63 pixels wide is 126 units
            // and just passes.
            const float units = 1.f / Screen::ScaleFactor();
            EXPECT_GE(r.width * units, MinKey) << key->Owner()->name;
            EXPECT_GE(r.height * units, MinKey) << key->Owner()->name;
            EXPECT_GE(r.x, 0.f) << key->Owner()->name;
            EXPECT_GE(r.y, 0.f) << key->Owner()->name;
            EXPECT_LE(r.x + r.width, static_cast<float>(w)) << key->Owner()->name;
            EXPECT_LE(r.y + r.height, static_cast<float>(h)) << key->Owner()->name;
            // Each key is compared with those measured before it, so a pair is tested once and no
            // key meets itself. The strict comparisons let keys share an edge.
            for (const Rect& other : areas)
                EXPECT_FALSE(r.x < other.x + other.width && other.x < r.x + r.width &&
                             r.y < other.y + other.height && other.y < r.y + r.height)
                    << key->Owner()->name << " overlaps another key";
            areas.push_back(r);
        }
        // The check and its screen are removed and a frame is run, so that the next size finds its
        // own newly built check.
        check->Close();
        SceneObject::Destroy(screen);
        Frames(1);
    }
}
}  // namespace
