// Every scene of the game, every panel, menu and prompt in it, as a child's finger and the back key
// meet them: each control a player can press takes a finger-sized touch, and one back press closes
// the topmost thing shown, alone, before the next does what the scene's back does.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "content/GameBoot.h"
#include "game/editor/LayerAtlasLoader.h"
#include "game/legal/AgeData.h"
#include "game/scenes/SceneLoader.h"
#include "game/scenes/SceneNames.h"
#include "game/state/GameData.h"
#include "game/state/SaveCharacters.h"
#include "game/state/SaveSettings.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "platform/services/Application.h"
#include "platform/services/DataFolder.h"
#include "platform/services/PreferenceStore.h"
#include "platform/services/TempFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlBase.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UI.h"
#include "support/TestWorld.h"

namespace {
struct KeyBackend : Backend {
    int backs = 0;
    void PollInput() override {
        if (backs > 0) {
            --backs;
            Input::PressKey(KeyCode::Escape);
        }
    }
};

const ControlBase* ControlOf(const SceneObject* _o) {
    for (; _o; _o = _o->Parent())
        for (const ControlBase* c : _o->GetComponents<ControlBase>())
            if (c->Enabled()) return c;
    return nullptr;
}

const ControlBase* ControlAt(Vec2 _screen) {
    const Drawable* top = UI::HitTestTop(_screen);
    return top ? ControlOf(top->Owner()) : nullptr;
}

bool Clipped(const SceneObject* _o) {
    const Rect r = _o->Rect().WorldBounds();
    if (r.x < -0.5f || r.y < -0.5f || r.x + r.width > static_cast<float>(Screen::Width()) + 0.5f ||
        r.y + r.height > static_cast<float>(Screen::Height()) + 0.5f)
        return true;
    for (const SceneObject* p = _o->Parent(); p; p = p->Parent())
        if (const RectMask* m = p->GetComponent<RectMask>(); m && m->Enabled()) {
            const Rect v = p->Rect().WorldBounds();
            if (r.x < v.x - 0.5f || r.y < v.y - 0.5f || r.x + r.width > v.x + v.width + 0.5f ||
                r.y + r.height > v.y + v.height + 0.5f)
                return true;
        }
    return false;
}

// What one back press is expected to leave behind.
enum class Then { Closes, Leaves, Asks, Nothing };

struct Case {
    std::string scene;
    std::vector<std::string> open;  // controls pressed, in order, to bring the thing up
    std::string shown;              // the thing that is then on top
    Then secondBack;                // what the press after its closing does
    std::string beneath = "";       // with Then::Closes: what that press closes
};

class ReachScenesTest : public TestWorld {
  protected:
    TempFolder data;
    std::string previousRoot;
    KeyBackend keys;

    void SetUp() override {
        TestWorld::SetUp();
        Screen::SetSize(1080, 1920);
        previousRoot = ResourceStore::Root();
        ResourceStore::SetRoot(DRESSUP_ASSET_DIR);
        DataFolder::SetPath(data.Path());
        Application::Reset();
        Application::SetQuitHandler([] {});
        Engine::SetBackend(&keys);
        App::RegisterScenes();
    }
    void TearDown() override {
        Engine::SetBackend(nullptr);
        Application::Reset();
        TestWorld::TearDown();
        ResourceStore::SetRoot(previousRoot);
        DataFolder::SetPath("");
        PreferenceStore::Reset();
    }

    // A player who has answered the gate (or not), one girl kept and one dressed, the tutorial and the
    // rate prompt when asked for.
    void Prepare(bool _answered, bool _tutorial, bool _rate) {
        PreferenceStore::Reset();
        if (_answered) PreferenceStore::SetInt("Age", 8);  // a child: links ask for a grown-up first
        AgeData::Age = 8;
        AgeData::IsUnderage = true;
        SaveSettings settings;
        settings.Tutorial = _tutorial;
        settings.RateReminders = _rate ? 2 : 0;
        settings.Save();
        GameData::RateReminderCooldown = _rate ? 0 : 3;
        SaveCharacters list;
        for (auto* into : {&list.BaseCharacters, &list.FullCharacters}) {
            into->push_back(std::make_shared<SaveCharacter>());
            into->back()->Name = "Ana";
            into->back()->Level = 0;
        }
        list.Save();
    }

    bool Open(const std::string& _scene) {
        if (GameBoot::IsGameScene(_scene))
            GameBoot::Enter(_scene, 0);
        else
            SceneManager::LoadScene(_scene);
        for (int i = 0; i < 900; ++i) {
            Frames(1);
            if (SceneManager::ActiveSceneName() == _scene && !Changing() && LayerAtlasLoader::Loaded) {
                Frames(40);  // panels, prompts and arrows settle
                return true;
            }
        }
        return false;
    }
    bool Changing() const {
        SceneLoader* loader = SceneLoader::Instance.Get();
        return SceneManager::IsChangingScene() || SceneManager::LoadedScenes().size() > 2 ||
               (loader && loader->Loading);
    }

    // A shown object of that name (found through what is drawn: every panel has a picture).
    SceneObject* Shown(const std::string& _name) {
        for (Drawable* d : FindAll<Drawable>())
            for (SceneObject* o = d->Owner(); o; o = o->Parent())
                if (o->name == _name && o->ShownWithParents() && !o->IsDestroyPending()) return o;
        return nullptr;
    }
    bool Press(const std::string& _name) {
        for (ControlBase* c : FindAll<ControlBase>()) {
            if (c->Owner()->name != _name || !c->IsInteractable() || !c->Owner()->ShownWithParents())
                continue;
            if (auto* b = dynamic_cast<Button*>(c))
                b->Invoke();
            else if (auto* d = dynamic_cast<Dropdown*>(c))
                d->Show();
            else if (auto* t = dynamic_cast<Toggle*>(c))
                t->SetIsOn(true);
            Frames(40);
            return true;
        }
        return false;
    }
    void Back() {
        keys.backs = 1;
        Frames(1);
        Frames(40);
    }

    // Where the control takes a finger, measured along the lines through its middle.
    static Vec2 Reach(const ControlBase* _c, Vec2 _middle) {
        const float unit = Screen::ScaleFactor();
        auto extent = [&](Vec2 _step) {
            float n = 0;
            while (n < 200 && ControlAt(_middle + _step * ((n + 1) * unit)) == _c) ++n;
            return n;
        };
        return {extent({1, 0}) + extent({-1, 0}), extent({0, 1}) + extent({0, -1})};
    }

    // Every control a player can press, seen from the top: a finger-sized square around its middle
    // reaches it everywhere.
    void ExpectFingerSized(const std::string& _where) {
        const float unit = Screen::ScaleFactor();
        const float half = UI::MinTouchSize / 2 - 1;
        for (ControlBase* c : FindAll<ControlBase>()) {
            const SceneObject* o = c->Owner();
            if (!c->IsInteractable() || !o->ShownWithParents() || Clipped(o)) continue;
            const Rect r = o->Rect().WorldBounds();
            // A shade over the whole screen that catches taps beside a list is no target.
            if (r.width >= static_cast<float>(Screen::Width()) &&
                r.height >= static_cast<float>(Screen::Height()))
                continue;
            const Vec2 middle{r.x + r.width / 2, r.y + r.height / 2};
            // Under a panel (or drawing nothing, as the exit confirmation's opener): not in reach now.
            // Neighbours that overlap are the layout test's to find.
            if (ControlAt(middle) != c) continue;
            bool reached = true;
            for (int i = -3; i <= 3 && reached; ++i)
                for (int j = -3; j <= 3 && reached; ++j) {
                    const Vec2 p =
                        middle +
                        Vec2{half * static_cast<float>(i) / 3, half * static_cast<float>(j) / 3} * unit;
                    if (p.x < 0 || p.y < 0 || p.x > static_cast<float>(Screen::Width()) ||
                        p.y > static_cast<float>(Screen::Height()))
                        continue;  // no finger lands off the screen
                    reached = ControlAt(p) == c;
                }
            if (!reached) {
                const Vec2 reach = Reach(c, middle);
                ADD_FAILURE() << _where << ": " << o->Path() << " takes a finger on " << reach.x << " x "
                              << reach.y << " units around its middle";
            }
        }
    }
};

TEST_F(ReachScenesTest, EveryControlOfEverySceneTakesAFinger) {
    ASSERT_TRUE(std::filesystem::exists(std::string(DRESSUP_ASSET_DIR) + "/catalog.json"))
        << "the built content is missing at " << DRESSUP_ASSET_DIR;
    for (const std::string& scene : SceneManager::RegisteredNames()) {
        if (scene == "Boot" || scene == "Transition") continue;  // they pass on to another scene at once
        SCOPED_TRACE(scene);
        Prepare(true, false, false);
        ASSERT_TRUE(Open(scene)) << scene << " did not finish loading";
        ExpectFingerSized(scene);
        std::vector<Ref<Toggle>> toggles;
        for (Toggle* t : FindAll<Toggle>())
            if (t->IsInteractable() && t->Owner()->ShownWithParents()) toggles.emplace_back(t);
        for (Ref<Toggle>& t : toggles) {
            if (!t || !t->IsInteractable()) continue;
            const std::string name = t->Owner()->Path();
            t->SetIsOn(true);
            Frames(40);
            ExpectFingerSized(scene + " with " + name + " on");
            if (t) t->SetIsOn(false);
            Frames(40);
        }
    }
}

// Each panel, menu and prompt: its controls take a finger; one back closes it and nothing else; the
// next back does what the scene's back does.
TEST_F(ReachScenesTest, BackClosesTheTopmostThingThenDoesTheScenesBack) {
    const std::string cover = SceneNames::Cover, street = SceneNames::LevelSelect;
    const std::vector<Case> cases = {
        {cover, {"Settings"}, "Settings Menu", Then::Asks},
        {cover, {"Settings", "More Games"}, "Grown-up Check", Then::Closes, "Settings Menu"},
        {cover, {"Settings", "Privacy"}, "Privacy Policy", Then::Closes, "Settings Menu"},
        {cover, {"Privacy"}, "Privacy Policy", Then::Asks},
        {street, {"Settings"}, "Settings Menu", Then::Leaves},
        {street, {"Settings", "More Games"}, "Grown-up Check", Then::Closes, "Settings Menu"},
        {street, {"Import"}, "Import Photos", Then::Leaves},
        {street, {"Building 0"}, "Character Choice", Then::Leaves},
        {street, {"Building 0", "Delete"}, "Delete Confirmation", Then::Closes, "Character Choice"},
        {SceneNames::Features, {"Settings"}, "Settings Menu", Then::Leaves},
        {SceneNames::Features, {"Name Plate"}, "Name Menu", Then::Leaves},
        {SceneNames::Makeup, {"Settings"}, "Settings Menu", Then::Leaves},
        {SceneNames::Dressup, {"Settings"}, "Settings Menu", Then::Leaves},
        {SceneNames::Dressup, {"Settings", "More Games"}, "Grown-up Check", Then::Closes, "Settings Menu"},
        {SceneNames::PhotoRoom, {"Delete"}, "Delete Confirmation", Then::Leaves},
        {SceneNames::PhotoRoom, {"Snapshot"}, "Photo Preview", Then::Leaves},
    };
    for (const Case& c : cases) {
        std::ostringstream where;
        where << c.scene;
        for (const std::string& s : c.open) where << " > " << s;
        SCOPED_TRACE(where.str());
        Prepare(true, false, false);
        ASSERT_TRUE(Open(c.scene));
        bool opened = true;
        for (const std::string& name : c.open) opened = opened && Press(name);
        ASSERT_TRUE(opened) << where.str() << ": a control to press is missing";
        ASSERT_TRUE(Shown(c.shown)) << where.str() << " shows no " << c.shown;
        ExpectFingerSized(where.str());
        const bool beneathShown = c.beneath.empty() || Shown(c.beneath);
        Back();
        EXPECT_FALSE(Shown(c.shown)) << where.str() << ": back left " << c.shown << " open";
        EXPECT_FALSE(Changing()) << where.str() << ": back did more than close " << c.shown;
        EXPECT_FALSE(Shown("Exit Confirmation")) << where.str() << ": back asked to leave as well";
        if (!c.beneath.empty() && beneathShown) {
            EXPECT_TRUE(Shown(c.beneath)) << where.str() << ": back closed " << c.beneath << " as well";
        }
        Back();
        switch (c.secondBack) {
            case Then::Closes:
                EXPECT_FALSE(Shown(c.beneath)) << where.str() << ": the next back left " << c.beneath;
                break;
            case Then::Leaves:
                EXPECT_TRUE(Changing() || SceneManager::ActiveSceneName() != c.scene)
                    << where.str() << ": the next back did not leave the scene";
                break;
            case Then::Asks:
                EXPECT_TRUE(Shown("Exit Confirmation")) << where.str() << ": the next back did not ask";
                break;
            case Then::Nothing:
                break;
        }
        for (int i = 0; i < 600 && Changing(); ++i) Frames(1);  // let a scene change finish
    }
}

// The first start: the gate answers no back press, and its lists and panels take a finger; the
// tutorial and the rate prompt on the street close on back like any panel.
TEST_F(ReachScenesTest, TheGateHoldsBackAndTheStreetsPromptsClose) {
    Prepare(false, false, false);
    ASSERT_TRUE(Open(SceneNames::Cover));
    ASSERT_TRUE(Shown("Age Gate"));
    ExpectFingerSized("the age gate");
    for (const char* list : {"Year", "Month", "Day"}) {
        ASSERT_TRUE(Press(list));
        ExpectFingerSized(std::string("the age gate's ") + list + " list");
        Back();
        EXPECT_TRUE(Shown("Age Gate")) << "back closed the gate";
        EXPECT_FALSE(Shown("Exit Confirmation")) << "back asked to leave under the gate";
        // Choosing closes the list.
        Press(list);
        for (Dropdown* d : FindAll<Dropdown>())
            if (d->IsExpanded()) d->Hide();
        Frames(40);
    }
    ASSERT_TRUE(Press("OK"));
    ASSERT_TRUE(Shown("Incorrect Text"));
    ExpectFingerSized("the gate's missing-date panel");
    Back();
    EXPECT_TRUE(Shown("Incorrect Text"));
    Press("Cancel");

    Prepare(true, true, false);
    ASSERT_TRUE(Open(SceneNames::LevelSelect));
    ASSERT_TRUE(Shown("Tutorial"));
    ExpectFingerSized("the tutorial");

    Prepare(true, false, true);
    ASSERT_TRUE(Open(SceneNames::LevelSelect));
    ASSERT_TRUE(Shown("Rate Prompt"));
    ExpectFingerSized("the rate prompt");
    Back();
    EXPECT_FALSE(Shown("Rate Prompt"));
    EXPECT_FALSE(Changing()) << "back left the street with the rate prompt";
}
}  // namespace
