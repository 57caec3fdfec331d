// Every scene of the game on a phone with cut-outs: its controls and texts stay inside the safe area
// (also with each tool's panel open) while something still fills the whole screen behind them.
#include <filesystem>
#include <string>
#include <vector>

#include "app/App.h"
#include "content/GameBoot.h"
#include "game/editor/LayerAtlasLoader.h"
#include "game/state/SaveCharacters.h"
#include "game/state/SceneNames.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/Screen.h"
#include "platform/services/DataFolder.h"
#include "platform/services/TempFolder.h"
#include "platform/ui/ControlBase.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "support/TestWorld.h"

namespace {
constexpr int Width = 1080, Height = 2400;
const Insets Cutouts{0, 120, 0, 60};

Rect Intersect(Rect _a, Rect _b) {
    const float x0 = std::max(_a.x, _b.x), y0 = std::max(_a.y, _b.y);
    const float x1 = std::min(_a.x + _a.width, _b.x + _b.width),
                y1 = std::min(_a.y + _a.height, _b.y + _b.height);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// What of the object can be seen: its bounds clipped by the masks above it (scroll views).
Rect VisibleBounds(const SceneObject* _o) {
    Rect r = _o->Rect().WorldBounds();
    for (const SceneObject* p = _o->Parent(); p; p = p->Parent())
        if (const RectMask* m = p->GetComponent<RectMask>(); m && m->Enabled())
            r = Intersect(r, p->Rect().WorldBounds());
    return r;
}

class SafeAreaScenesTest : public TestWorld {
  protected:
    TempFolder data;
    std::string previousRoot;

    void SetUp() override {
        TestWorld::SetUp();
        Screen::SetSize(Width, Height);
        Screen::SetSafeAreaInsets(Cutouts);
        previousRoot = ResourceStore::Root();
        ResourceStore::SetRoot(DRESSUP_ASSET_DIR);
        DataFolder::SetPath(data.Path());
        App::RegisterScenes();
    }
    void TearDown() override {
        TestWorld::TearDown();
        Screen::SetSafeAreaInsets({});
        Screen::SetSize(1080, 1920);
        ResourceStore::SetRoot(previousRoot);
        DataFolder::SetPath("");
    }

    bool Open(const std::string& _scene) {
        if (GameBoot::IsGameScene(_scene))
            GameBoot::Enter(_scene, 0);
        else
            SceneManager::LoadScene(_scene);
        for (int i = 0; i < 900; ++i) {
            Frames(1);
            if (SceneManager::ActiveSceneName() == _scene && !SceneManager::IsChangingScene() &&
                SceneManager::LoadedScenes().size() <= 2 && LayerAtlasLoader::Loaded) {
                Frames(30);  // panels and arrows settle
                return true;
            }
        }
        return false;
    }

    // Every active control and every text with something to read, seen from the player's side.
    void ExpectInside(const std::string& _where) {
        const Rect safe = Screen::SafeRect();
        auto inside = [&](const SceneObject* _o) {
            // What is off the screen (a strip scrolled sideways) is not in a cut-out.
            const Rect r = Intersect(VisibleBounds(_o), {0, 0, Width, Height});
            if (r.width <= 0 || r.height <= 0) return true;  // scrolled out of its view
            constexpr float Slack = 0.5f;
            return r.x >= safe.x - Slack && r.y >= safe.y - Slack &&
                   r.x + r.width <= safe.x + safe.width + Slack &&
                   r.y + r.height <= safe.y + safe.height + Slack;
        };
        for (ControlBase* s : FindAll<ControlBase>()) {
            if (s->Enabled() && s->Owner()->ShownWithParents()) {
                EXPECT_TRUE(inside(s->Owner()))
                    << _where << ": the control " << s->Owner()->Path() << " is in a cut-out";
            }
        }
        for (Text* t : FindAll<Text>()) {
            if (t->Enabled() && !t->text.empty() && t->Owner()->ShownWithParents()) {
                EXPECT_TRUE(inside(t->Owner()))
                    << _where << ": the text " << t->Owner()->Path() << " is in a cut-out";
            }
        }
        bool filled = false;
        for (Image* i : FindAll<Image>()) {
            const Rect r = i->Owner()->Rect().WorldBounds();
            filled = filled || (i->Enabled() && r.x <= 0 && r.y <= 0 && r.x + r.width >= Width &&
                                r.y + r.height >= Height);
        }
        EXPECT_TRUE(filled) << _where << ": nothing fills the screen behind the controls";
    }
};

TEST_F(SafeAreaScenesTest, ControlsStayOutOfTheCutOuts) {
    ASSERT_TRUE(std::filesystem::exists(std::string(DRESSUP_ASSET_DIR) + "/catalog.json"))
        << "the built content is missing at " << DRESSUP_ASSET_DIR;
    for (const std::string& scene : SceneManager::RegisteredNames()) {
        if (scene == "Boot" || scene == "Transition") continue;  // they pass on to another scene at once
        SCOPED_TRACE(scene);
        if (scene == SceneNames::PhotoRoom) {
            // The studio shows finished characters (without one it leaves for the level select).
            SaveCharacters list;
            list.FullCharacters.push_back(std::make_shared<SaveCharacter>());
            list.FullCharacters.back()->Name = "Ana";
            list.FullCharacters.back()->Level = 0;
            list.Save();
        }
        ASSERT_TRUE(Open(scene)) << scene << " did not finish loading";
        ExpectInside(scene);
        // Each tab or tool with its panel open.
        std::vector<Ref<Toggle>> toggles;
        for (Toggle* t : FindAll<Toggle>())
            if (t->IsInteractable()) toggles.emplace_back(t);
        for (Ref<Toggle>& t : toggles) {
            if (!t || !t->IsInteractable()) continue;
            const std::string name = t->Owner()->Path();
            t->SetIsOn(true);
            Frames(40);
            ExpectInside(scene + " with " + name + " on");
            if (t) t->SetIsOn(false);
            Frames(40);
        }
    }
}
}  // namespace
