/*
 * Builds a scene that shows the game's motion pieces side by side: patrolling cars, gliding
 * clouds, a drop-in panel, and buttons with different transitions. The registered builder calls
 * MotionDemo::Build, which adds the backdrop, clouds and street first and the controls last, so
 * the controls draw on top. The building functions create nodes and fill in the fields of the
 * components they attach; the movement itself is left to those components. Route points and cars
 * share one coordinate space centred on the street scene, and the pictures of the scenery come
 * from the level select's libraries.
 */
#include "content/MotionDemo.h"

#include <cmath>
#include <string>

#include "content/SceneFlowKit.h"
#include "content/SceneKit.h"
#include "content/SettingsMenu.h"
#include "game/effects/AnimGoToDestination.h"
#include "game/effects/AnimPatrolWithCut.h"
#include "game/effects/RatePanelAnimation.h"
#include "game/scenes/ButtonDisabler.h"
#include "game/scenes/ButtonFadeTransition.h"
#include "game/scenes/ButtonPanel.h"
#include "game/scenes/ButtonPanelClose.h"
#include "game/state/SceneNames.h"
#include "platform/core/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"

namespace {
using namespace Kit;

const char* const Strip = "Level Select/Strip";

// The street scene's space: 1080 x 700, centred; the street runs along its bottom.
constexpr float StreetY = -262;   // cars on the street
// Heights count from the middle of the 700 high scene. A car 110 high centred here spans 157 to
// 267 above the bottom edge, just clear of the 150 high street; at StreetY it spans 33 to 143 and
// stays inside it.
constexpr float ParkedY = -138;   // cars in their parking places, farther back
// Half the scene is 540 and half a car 90, so a car has left the scene at 630; 660 keeps 30 to
// spare. A wider car needs a larger value.
constexpr float OffScreen = 660;  // beyond either edge, where the cut hides the jump

// A marker without size or picture, measured from the scene's centre exactly as the car is in
// AddCar, so the same x and y name the same spot for both.
SceneObject* Point(SceneObject* _route, const std::string& _name, float _x, float _y) {
    return Placed(_name, _route, {0.5f, 0.5f}, {_x, _y}, {0, 0});
}

// The position is that of the button measured from the middle of the parent's bottom edge. The
// label's box starts 8 above the button's lower edge, which lifts its middle by 4.
Button* Wide(SceneObject* _parent, const std::string& _name, const std::string& _label,
             const std::string& _sprite, Vec2 _position, Vec2 _size = {320, 130}) {
    SceneObject* o = Placed(_name, _parent, {0.5f, 0}, _position, _size);
    Image* img = AddImage(o, Ui(_sprite), Color::White(), true);
    Button* b = AddButton(o);
    b->targetGraphic = img;
    AddText(Stretched("Label", o, 0, 8, 0, 0), _label, 50, Color::White());
    return b;
}

// Stacks three pictures: off at the bottom, on above it, the icon over both. The upper two refuse
// touches so that the off picture, which fills the control, receives them.
Toggle* TabToggle(SceneObject* _parent, const std::string& _name, const std::string& _icon, Vec2 _position) {
    SceneObject* o = Placed(_name, _parent, {0.5f, 0}, _position, {150, 150});
    Image* off = AddImage(o, Ui("Tab Off"));
    off->preserveAspect = true;
    SceneObject* onObj = Stretched("On", o);
    Image* on = AddImage(onObj, Ui("Tab On"));
    on->preserveAspect = true;
    on->takesTouches = false;
    SceneObject* iconObj = Stretched("Icon", o, 30, 30, 30, 30);
    Image* icon = AddImage(iconObj, Ui(_icon), Color(1, 1, 1, 1));
    icon->preserveAspect = true;
    icon->takesTouches = false;
    Toggle* t = AddToggle(o);
    t->targetGraphic = off;
    t->graphic = on;
    return t;
}

// A car that bobs while it drives; the patrol pauses its controller while it is parked.
void AddCar(SceneObject* _scene, SceneObject* _parked, SceneObject* _top, int _index, int _count,
            float _firstDelay) {
    const bool reverse = _index % 2 == 1;
    // Parking places spread along the street, in front of the buildings.
    const float span = 840;
    // Three cars park at -420, 0 and 420. A single car goes to the middle, which also avoids
    // dividing by zero. From six cars on the places are 168 or less apart, so the 180 wide boxes
    // overlap.
    const float x =
        _count > 1 ? -span / 2 + span * static_cast<float>(_index) / static_cast<float>(_count - 1) : 0;
    // Mirrors the whole route for odd cars. Car 0, parked at -420, joins the street at -290,
    // leaves at 660, comes back at -660, turns in at -550 and parks at -420 again. The outermost
    // turning points, at 550 either side, must stay within OffScreen or a car would have to double
    // back.
    const float side = reverse ? -1.f : 1.f;

    SceneObject* route = Stretched("Route " + std::to_string(_index), _scene);
    SceneObject* patrolStart = Point(route, "Patrol Start", x, ParkedY);
    SceneObject* parkingEnd = Point(route, "Parking End", x + side * 130, StreetY);
    SceneObject* cutStart = Point(route, "Cut Start", side * OffScreen, StreetY);
    SceneObject* cutEnd = Point(route, "Cut End", -side * OffScreen, StreetY);
    SceneObject* parkingStart = Point(route, "Parking Start", x - side * 130, StreetY);

    // The parked and street layers both stretch over the same scene, so a position means the same
    // place in either one.
    SceneObject* container = Stretched("Car " + std::to_string(_index), _parked);
    SceneObject* car = Vehicle(container, SpriteOf(Strip, "Vehicle"), {0.5f, 0.5f}, {x, ParkedY}, {180, 110},
                               {0.5f, 0.5f}, reverse, 4, 16);

    auto* patrol = car->AddComponent<AnimPatrolWithCut>();
    patrol->patrolStart = patrolStart;
    patrol->parkingEnd = parkingEnd;
    patrol->cutStart = cutStart;
    patrol->cutEnd = cutEnd;
    patrol->parkingStart = parkingStart;
    // The level select works out its duration as two parking times plus the drive; counted that
    // way, 7 seconds leave 5 for the street.
    patrol->duration = 7;
    patrol->parkingDuration = 1;
    patrol->idleTime = 2.5f;
    // Staggers the starts by 0.9 seconds, up to 4.5 for the sixth car; the seventh starts together
    // with the first again.
    patrol->initialDelay = _firstDelay + 0.9f * static_cast<float>(_index % 6);
    patrol->reverse = reverse;
    patrol->animators.emplace_back(car->GetComponent<Animator>());
    patrol->parked = _parked;
    patrol->top = _top;
}

void BuildStreet(SceneObject* _root, int _cars, float _firstDelay) {
    SceneObject* scene = Placed("Street Scene", _root, {0.5f, 0.56f}, {0, 0}, {1080, 700});
    // Drawing order, back to front: buildings, parked cars, trees, the street, cars on the street.
    AddImage(Stretched("Sky", scene, 0, 140, 0, 0), nullptr, Color::Hex(0xd4ebff))->takesTouches = false;
    SceneObject* buildings = Stretched("Buildings", scene);
    // Pictures 1 to 3 are used, not 0. At 360 apart and 330 wide, the houses reach 525 either side
    // of the middle, inside the scene's 540.
    for (int i = 0; i < 3; ++i) {
        SceneObject* b = Placed("Building " + std::to_string(i), buildings, {0.5f, 0},
                                {-360.f + 360.f * static_cast<float>(i), 250}, {330, 500}, {0.5f, 0});
        Image* img = AddImage(b, SpriteOf("Level Select/Building " + std::to_string(i + 1), "Building"));
        img->preserveAspect = true;
        img->takesTouches = false;
    }
    SceneObject* parked = Stretched("Parked Layer", scene);
    SceneObject* trees = Stretched("Trees", scene);
    // Trees stand at -540, -180, 180 and 540: in the gaps between the houses and on the scene's
    // edges.
    for (int i = 0; i < 4; ++i) {
        SceneObject* t = Placed("Tree " + std::to_string(i), trees, {0.5f, 0},
                                {-540.f + 360.f * static_cast<float>(i), 120}, {110, 176}, {0.5f, 0});
        AddImage(t, SpriteOf(Strip, "Tree " + std::to_string(i % 2)))->takesTouches = false;
    }
    SceneObject* street = Placed("Street", scene, {0.5f, 0}, {0, 0}, {1080, 150}, {0.5f, 0});
    // Tiles are 258 wide but 256 apart, so neighbours overlap by 2 and no seam shows. Five reach
    // 1282, past the scene's 1080.
    for (int i = 0; i < 5; ++i) {
        SceneObject* tile =
            Placed("Tile", street, {0, 0}, {256.f * static_cast<float>(i), 0}, {258, 150}, {0, 0});
        AddImage(tile, SpriteOf(Strip, "Street"))->takesTouches = false;
    }
    SceneObject* top = Stretched("Street Layer", scene);
    // Both layers must exist by now, since each car is given the two of them. A count of zero
    // leaves the street empty.
    for (int i = 0; i < _cars; ++i) AddCar(scene, parked, top, i, _cars, _firstDelay);
}

void BuildClouds(SceneObject* _root) {
    SceneObject* clouds = Stretched("Clouds", _root);
    for (int i = 0; i < 3; ++i) {
        const float y = -260.f - 170.f * static_cast<float>(i);
        SceneObject* cloud = Placed("Cloud " + std::to_string(i), clouds, {0.5f, 1},
                                    {-640.f + 260.f * static_cast<float>(i), y}, {220, 130});
        AddImage(cloud, SpriteOf(Strip, "Cloud " + std::to_string(i % 2)))->takesTouches = false;
        // Same height as the cloud, so it glides level. At 660 the left edge of a 220 wide cloud
        // is at 550, beyond the street scene's half width of 540.
        SceneObject* end = Placed("Cloud End " + std::to_string(i), clouds, {0.5f, 1}, {660, y}, {0, 0});
        auto* glide = cloud->AddComponent<AnimGoToDestination>();
        glide->end = end;
        // Later clouds have a shorter way and more time: the first covers 1300 in 14 seconds, the
        // third 780 in 24, so the lower ones drift more slowly.
        glide->duration = 14.f + 5.f * static_cast<float>(i);
        glide->startDelay = 0.2f + 0.6f * static_cast<float>(i);
    }
}

// The rate prompt's panel as the demo shows it: it drops in from above the screen.
Template<Component> RatePanel() {
    return Template<RatePanelAnimation>([](SceneObject& _root) {
        _root.name = "Rate Panel";
        _root.Rect().Stretch();
        // The dimmed full-screen picture takes touches, which keeps taps from reaching the
        // controls behind the panel.
        AddImage(&_root, nullptr, Color(0.16f, 0.08f, 0.14f, 0.45f));
        SceneObject* panel = Node("Panel", &_root);
        panel->Rect().anchorMin = {0, 1};
        panel->Rect().anchorMax = {1, 1};
        // With the pivot on its lower edge and the anchor on the screen's top, the offset of 40
        // below puts the whole panel above the screen, whatever its height.
        panel->Rect().pivot = {0.5f, 0};
        panel->Rect().extraSize = {-140, 620};
        panel->Rect().anchorOffset = {0, 40};
        AddImage(panel, Ui("Panel"), Color::White(), true);
        AddText(Placed("Title", panel, {0.5f, 1}, {0, -110}, {800, 100}), "Enjoying the game?", 68, Ink);
        for (int i = 0; i < 5; ++i) {
            SceneObject* star = Placed("Star " + std::to_string(i + 1), panel, {0.5f, 0.5f},
                                       {-320.f + 160.f * static_cast<float>(i), 10}, {140, 140});
            AddImage(star, Ui(i < 4 ? "Star Full" : "Star Empty"))->preserveAspect = true;
        }
        Button* close = Wide(panel, "Close", "Later", "Button Wide Lilac", {0, 100});
        // Closes the root rather than the inner panel, so the dimming goes away with it.
        close->Owner()->AddComponent<ButtonPanelClose>()->panel = &_root;
        // Back closes the panel, as it closes every menu.
        if (AndroidBackButton* back = AndroidBackButton::Instance.Get()) back->RegisterBackClosePanel(&_root);
        // The animation sits on the inner panel, so the dimming layer is not part of what it is
        // attached to.
        return panel->AddComponent<RatePanelAnimation>();
    });
}

void BuildControls(SceneObject* _root) {
    SceneObject* controls = Placed("Controls", _root, {0.5f, 0}, {0, 60}, {1080, 640}, {0.5f, 0});
    Wide(controls, "Press Me", "Hold me", "Button Wide", {-350, 470});
    TabToggle(controls, "Toggle One", "Star Full", {-20, 470});
    TabToggle(controls, "Toggle Two", "Particle Heart", {160, 470});
    // Narrower than the default 320, which at this x would reach 560, past the 540 half width; 220
    // ends at 510, matching the left column.
    Button* once = Wide(controls, "Once", "Once", "Button Wide Lilac", {400, 470}, {220, 130});
    once->Owner()->AddComponent<ButtonDisabler>();

    Button* rate = Wide(controls, "Rate", "Rate panel", "Button Wide Lilac", {-350, 300});
    rate->Owner()->AddComponent<ButtonPanel>()->Initialize(RatePanel());
    Button* fade = Wide(controls, "Fade", "Fade", "Button Wide Green", {0, 300});
    // Leads back to this same scene, as "Loader" does by way of SceneLoader, so the two
    // transitions can be compared.
    fade->Owner()->AddComponent<ButtonFadeTransition>()->sceneName = SceneNames::MotionDemo;
    Button* load = Wide(controls, "Load", "Loader", "Button Wide Green", {350, 300});
    load->onClick.AddPersistentListener([] {
        // The loader is looked up at the press, not while building; without one the press does
        // nothing.
        if (SceneLoader* l = SceneLoader::Instance.Get()) l->LoadScene(SceneNames::MotionDemo);
    });
    SettingsMenu::AddButton(controls, {0.5f, 0}, {0, 110}, 150);
}
}  // namespace

namespace MotionDemo {
void Build(int _cars, float _firstDelay) {
    SceneObject* root = Node("Canvas", nullptr);
    root->Rect().Stretch();
    root->AddComponent<Canvas>();
    AddImage(Stretched("Backdrop", root), nullptr, Color::Hex(0xf6f0fb))->takesTouches = false;
    BuildClouds(root);
    BuildStreet(root, _cars, _firstDelay);
    // Texts and controls keep clear of the screen's cut-outs; the scenery fills the whole screen.
    SceneObject* safe = SafeArea(root);
    AddText(Placed("Title", safe, {0.5f, 1}, {0, -120}, {1000, 120}), "Motion Demo", 88, Ink);
    AddText(Placed("Hint", safe, {0.5f, 1}, {0, -210}, {1000, 70}), "Hold a control: it gives a little", 46,
            InkSoft);
    BuildControls(safe);
    // There is no back arrow here to pass on, unlike in the level select, so the back key gets the
    // quit question instead.
    SceneFlowKit::AskBeforeQuitting(SceneFlowKit::AddBackKey(root, nullptr));
}
}  // namespace MotionDemo

void RegisterMotionDemoScene() {
    // With three cars, the first and third leave by the right edge and the second by the left.
    SceneManager::Register(SceneNames::MotionDemo, [](Scene&) { MotionDemo::Build(3); });
}
