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
#include "content/ContentCatalog.h"
#include "content/GameBoot.h"
#include "content/SceneKit.h"
#include "game/character/LayerAtlas.h"
#include "game/editor/LayerAtlasLoader.h"
#include "game/gallery/NameRules.h"
#include "game/legal/AgeData.h"
#include "game/photo/PhotoRoomLoader.h"
#include "game/scenes/ButtonBuilding.h"
#include "game/scenes/PagedScrollRect.h"
#include "game/scenes/SceneLoader.h"
#include "game/state/GameData.h"
#include "game/state/SaveCharacters.h"
#include "game/state/SaveSettings.h"
#include "game/state/SceneNames.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/ContentArrival.h"
#include "platform/core/Input.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/services/Application.h"
#include "platform/services/DataFolder.h"
#include "platform/services/GalleryService.h"
#include "platform/services/PreferenceStore.h"
#include "platform/services/TempFolder.h"
#include "platform/ui/Button.h"
#include "platform/ui/ControlBase.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/KeepAspect.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UI.h"
#include "support/ArrivingFiles.h"
#include "support/TestWorld.h"

namespace {
struct KeyBackend : Backend {
    int backs = 0;
    std::vector<std::vector<Touch>> touches;  // one list a frame, in order
    void PollInput() override {
        if (backs > 0) {
            --backs;
            Input::PressKey(KeyCode::Escape);
        }
        if (!touches.empty()) {
            Input::SetTouches(touches.front());
            touches.erase(touches.begin());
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

// Nothing but other controls lies over the control at _screen: it is not under a panel (whose card
// or shade would be there), though it may lie under a neighbour.
bool Uncovered(const ControlBase* _c, Vec2 _screen) {
    for (const Drawable* d : UI::HitTestAll(_screen)) {
        const ControlBase* owner = ControlOf(d->Owner());
        if (owner == _c) return true;
        if (!owner) return false;
    }
    return false;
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

Rect Intersect(Rect _a, Rect _b) {
    const float x0 = std::max(_a.x, _b.x), y0 = std::max(_a.y, _b.y);
    const float x1 = std::min(_a.x + _a.width, _b.x + _b.width),
                y1 = std::min(_a.y + _a.height, _b.y + _b.height);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

bool Inside(Rect _inner, Rect _outer, float _slack) {
    return _inner.x >= _outer.x - _slack && _inner.y >= _outer.y - _slack &&
           _inner.x + _inner.width <= _outer.x + _outer.width + _slack &&
           _inner.y + _inner.height <= _outer.y + _outer.height + _slack;
}

// What of the object can be seen: its bounds clipped by the masks above it (scroll views).
Rect VisibleBounds(const SceneObject* _o) {
    Rect r = _o->Rect().WorldBounds();
    for (const SceneObject* p = _o->Parent(); p; p = p->Parent())
        if (const RectMask* m = p->GetComponent<RectMask>(); m && m->Enabled())
            r = Intersect(r, p->Rect().WorldBounds());
    return r;
}

// How much of her shows under _screen (a control's bounds, screen pixels): the share of points on a
// grid over it where one of her layers draws a pixel that is more than half opaque.
float FigureUnder(const Rect& _screen) {
    constexpr int Grid = 24;
    int hits = 0;
    for (int i = 0; i < Grid; ++i)
        for (int j = 0; j < Grid; ++j) {
            const Vec2 p{_screen.x + _screen.width * (static_cast<float>(i) + 0.5f) / Grid,
                         _screen.y + _screen.height * (static_cast<float>(j) + 0.5f) / Grid};
            bool drawn = false;
            for (Image* img : FindAll<Image>()) {
                const SceneObject* o = img->Owner();
                const Sprite* sp = img->sprite.get();
                if (drawn || !sp || !sp->picture || sp->picture->PixelsReleased() || !o->ShownWithParents() ||
                    img->color.a <= 0 || !o->Parent() || o->Parent()->name != "Stack")
                    continue;
                const Rect d = img->DrawingRect();
                const Vec2 local = o->Rect().WorldToLocal(p);
                const float u = (local.x - d.x) / d.width * sp->fullSize.x - sp->offset.x;
                const float v = (1 - (local.y - d.y) / d.height) * sp->fullSize.y - sp->offset.y;
                if (u < 0 || v < 0 || u >= sp->rect.width || v >= sp->rect.height) continue;
                const Picture& pic = *sp->picture;
                const int px = static_cast<int>(sp->rect.x + u), py = static_cast<int>(sp->rect.y + v);
                if (pic.format != PixelFormat::RGBA32 || px < 0 || py < 0 || px >= pic.width ||
                    py >= pic.height)
                    continue;
                drawn = pic.Row(py)[px * 4 + 3] > 128;
            }
            hits += drawn ? 1 : 0;
        }
    return static_cast<float>(hits) / (Grid * Grid);
}

bool IsAncestor(const SceneObject* _a, const SceneObject* _of) {
    for (const SceneObject* p = _of->Parent(); p; p = p->Parent())
        if (p == _a) return true;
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
    bool galleryRefuses = false;    // the phone refuses photos in its gallery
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
        // Photos saved on the way go to a folder of the test's own, never the user's pictures.
        GalleryService::SetPicturesFolder(data.Path() + "/Pictures");
        GalleryService::SetPermission(GalleryPermission::Granted);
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
        GalleryService::SetPicturesFolder("");
        PreferenceStore::Reset();
    }

    // A player who has answered the gate (or not), one girl kept and one dressed, the tutorial and the
    // rate prompt when asked for.
    void Prepare(bool _answered, bool _tutorial, bool _rate, bool _dressed = true) {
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
            if (into == &list.FullCharacters && !_dressed) continue;
            into->push_back(std::make_shared<SaveCharacter>());
            // The finished girl has the longest name the menu takes: every plate that shows it fits it.
            into->back()->Name =
                into == &list.FullCharacters ? std::string(NameRules::MaxLength, 'W') : "Ana";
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
    // Presses the newest shown control of that name (the one on the panel opened last).
    bool Press(const std::string& _name) {
        std::vector<ControlBase*> all = FindAll<ControlBase>();
        std::reverse(all.begin(), all.end());
        for (ControlBase* c : all) {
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
    // A finger's tap at the middle of what _o shows, as the player gives it.
    void TapOn(const SceneObject* _o) {
        const Rect r = _o->Rect().WorldBounds();
        Touch t;
        t.position = {r.x + r.width / 2, r.y + r.height / 2};
        Touch up = t;
        up.phase = TouchPhase::Ended;
        keys.touches = {{t}, {up}, {}};
        Frames(3);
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

    // Switches each shown tab or tool on in turn (its panel open), checks, and switches it off again.
    void WithEachToggleOn(const std::function<void(const std::string& _name)>& _check) {
        std::vector<Ref<Toggle>> toggles;
        for (Toggle* t : FindAll<Toggle>())
            if (t->IsInteractable() && t->Owner()->ShownWithParents()) toggles.emplace_back(t);
        for (Ref<Toggle>& t : toggles) {
            if (!t || !t->IsInteractable()) continue;
            const std::string name = t->Owner()->Path();
            t->SetIsOn(true);
            Frames(40);
            _check(name);
            if (t) t->SetIsOn(false);
            Frames(40);
        }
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

// Every panel, menu and prompt a scene opens, how to open it, and what back does after it.
std::vector<Case> PanelCases() {
    const std::string cover = SceneNames::Cover, street = SceneNames::LevelSelect;
    return {
        {cover, {"Settings"}, "Settings Menu", Then::Asks},
        {cover, {"Settings", "More Games"}, "Grown-up Check", Then::Closes, "Settings Menu"},
        {cover, {"Settings", "More Games", "Close"}, "Settings Menu", Then::Asks},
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
        {SceneNames::Features, {"Settings", "More Games", "Close"}, "Settings Menu", Then::Leaves},
        {SceneNames::PhotoRoom, {"Delete"}, "Delete Confirmation", Then::Leaves},
        {SceneNames::PhotoRoom, {"Snapshot"}, "Photo Preview", Then::Leaves},
        {SceneNames::PhotoRoom,
         {"Snapshot", "Save Photo"},
         "App Settings",
         Then::Closes,
         "Photo Preview",
         true},
    };
}

// At each screen shape: the controls a player can reach stay on the screen and clear of each other,
// every text fits its box, and her figure (at rest) stands whole inside the stage.
void ExpectLaidOut(const std::string& _where, bool _atRest) {
    const Rect screen{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    const float unit = Screen::ScaleFactor();
    std::vector<const ControlBase*> reachable;
    for (ControlBase* c : FindAll<ControlBase>()) {
        const SceneObject* o = c->Owner();
        if (!c->IsInteractable() || !o->ShownWithParents()) continue;
        const Rect v = Intersect(VisibleBounds(o), screen);
        if (v.width <= 0 || v.height <= 0) continue;  // scrolled out of its view, or off the street's page
        const Rect r = o->Rect().WorldBounds();
        if (r.width >= screen.width && r.height >= screen.height) continue;    // a shade, no target
        if (!Uncovered(c, {v.x + v.width / 2, v.y + v.height / 2})) continue;  // under a panel
        reachable.push_back(c);
        if (!Clipped(o)) continue;
        // Partly seen: fine inside a scroll view or a street that moves it in; not at the screen's edge.
        bool scrolls = false;
        for (const SceneObject* p = o->Parent(); p && !scrolls; p = p->Parent())
            scrolls = p->GetComponent<ScrollRect>() != nullptr;
        EXPECT_TRUE(scrolls || Inside(r, screen, 1)) << _where << ": " << o->Path() << " runs off the screen";
    }
    // Nothing a player presses lies over her while she stands at rest.
    if (_atRest)
        for (const ControlBase* c : reachable) {
            const float under = FigureUnder(VisibleBounds(c->Owner()));
            EXPECT_EQ(under, 0) << _where << ": " << c->Owner()->Path() << " lies over her figure ("
                                << 100 * under << "% of it)";
        }
    for (size_t i = 0; i < reachable.size(); ++i)
        for (size_t j = i + 1; j < reachable.size(); ++j) {
            const SceneObject* a = reachable[i]->Owner();
            const SceneObject* b = reachable[j]->Owner();
            if (IsAncestor(a, b) || IsAncestor(b, a)) continue;
            const Rect both = Intersect(VisibleBounds(a), VisibleBounds(b));
            EXPECT_FALSE(both.width > unit && both.height > unit)
                << _where << ": " << a->Path() << " and " << b->Path() << " overlap by " << both.width / unit
                << " x " << both.height / unit << " units";
        }
    for (Text* t : FindAll<Text>()) {
        const SceneObject* o = t->Owner();
        if (!t->Enabled() || t->text.empty() || !o->ShownWithParents()) continue;
        const Rect v = Intersect(VisibleBounds(o), screen);
        if (v.width <= 0 || v.height <= 0) continue;
        const Vec2 box = o->Rect().Size();  // the text's own units, as its lines are laid out
        const float width = box.x, height = box.y;
        float widest = 0;
        for (const Text::Line& line : t->Layout()) widest = std::max(widest, line.width);
        if (!t->wrap) widest = std::max(widest, t->PreferredWidth());
        EXPECT_EQ(t->text.find("\u2026"), std::string::npos)
            << _where << ": the text \"" << t->text << "\" of " << o->Path() << " is cut short";
        EXPECT_TRUE(widest <= width + 2 && t->PreferredHeight() <= height + 2)
            << _where << ": the text \"" << t->text << "\" of " << o->Path() << " needs " << widest << " x "
            << t->PreferredHeight() << " units in a box of " << width << " x " << height;
    }
    if (!_atRest) return;
    // Her figure: the character canvas of an editing scene, the model of the studio.
    const Rect safe = Screen::SafeRect();
    for (KeepAspect* k : FindAll<KeepAspect>()) {
        const SceneObject* o = k->Owner();
        if (!o->ShownWithParents() || (o->name != "Anchors" && o->name != "Model")) continue;
        const Rect r = o->Rect().WorldBounds();
        EXPECT_TRUE(Inside(r, safe, unit))
            << _where << ": her figure " << o->Path() << " (" << r.x / unit << ", " << r.y / unit << ", "
            << r.width / unit << " x " << r.height / unit << ") leaves the stage";
    }
}

TEST_F(ReachScenesTest, EverySceneFitsEveryScreenShape) {
    const std::vector<std::pair<int, int>> shapes = {{1080, 1920}, {1080, 2400}, {1536, 2048}, {720, 1280}};
    for (const auto& [w, h] : shapes) {
        Screen::SetSize(w, h);
        for (const std::string& scene : SceneManager::RegisteredNames()) {
            if (scene == "Boot" || scene == "Transition") continue;
            const std::string where = scene + " at " + std::to_string(w) + "x" + std::to_string(h);
            SCOPED_TRACE(where);
            Prepare(true, false, false);
            ASSERT_TRUE(Open(scene)) << where << " did not finish loading";
            ExpectLaidOut(where, true);
            // The "Saved!" plate that answers Save covers no control and stays on the screen.
            if (Press("Save")) {
                const SceneObject* mark = Shown("Saved Mark");
                ASSERT_TRUE(mark) << where << ": Save showed no plate";
                const Rect m = mark->Rect().WorldBounds();
                EXPECT_TRUE(Inside(m, Screen::SafeRect(), 1))
                    << where << ": the saved plate leaves the screen";
                for (ControlBase* c : FindAll<ControlBase>()) {
                    const SceneObject* o = c->Owner();
                    if (!c->IsInteractable() || !o->ShownWithParents() || IsAncestor(o, mark)) continue;
                    const Rect both = Intersect(m, VisibleBounds(o));
                    EXPECT_FALSE(both.width > 1 && both.height > 1)
                        << where << ": the saved plate lies over " << o->Path();
                }
            }
            // Each page of a paged strip (the street's buildings and their plates).
            for (PagedScrollRect* paged : FindAll<PagedScrollRect>())
                for (int page = 1; page < paged->pages; ++page) {
                    paged->MoveRight();
                    Frames(40);
                    ExpectLaidOut(where + " on page " + std::to_string(page), true);
                }
            WithEachToggleOn(
                [&](const std::string& _name) { ExpectLaidOut(where + " with " + _name + " on", false); });
        }
        // Each panel, menu and prompt over its scene.
        for (const Case& c : PanelCases()) {
            std::string where = c.scene + " at " + std::to_string(w) + "x" + std::to_string(h);
            for (const std::string& step : c.open) where += " > " + step;
            SCOPED_TRACE(where);
            Prepare(true, false, false);
            GalleryService::SetPermission(c.galleryRefuses ? GalleryPermission::Denied
                                                           : GalleryPermission::Granted);
            ASSERT_TRUE(Open(c.scene)) << where << " did not finish loading";
            for (const std::string& name : c.open) ASSERT_TRUE(Press(name)) << where << ": no " << name;
            ExpectLaidOut(where, false);
        }
    }
    Screen::SetSize(1080, 1920);
}

// At each screen shape the gate's open lists stay on its card, their jumps clear of every control of
// the card.
TEST_F(ReachScenesTest, GateListsStayOnTheGate) {
    Prepare(false, false, false);
    ASSERT_TRUE(Open(SceneNames::Cover));
    for (const auto& [w, h] :
         std::vector<std::pair<int, int>>{{1080, 1920}, {1080, 2400}, {1536, 2048}, {720, 1280}}) {
        Screen::SetSize(w, h);
        Frames(2);
        for (const char* list : {"Year", "Month", "Day"}) {
            const std::string where =
                std::string("the gate's ") + list + " list at " + std::to_string(w) + "x" + std::to_string(h);
            ASSERT_TRUE(Press(list)) << where;
            ExpectLaidOut(where, false);
            const SceneObject* card = Shown("Age Panel")->FindDescendant("Card");
            ASSERT_TRUE(card) << where;
            const Rect bounds = card->Rect().WorldBounds();
            std::vector<const SceneObject*> open = {FindObject("List"), FindObject("Jump Up"),
                                                    FindObject("Jump Down")};
            ASSERT_TRUE(open[0] && open[1] && open[2]) << where;
            for (const SceneObject* o : open)
                EXPECT_TRUE(Inside(o->Rect().WorldBounds(), bounds, 1))
                    << where << ": " << o->Path() << " leaves the card";
            for (ControlBase* c : FindAll<ControlBase>()) {
                if (!IsAncestor(card, c->Owner())) continue;
                for (size_t i = 1; i < open.size(); ++i) {
                    const Rect both =
                        Intersect(open[i]->Rect().WorldBounds(), c->Owner()->Rect().WorldBounds());
                    EXPECT_FALSE(both.width > 1 && both.height > 1)
                        << where << ": " << open[i]->name << " lies over " << c->Owner()->Path();
                }
            }
            for (Dropdown* d : FindAll<Dropdown>())
                if (d->IsExpanded()) d->Hide();
            Frames(40);
        }
    }
    Screen::SetSize(1080, 1920);
}

TEST_F(ReachScenesTest, EveryControlOfEverySceneTakesAFinger) {
    ASSERT_TRUE(std::filesystem::exists(std::string(DRESSUP_ASSET_DIR) + "/catalog.json"))
        << "the built content is missing at " << DRESSUP_ASSET_DIR;
    for (const std::string& scene : SceneManager::RegisteredNames()) {
        if (scene == "Boot" || scene == "Transition") continue;  // they pass on to another scene at once
        SCOPED_TRACE(scene);
        Prepare(true, false, false);
        ASSERT_TRUE(Open(scene)) << scene << " did not finish loading";
        ExpectFingerSized(scene);
        WithEachToggleOn(
            [&](const std::string& _name) { ExpectFingerSized(scene + " with " + _name + " on"); });
    }
}

// Each panel, menu and prompt: its controls take a finger; one back closes it and nothing else; the
// next back does what the scene's back does.
TEST_F(ReachScenesTest, BackClosesTheTopmostThingThenDoesTheScenesBack) {
    const std::vector<Case> cases = PanelCases();
    for (const Case& c : cases) {
        std::ostringstream where;
        where << c.scene;
        for (const std::string& s : c.open) where << " > " << s;
        SCOPED_TRACE(where.str());
        Prepare(true, false, false);
        GalleryService::SetPermission(c.galleryRefuses ? GalleryPermission::Denied
                                                       : GalleryPermission::Granted);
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
                EXPECT_FALSE(Changing())
                    << where.str() << ": the next back left the scene, not " << c.beneath;
                EXPECT_FALSE(Shown("Exit Confirmation")) << where.str() << ": the next back asked to leave";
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

// The first start and the first visits: the gate answers no back press and its lists take a finger;
// leaving from the cover says what is kept; a building tapped during the tutorial is picked; the
// greyed studio says what opens it; the rate prompt closes on back like any panel.
TEST_F(ReachScenesTest, FirstRunGateTutorialStudioPromptsAndLeaving) {
    Prepare(false, false, false);
    ASSERT_TRUE(Open(SceneNames::Cover));
    ASSERT_TRUE(Shown("Age Gate"));
    ExpectFingerSized("the age gate");
    for (const char* list : {"Year", "Month", "Day"}) {
        ASSERT_TRUE(Press(list));
        ExpectFingerSized(std::string("the age gate's ") + list + " list");
        Back();
        for (Dropdown* d : FindAll<Dropdown>())
            EXPECT_FALSE(d->IsExpanded()) << "back left the " << list << " list open";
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

    // The words and pictures beside a check box or a slider take its tap.
    Prepare(true, false, false);
    ASSERT_TRUE(Open(SceneNames::Cover));
    ASSERT_TRUE(Press("Settings"));
    SceneObject* calm = Shown("Calm Motion");
    ASSERT_TRUE(calm);
    Toggle* box = calm->GetComponent<Toggle>();
    const bool wasOn = box->IsOn();
    TapOn(calm->FindChild("Label"));
    EXPECT_NE(box->IsOn(), wasOn) << "a tap on \"Calm motion\" left its box as it was";
    TapOn(calm->FindChild("Label"));
    SceneObject* music = Shown("Music Slider");
    ASSERT_TRUE(music);
    TapOn(music->FindChild("Icon"));
    EXPECT_EQ(music->GetComponent<Slider>()->Value(), 0) << "a tap on the music picture did not turn it down";
    Back();

    // Leaving from the cover: only a player who has made someone is told her characters are kept.
    for (const bool made : {true, false}) {
        Prepare(true, false, false);
        if (!made) std::filesystem::remove(DataFolder::File(SaveCharacters::DefaultFilename));
        GameData::CharacterList = nullptr;  // the cover has not read the list yet
        ASSERT_TRUE(Open(SceneNames::Cover));
        Back();
        SceneObject* asks = Shown("Exit Confirmation");
        ASSERT_TRUE(asks);
        const Text* line = asks->FindDescendant("Text")->GetComponent<Text>();
        EXPECT_EQ(line->text, made ? "Your characters are saved." : "See you soon!");
        Back();
    }

    Prepare(true, true, false);
    ASSERT_TRUE(Open(SceneNames::LevelSelect));
    ASSERT_TRUE(Shown("Tutorial"));
    ExpectFingerSized("the tutorial");
    // A tap on the building the strip shows ends the tutorial and picks its job.
    RunSeconds(2.5f);  // the strip has scrolled past the studio by now
    const SceneObject* passing = nullptr;
    for (ButtonBuilding* b : FindAll<ButtonBuilding>()) {
        const Rect r = b->Owner()->Rect().WorldBounds();
        const float middle = r.x + r.width / 2;
        if (middle > 200 && middle < static_cast<float>(Screen::Width()) - 200) passing = b->Owner();
    }
    ASSERT_TRUE(passing) << "no building in view during the tutorial";
    TapOn(passing);
    EXPECT_FALSE(Shown("Tutorial")) << "a tap on a building left the tutorial up";
    EXPECT_TRUE(Shown("Character Choice")) << "a tap on a building during the tutorial did not pick it";
    EXPECT_FALSE(GameData::Settings->Tutorial);

    // Nobody dressed yet: the studio is greyed, and a tap on it says what opens it.
    Prepare(true, false, false, false);
    ASSERT_TRUE(Open(SceneNames::LevelSelect));
    for (PagedScrollRect* paged : FindAll<PagedScrollRect>())
        for (int page = 1; page < paged->pages; ++page) paged->MoveRight();
    Frames(40);
    SceneObject* studio = FindObject("Building 7");
    ASSERT_TRUE(studio);
    EXPECT_FALSE(Shown("Hint"));
    TapOn(studio);
    EXPECT_TRUE(Shown("Hint")) << "a tap on the greyed studio said nothing";
    EXPECT_FALSE(Changing());
    RunSeconds(3);
    EXPECT_FALSE(Shown("Hint")) << "the studio's hint stays";

    Prepare(true, false, true);
    ASSERT_TRUE(Open(SceneNames::LevelSelect));
    ASSERT_TRUE(Shown("Rate Prompt"));
    ExpectFingerSized("the rate prompt");
    Back();
    EXPECT_FALSE(Shown("Rate Prompt"));
    EXPECT_FALSE(Changing()) << "back left the street with the rate prompt";
}
}  // namespace

// In the browser a scene loaded in the background is built once the files it names have arrived:
// for each scene a player reaches, at each level, its builder reads nothing still on its way then.
TEST_F(ReachScenesTest, EverySceneIsBuiltFromFilesItNames) {
    std::vector<std::string> content;
    for (const auto& e : std::filesystem::recursive_directory_iterator(DRESSUP_ASSET_DIR))
        if (e.is_regular_file()) content.push_back(e.path().string());
    const int levels = ContentCatalog::Current().LevelCount();
    for (const char* scene : {SceneNames::LevelSelect, SceneNames::PhotoRoom, SceneNames::Features,
                              SceneNames::Makeup, SceneNames::Dressup})
        for (int level = 0; level < levels; ++level) {
            const std::string where = std::string(scene) + " at level " + std::to_string(level);
            SCOPED_TRACE(where);
            Prepare(true, false, false);
            {  // the studio's girl wears what she was saved with, not the first of each
                auto list = SaveCharacters::Load();
                list->FullCharacters[0]->Layers = {std::make_shared<SaveLayer>("Hair", 1, 2),
                                                   std::make_shared<SaveLayer>("Bluza", 2, 0)};
                list->Save();
            }
            Kit::ForgetLibraries();  // each build reads all it takes
            // Everything is still on its way but what the boot, the loading screen and the scene name
            // (asked again each frame: what a room names follows the girl she is).
            ASSERT_FALSE(SceneManager::BuildReadsOf(scene).empty()) << where << " names nothing";
            ArrivingFiles files;
            uint64_t askedAt = ~0ull;
            ContentArrival::Install([&](const std::string& _start) {
                if (askedAt != Time::FrameCount()) {
                    askedAt = Time::FrameCount();
                    std::vector<std::string> named;
                    for (const char* s : {SceneNames::Boot, SceneNames::Transition, scene})
                        for (const std::string& start : SceneManager::BuildReadsOf(s)) named.push_back(start);
                    files.coming.clear();
                    for (const std::string& file : content)
                        if (std::none_of(named.begin(), named.end(), [&](const std::string& _s) {
                                return file.compare(0, _s.size(), _s) == 0;
                            }))
                            files.coming.insert(file);
                }
                const auto it = files.coming.lower_bound(_start);
                return it != files.coming.end() && it->compare(0, _start.size(), _start) == 0;
            });
            logLines.clear();
            GameBoot::Enter(scene, level);
            bool built = false;
            for (int i = 0; i < 600 && !built; ++i) {
                Frames(1);
                for (Scene* loaded : SceneManager::LoadedScenes()) built = built || loaded->Name() == scene;
            }
            ASSERT_TRUE(built) << where << " was not built";
            Frames(30);
            for (const std::string& line : logLines)
                EXPECT_EQ(line.find("was read before its files arrived"), std::string::npos)
                    << where << ": " << line;
            ContentArrival::Install({});  // the rest arrives: what waited for it finishes, as in the page
            Frames(30);
            Engine::Reset();
        }
}

// The studio opens once the girl it shows first (the newest) has arrived; a girl further back waits for her
// own libraries when the arrows turn to her, the one before her shown meanwhile, and shows once they are in.
TEST_F(ReachScenesTest, TheStudioWaitsOnlyForTheGirlsItShowsFirst) {
    Prepare(true, false, false);
    {
        auto list = SaveCharacters::Load();
        list->FullCharacters.clear();
        for (int hair = 0; hair < 3; ++hair) {
            list->FullCharacters.push_back(std::make_shared<SaveCharacter>());
            list->FullCharacters.back()->Name = "Girl " + std::to_string(hair);
            list->FullCharacters.back()->Layers = {std::make_shared<SaveLayer>("Hair", hair, 0)};
        }
        list->Save();
    }
    Kit::ForgetLibraries();
    const std::string oldest = ResourceStore::FullPath("Libraries/Hair/Hair 1", "");
    ArrivingFiles files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(DRESSUP_ASSET_DIR))
        if (e.is_regular_file() && e.path().string().rfind(oldest + ".", 0) == 0)
            files.coming.insert(e.path().string());
    ASSERT_FALSE(files.coming.empty());
    logLines.clear();
    ASSERT_TRUE(Open(SceneNames::PhotoRoom)) << "the studio waited for a girl it does not show yet";
    auto* studio = FindFirst<PhotoRoomLoader>();
    ASSERT_TRUE(studio);
    LayerAtlas* hair = nullptr;
    for (LayerAtlas* layer : FindAll<LayerAtlas>())
        if (layer->Name() == "Hair") hair = layer;
    ASSERT_TRUE(hair);
    // The library it shows, once in: none while one is still on its way.
    const auto shown = [&]() -> std::string {
        return hair->library && hair->CurrentSprite() && hair->LibraryArriving().empty() ? hair->LibraryPath()
                                                                                         : "";
    };
    EXPECT_EQ(studio->currentCharacterIndex, 2);
    EXPECT_EQ(shown(), "Libraries/Hair/Hair 3");
    for (int press = 0; press < 2; ++press) {
        studio->OnClickLeft();
        Frames(60);
    }
    // The girl before her stays whole on the layers while the oldest girl's hair is on its way.
    EXPECT_EQ(studio->currentCharacterIndex, 1);
    EXPECT_EQ(shown(), "Libraries/Hair/Hair 2");
    ContentArrival::Install({});
    files.coming.clear();
    Frames(60);
    EXPECT_EQ(studio->currentCharacterIndex, 0);
    EXPECT_EQ(shown(), "Libraries/Hair/Hair 1") << "the oldest girl never showed";
    for (const std::string& line : logLines)
        EXPECT_EQ(line.find("was read before its files arrived"), std::string::npos) << line;
}
