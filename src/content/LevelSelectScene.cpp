#include "content/LevelSelectScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "content/CharacterCarousel.h"
#include "content/ContentCatalog.h"
#include "content/LegalPanels.h"
#include "content/PhotoScenes.h"
#include "content/SceneFlowKit.h"
#include "content/SceneKit.h"
#include "content/SettingsMenu.h"
#include "game/audio/AudioManager.h"
#include "game/effects/AnimGoToDestination.h"
#include "game/effects/AnimPatrolWithCut.h"
#include "game/effects/CalmMotion.h"
#include "game/gallery/LayerAtlasLoaderPresent.h"
#include "game/scenes/BackKeyWhileShown.h"
#include "game/scenes/ButtonBuilding.h"
#include "game/scenes/ButtonLoadTransition.h"
#include "game/scenes/PagedScrollRect.h"
#include "game/scenes/SceneLevelSelectClouds.h"
#include "game/scenes/SceneLevelSelectTutorial.h"
#include "game/scenes/SceneTrail.h"
#include "game/scenes/SwipeDetector.h"
#include "game/scenes/Test2.h"
#include "game/state/SceneData.h"
#include "game/state/SceneNames.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/ScrollRect.h"

namespace {
using namespace Kit;

constexpr const char* Strip = "Level Select/Strip";
std::string BuildingPictures(size_t _k) {
    return "Level Select/Building " + std::to_string(_k);
}

// The jobs of the buildings, from the content catalog; the photo studio's page follows them.
std::vector<std::string> Jobs() {
    try {
        return ContentCatalog::Current().levels;
    } catch (const CatalogError& _e) {
        Log::Error(std::string("<<< Level Select >>> ") + _e.what());
    }
    return {};
}

// Sizes of the strip for this screen: the buildings fill the height between the top bar and the road
// but never grow so wide that the neighbours stop peeking in at the edges.
struct StripLayout {
    float height = 1920;
    float road = 300;       // the street band at the bottom
    float buildingW = 600;  // a building's box
    float buildingH = 900;
    float width = 7080;          // the scrolled content
    std::vector<float> centres;  // of each page
};

StripLayout Layout(const SceneLevelSelectTutorial& _tutorial) {
    StripLayout l;
    l.height = Screen::CanvasSize().y > 0 ? Screen::CanvasSize().y : 1920.f;
    l.road = std::clamp(l.height * 0.16f, 230.f, 360.f);
    constexpr float Aspect = 370.f / 560.f;  // the building pictures' box
    // Tall screens keep some sky above the plates; short ones give the houses all the room.
    const float sky = std::max(0.f, (l.height - 1500) * 0.25f);
    const float room = l.height - 230 /*top bar*/ - l.road - 190 /*caption*/ - sky;
    l.buildingH = std::min(room, 720.f / Aspect);
    l.buildingW = l.buildingH * Aspect;
    // Each page centres its building: the positions come from the page table of this screen's shape.
    // The pages are about a seventh of the scroll range apart; the street is as long as it takes to
    // put a building, its trees and a gap between neighbours, which still peek in at the edges.
    const float spacing = std::max(780.f, l.buildingW + 200);
    const int pages = _tutorial.PageCount();
    const float step = (_tutorial.GetPage(pages - 1) - _tutorial.GetPage(0)) / static_cast<float>(pages - 1);
    l.width = Screen::ReferenceWidth + spacing / step;
    const float scrollRange = l.width - Screen::ReferenceWidth;
    for (int k = 0; k < pages; ++k)
        l.centres.push_back(_tutorial.GetPage(k) * scrollRange + Screen::ReferenceWidth / 2);
    return l;
}

SceneObject* Root() {
    SceneObject* root = Node("Canvas", nullptr);
    root->Rect().Stretch();
    root->AddComponent<Canvas>();
    return root;
}

// A sky-wide band of clouds, twice: one copy slides in from the left while the other slides out to
// the right, so the sky never runs empty.
void CloudLayer(SceneObject* _root, const std::string& _name, float _bottom, float _loop, float _scale,
                float _alpha, int _seed) {
    SceneObject* band = Node(_name, _root);
    band->Rect().anchorMin = {0, _bottom};
    band->Rect().anchorMax = {1, 1};
    band->Rect().extraSize = {0, 0};
    for (int copy = 0; copy < 2; ++copy) {
        SceneObject* strip = Node(copy == 0 ? "Clouds In" : "Clouds Out", band);
        strip->Rect().anchorMin = {0, 0};
        strip->Rect().anchorMax = {0, 1};
        strip->Rect().pivot = {copy == 0 ? 1.f : 0.f, 0.5f};
        strip->Rect().extraSize = {Screen::ReferenceWidth, 0};
        for (int i = 0; i < 3; ++i) {
            const float x =
                0.12f + 0.34f * static_cast<float>(i) + 0.05f * static_cast<float>((i + _seed) % 2);
            const float y = 0.2f + 0.27f * static_cast<float>((i * 2 + _seed) % 3);
            SceneObject* c = Placed("Cloud", strip, {x, y}, {0, 0}, {340 * _scale, 200 * _scale});
            Image* img =
                AddImage(c, SpriteOf(Strip, (i + _seed) % 2 ? "Cloud 1" : "Cloud 0"), Color(1, 1, 1, _alpha));
            img->preserveAspect = true;
            img->takesTouches = false;
        }
        strip->AddComponent<SceneLevelSelectClouds>()->loopTime = _loop;
    }
}

// Soft hills along the horizon behind the houses, two shades taking turns.
void Hills(SceneObject* _content, const StripLayout& _l) {
    SceneObject* hills = Node("Hills", _content);
    hills->Rect().Stretch();
    const float floor = _l.road * 0.8f;
    for (int i = 0; static_cast<float>(i) * 620.f < _l.width + 600; ++i) {
        const float w = 1100.f + 260.f * static_cast<float>((i * 5) % 3);
        const float h = w * 0.3f;
        SceneObject* hill = Placed("Hill", hills, {0, 0},
                                   {static_cast<float>(i) * 620.f - 300, floor - h * 0.3f}, {w, h}, {0, 0});
        Image* img = AddImage(hill, SpriteOf(Strip, i % 2 ? "Hill 1" : "Hill 0"));
        img->takesTouches = false;
        if (i % 2) hill->MoveToBack();  // the darker ones further back
    }
}

// The street along the bottom of the strip: grass, pavement, the road and its lane marks, in flat
// colours so that it runs the whole length without a seam.
void Road(SceneObject* _content, const StripLayout& _l) {
    SceneObject* road = Node("Road", _content);
    road->Rect().anchorMin = {0, 0};
    road->Rect().anchorMax = {1, 0};
    road->Rect().pivot = {0.5f, 0};
    road->Rect().extraSize = {0, _l.road};
    const auto band = [&](const char* _name, float _from, float _to, Color _color) {
        SceneObject* b = Stretched(_name, road);
        b->Rect().anchorMin = {0, _from};
        b->Rect().anchorMax = {1, _to};
        b->Rect().extraSize = {0, 0};
        AddImage(b, nullptr, _color)->takesTouches = false;
    };
    band("Grass", 0.8f, 1, Color::Hex(0xb8e39a));
    band("Pavement", 0.74f, 0.8f, Color::Hex(0xe6e0d6));
    band("Kerb", 0.72f, 0.74f, Color::Hex(0xc9c2b8));
    band("Asphalt", 0, 0.72f, Color::Hex(0x8c8f9c));
    for (float x = 60; x < _l.width; x += 300) {
        SceneObject* dash = Placed("Lane Mark", road, {0, 0.36f}, {x, 0}, {110, 18}, {0, 0.5f});
        AddImage(dash, Ui("White"), Color(1, 1, 1, 0.9f))->takesTouches = false;
    }
}

// A point of a route, in the street's own space (the space of the cars' containers).
SceneObject* Point(SceneObject* _route, const std::string& _name, float _x, float _y) {
    return Placed(_name, _route, {0, 0}, {_x, _y}, {0, 0});
}

// A car parked in a drive between two houses: it pulls out onto the road, drives the whole street,
// vanishes past one end and comes back from the other, and parks again.
void AddCar(SceneObject* _content, SceneObject* _parked, SceneObject* _moving, const StripLayout& _l,
            int _index, float _parkX, bool _reverse, float _delay) {
    const float lane =
        _l.road * (_reverse ? 0.4f : 0.08f);  // the far lane for one way, the near one for the other
    const float park = _l.road * 0.86f;
    const float side = _reverse ? -1.f : 1.f;
    const float carW = 320, carH = 196;
    SceneObject* route = Stretched("Route " + std::to_string(_index), _content);
    SceneObject* patrolStart = Point(route, "Patrol Start", _parkX, park);
    SceneObject* parkingEnd = Point(route, "Parking End", _parkX + side * 160, lane);
    SceneObject* cutStart = Point(route, "Cut Start", _reverse ? -carW : _l.width + carW, lane);
    SceneObject* cutEnd = Point(route, "Cut End", _reverse ? _l.width + carW : -carW, lane);
    SceneObject* parkingStart = Point(route, "Parking Start", _parkX - side * 160, lane);

    SceneObject* container = Stretched("Car " + std::to_string(_index), _parked);
    SceneObject* car = Vehicle(container, SpriteOf(Strip, "Vehicle"), {0, 0}, {_parkX, park}, {carW, carH},
                               {0.5f, 0}, _reverse, 5, 14);

    auto* patrol = car->AddComponent<AnimPatrolWithCut>();
    patrol->patrolStart = patrolStart;
    patrol->parkingEnd = parkingEnd;
    patrol->cutStart = cutStart;
    patrol->cutEnd = cutEnd;
    patrol->parkingStart = parkingStart;
    patrol->parkingDuration = 1.2f;
    patrol->duration =
        2 * patrol->parkingDuration + (_l.width + 2 * carW) / 650.f;  // about 650 units a second
    patrol->idleTime = 5;
    patrol->initialDelay = _delay;
    patrol->reverse = _reverse;
    patrol->animators.emplace_back(car->GetComponent<Animator>());
    patrol->parked = _parked;
    patrol->top = _moving;
}

// Things that glide across the sky again and again, from beyond one edge to beyond the other.
void AddGlide(SceneObject* _sky, const std::string& _sprite, Vec2 _from, Vec2 _to, Vec2 _size,
              float _duration, float _delay) {
    SceneObject* o = Placed(_sprite, _sky, {0, 0}, _from, _size);
    Image* img = AddImage(o, SpriteOf(Strip, _sprite));
    img->preserveAspect = true;
    img->takesTouches = false;
    SceneObject* end = Placed(_sprite + " End", _sky, {0, 0}, _to, {0, 0});
    auto* glide = o->AddComponent<AnimGoToDestination>();
    glide->end = end;
    glide->duration = _duration;
    glide->startDelay = _delay;
}

// One page: the building (the button), its job on a plate above the roof, trees beside it.
Button* Building(SceneObject* _content, const StripLayout& _l, int _k, const std::string& _job) {
    const float x = _l.centres[static_cast<size_t>(_k)];
    const float floor = _l.road * 0.8f;
    SceneObject* page = Placed("Page " + std::to_string(_k), _content, {0, 0}, {x, floor},
                               {_l.buildingW, _l.buildingH + 170}, {0.5f, 0});
    // Trees on both sides, behind the house.
    for (int side = -1; side <= 1; side += 2) {
        const float h = _l.buildingH * 0.34f;
        SceneObject* tree = Placed("Tree", page, {side < 0 ? 0.f : 1.f, 0}, {side * h * 0.18f, -6},
                                   {h * 0.62f, h}, {0.5f, 0});
        Image* img = AddImage(tree, SpriteOf(Strip, (_k + side) % 2 ? "Tree 1" : "Tree 0"));
        img->preserveAspect = true;
        img->takesTouches = false;
    }
    Button* b = IconButton(page, "Building " + std::to_string(_k), "White", {0.5f, 0}, {0, 0}, 100);
    b->Owner()->Rect().Place({0.5f, 0}, {0, 0}, {_l.buildingW, _l.buildingH}, {0.5f, 0});
    if (auto* img = b->Owner()->GetComponent<Image>()) {
        img->sprite = SpriteOf(BuildingPictures(static_cast<size_t>(_k)), "Building");
        img->preserveAspect = true;
        img->takesTouches = false;
    }
    // Taps land on the house less its sides, so the edge of the next one peeking in takes none.
    AddImage(Stretched("Touch Area", b->Owner(), 70, 0, 70, 0), nullptr, Color::Clear());
    SceneObject* plate =
        Placed("Caption", page, {0.5f, 1}, {0, -10}, {std::max(500.f, _l.buildingW * 0.8f), 130}, {0.5f, 1});
    AddImage(plate, Ui("Name Plate"), Color::White(), true)->takesTouches = false;
    AddText(Stretched("Text", plate, 50, 8, 50, 8), _job, 58, Ink);
    return b;
}

// The character-choice panel: the carousel of her base characters, "New Character" and "This Character".
struct ChoicePanel {
    SceneObject* panel = nullptr;
    Button* newCharacter = nullptr;
    Button* thisCharacter = nullptr;
    SceneObject* carousel = nullptr;  // where the carousel goes
    Button* close = nullptr;
};

ChoicePanel CharacterChoice(SceneObject* _root, float _height) {
    ChoicePanel c;
    c.panel = Stretched("Character Choice", _root);
    AddImage(c.panel, nullptr, Color(0.16f, 0.08f, 0.2f, 0.55f));  // holds the taps meant for the strip
    const float cardH = std::min(1500.f, _height - 110);
    SceneObject* card = Placed("Card", c.panel, {0.5f, 0.5f}, {0, 0}, {960, cardH});
    AddImage(card, Ui("Panel"), Color::White(), true);
    SceneObject* header = Placed("Header", card, {0.5f, 1}, {0, -12}, {700, 130}, {0.5f, 1});
    AddImage(header, Ui("Panel Header"), Color::White(), true);
    AddText(Stretched("Title", header, 20, 0, 20, 0), "Who goes to work?", 58, Color::White());
    c.carousel = Stretched("Carousel Area", card, 30, 200, 30, 150);
    c.newCharacter =
        TextButton(card, "New Character", "New", "Button Wide Lilac", {0.5f, 0}, {-215, 110}, {400, 140}, 60);
    c.thisCharacter = TextButton(card, "This Character", "This one", "Button Wide Green", {0.5f, 0},
                                 {215, 110}, {400, 140}, 60);
    Button* close = IconButton(card, "Close", "Button Close", {1, 1}, {-30, -30}, 120);
    c.close = close;
    Ref<SceneObject> panel(c.panel);
    close->onClick.AddPersistentListener([panel] {
        if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlaySFX("button");
        if (panel) panel->SetActive(false);
    });
    c.panel->AddComponent<BackKeyWhileShown>()->closeButton = close;
    c.panel->SetActive(false);
    return c;
}

// The first-run tutorial: a hand shows the swipe while the strip scrolls by, until "Skip".
SceneObject* TutorialPanel(SceneObject* _parent) {
    SceneObject* panel = Stretched("Tutorial", _parent);
    // The strip scrolls by itself meanwhile; taps go through to the buildings.
    AddImage(panel, nullptr, Color(0.16f, 0.08f, 0.2f, 0.12f))->takesTouches = false;
    // Over the road, so the buildings going by stay in view.
    SceneObject* card = Placed("Card", SafeArea(panel), {0.5f, 0}, {0, 30}, {900, 400}, {0.5f, 0});
    AddImage(card, Ui("Panel"), Color::White(), true);
    AddText(Placed("Text", card, {0.5f, 1}, {90, -40}, {640, 200}, {0.5f, 1}),
            "Swipe along the street and tap a building to pick her job!", 50, Ink);
    SceneObject* hand = Placed("Hand", card, {0, 1}, {110, -140}, {130, 165});
    AddImage(hand, Ui("Tutorial Hand"))->preserveAspect = true;
    Tweens::AnchorPosX(hand->Rect(), 40, 0.9f).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
    TextButton(card, "Skip", "Skip", "Button Wide", {0.5f, 0}, {0, 90}, {360, 130}, 56);
    panel->SetActive(false);
    return panel;
}

void Build(Scene&) {
    SceneObject* root = Root();
    SceneObject* sky = Stretched("Sky", root);
    AddImage(sky, SpriteOf("Level Select/Sky", "Sky"))->takesTouches = false;
    SceneObject* sun = Placed("Sun", root, {1, 1}, {-250, -360}, {300, 300});
    AddImage(sun, SpriteOf(Strip, "Sun"))->takesTouches = false;
    // Its rays turn slowly: a twelfth of a turn matches the picture again, so the loop never jumps.
    if (!CalmMotion::On())
        Tweens::LocalRotateZ(sun->Rect(), -30, 6).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
    CloudLayer(root, "Clouds Far", 0.5f, 90, 0.7f, 0.75f, 0);
    SceneObject* glides = Stretched("Glides", root);
    const float skyY = Screen::CanvasSize().y > 0 ? Screen::CanvasSize().y : 1920.f;
    AddGlide(glides, "Balloon", {-200, skyY * 0.5f}, {1300, skyY * 0.72f}, {190, 240}, 45, 2);
    AddGlide(glides, "Bird", {-120, skyY * 0.8f}, {1200, skyY * 0.76f}, {90, 40}, 16, 6);
    AddGlide(glides, "Bird", {-200, skyY * 0.83f}, {1150, skyY * 0.8f}, {70, 30}, 17, 6.4f);
    CloudLayer(root, "Clouds Near", 0.6f, 55, 1.1f, 1, 1);

    // The tutorial comes first: the page table it holds lays the strip out.
    SceneObject* setup = Stretched("Tutorial Set-up", root);
    auto* tutorial = setup->AddComponent<SceneLevelSelectTutorial>();
    std::vector<std::string> jobs = Jobs();
    const int studio = static_cast<int>(jobs.size());
    jobs.emplace_back("Photo Studio");
    tutorial->pages = SceneLevelSelectTutorial::PageTable(static_cast<int>(jobs.size()));
    SceneLevelSelectTutorial::ratio =
        SceneLevelSelectTutorial::ScreenShapeClass(Screen::Width(), Screen::Height());
    const StripLayout l = Layout(*tutorial);

    SceneObject* view = Stretched("Strip", root);
    AddImage(view, nullptr, Color(1, 1, 1, 0.001f));  // the whole screen catches drags
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->vertical = false;
    scroll->inertia = false;  // a let-go page settles on a page instead of gliding
    SceneObject* content = Node("Street", view);
    content->Rect().anchorMin = {0, 0};
    content->Rect().anchorMax = {0, 1};
    content->Rect().pivot = {0, 0.5f};
    content->Rect().extraSize = {l.width, 0};
    scroll->content = content;
    Hills(content, l);
    // Parked cars stand behind the houses' trees; driving ones go in front of everything on the road.
    Road(content, l);
    SceneObject* parked = Stretched("Parked Cars", content);
    SceneObject* moving = nullptr;

    ChoicePanel choice = CharacterChoice(root, l.height);
    std::vector<Button*> buildings;
    for (size_t k = 0; k < jobs.size(); ++k)
        buildings.push_back(Building(content, l, static_cast<int>(k), jobs[k]));
    moving = Stretched("Traffic", content);
    const auto between = [&](int _k) {
        return (l.centres[static_cast<size_t>(_k)] + l.centres[static_cast<size_t>(_k) + 1]) / 2;
    };
    AddCar(content, parked, moving, l, 0, between(0), false, 2.5f);
    AddCar(content, parked, moving, l, 1, between(4), true, 9);
    for (int k = 0; k < studio; ++k) {
        Button* b = buildings[static_cast<size_t>(k)];
        b->Owner()->AddComponent<ButtonLoadTransition>()->Initialize(
            SceneNames::Features, [] { SceneTrail::Went(SceneNames::LevelSelect, SceneNames::Features); });
        auto* building = b->Owner()->AddComponent<ButtonBuilding>();
        building->level = k;
        building->panel = choice.panel;
        // A building tapped while the tutorial shows the street ends it and picks the job.
        b->onClick.AddPersistentListener([tutorial = Ref<SceneLevelSelectTutorial>(tutorial)] {
            if (tutorial && tutorial->panel && tutorial->panel->ActiveSelf()) tutorial->EndTutorial();
        });
        b->onClick.AddPersistentListener([r = Ref<ButtonBuilding>(building)] {
            if (r) r->Click();
        });
    }
    // The photo studio stays greyed until its own button leads to the photo room.
    buildings[static_cast<size_t>(studio)]->SetInteractable(false);
    PhotoContent::AddPhotoRoomButton(buildings[static_cast<size_t>(studio)]);

    // Page arrows at the sides, level with the middle of the buildings.
    const float arrowY = l.road * 0.8f + l.buildingH * 0.45f;
    SceneObject* safe = SafeArea(root);
    Button* left = IconButton(safe, "Page Left", "Button Left", {0, 0}, {90, arrowY}, 140);
    Button* right = IconButton(safe, "Page Right", "Button Right", {1, 0}, {-90, arrowY}, 140);
    auto* paged = view->AddComponent<PagedScrollRect>();
    paged->left = left;
    paged->right = right;
    paged->pageTurnTime = 0.35f;
    for (int k = 0; k < tutorial->PageCount(); ++k) paged->customPages.push_back(tutorial->GetPage(k));
    paged->swipeBlockers.emplace_back(choice.panel);
    SceneObject* swipes = Node("Swipe Detector", nullptr);
    auto* detector = swipes->AddComponent<SwipeDetector>();
    // Counted when the finger lifts, so the strip follows the finger and then settles on a page.
    detector->detectSwipeOnlyAfterRelease = true;
    // A touch that moves far enough to drag the strip is a swipe, one that does not presses what it
    // is on: a building never stays unpressed by a touch that turned no page.
    detector->minDistanceForSwipe = PointerInput::DragThreshold * Screen::ScaleFactor();

    // Top bar: back to the cover, the settings.
    SceneObject* top = Placed("Top Bar", safe, {0.5f, 1}, {0, 0}, {Screen::ReferenceWidth, 200}, {0.5f, 1});
    Button* back = IconButton(top, "Back", "Button Back", {0, 0.5f}, {110, 0}, 150);
    back->Owner()->AddComponent<ButtonLoadTransition>()->Initialize(SceneNames::Cover, nullptr);
    SettingsMenu::AddButton(top, {1, 0.5f}, {-110, 0});
    // The back key goes back to the cover as the arrow does.
    SceneFlowKit::AddBackKey(root, back);
    PhotoContent::AddImportButton(top);

    // The choice panel and the tutorial above everything else.
    choice.panel->MoveToFront();
    setup->MoveToFront();
    SceneObject* tutorialPanel = TutorialPanel(setup);
    tutorial->scroll = scroll;
    tutorial->panel = tutorialPanel;
    tutorial->skipButton = tutorialPanel->FindDescendant("Skip")->GetComponent<Button>();
    tutorial->goNewCharacter = choice.newCharacter;
    tutorial->goOldCharacter = choice.thisCharacter;
    tutorial->paged = paged;
    tutorial->confirmRateNag = LegalPanels::RatePromptTemplate();
    for (Button* b : {choice.newCharacter, choice.thisCharacter})
        b->Owner()->AddComponent<ButtonLoadTransition>()->Initialize(
            SceneNames::Features, [] { SceneTrail::Went(SceneNames::LevelSelect, SceneNames::Features); });

    // The set-up behind the loading screen is the carousel of the choice panel, on this hook.
    SceneObject* loader = Node("Loader", nullptr);
    CharacterCarousel::Layout layout;
    layout.left = layout.right = layout.top = 0;
    layout.bottom = 130;  // room for her name plate
    layout.slotWidth = std::min(640.f, (l.height - 110 - 350 - 130) * 0.5f);
    layout.edgeDistanceCenter = -60;
    layout.edgeDistanceOnSlide = -260;
    LayerAtlasLoaderPresent* carousel = CharacterCarousel::Build(loader, choice.carousel, root, layout);
    carousel->panel = choice.panel;
    // Her last one deleted: a building press starts a new character again.
    carousel->onLastCharacterDeleted.AddPersistentListener([] {
        for (ButtonBuilding* b : FindAll<ButtonBuilding>()) b->Evaluate();
    });
    for (Button* b : {choice.newCharacter, choice.thisCharacter, choice.close})
        carousel->buttonsToHide.emplace_back(b);
    *tutorial->shownCharacter = [c = Ref<LayerAtlasLoaderPresent>(carousel)] { return c ? c->Index() : -1; };
    loader->AddComponent<Test2>()->canvas = root->GetComponent<Canvas>();
}
}  // namespace

void RegisterLevelSelectScene() {
    Kit::ShowsFirst(SceneNames::LevelSelect, [] {
        std::vector<std::string> libraries = {"Level Select/Sky", Strip};
        for (size_t k = 0; k <= Jobs().size(); ++k)  // and the photo studio's
            libraries.push_back(BuildingPictures(k));
        return libraries;
    });
    SceneManager::Register(SceneNames::LevelSelect, Build);
    Kit::BuildReads(SceneNames::LevelSelect, [] { return std::vector<std::string>{"Level Select/"}; });
}
