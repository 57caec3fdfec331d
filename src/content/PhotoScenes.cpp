/*
 * Builds the photo studio scene, where saved characters are browsed, deleted and photographed,
 * together with its panels for photo preview, permission and photo import. Each builder lays out
 * nodes with the kit, adds the component that runs them and hands it pointers to the controls it
 * drives; the button listeners hold Refs and test them before use. Preview and import are
 * templates cloned on demand, while the delete question and the permission panel are built hidden
 * along with the studio. Layers, backdrops and import limits come from the content catalog, and
 * the code that reads it leaves its part empty when there is no catalog.
 */
#include "content/PhotoScenes.h"

#include <algorithm>
#include <string>

#include "content/ContentCatalog.h"
#include "content/EditorScenes.h"
#include "content/SceneKit.h"
#include "game/audio/ButtonSound.h"
#include "game/character/LayerAtlasLite.h"
#include "game/editor/LayerAtlasLoader.h"
#include "game/effects/CalmMotion.h"
#include "game/gallery/NameLabel.h"
#include "game/legal/ButtonMulti.h"
#include "game/libraries/LibrarySpriteList.h"
#include "game/libraries/SceneEmptySprite.h"
#include "game/photo/AppSettings.h"
#include "game/photo/ButtonPhotoRoom.h"
#include "game/photo/ButtonSnapshot.h"
#include "game/photo/MenuImportPhotos.h"
#include "game/photo/MenuPhoto.h"
#include "game/photo/PhotoRoomLoader.h"
#include "game/photo/SceneDressupBackground.h"
#include "game/scenes/AndroidBackButton.h"
#include "game/scenes/BackKeyWhileShown.h"
#include "game/scenes/ButtonDisabledHint.h"
#include "game/scenes/ButtonLoadTransition.h"
#include "game/scenes/SceneLoader.h"
#include "game/scenes/Test2.h"
#include "game/state/GameData.h"
#include "game/state/SceneNames.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/services/FilePicker.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ControlGroup.h"
#include "platform/ui/KeepAspect.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"

namespace {
using namespace Kit;

// The content catalog, or none when it cannot be read (the room then shows nobody).
const ContentCatalog* Catalog() {
    // Turns a CatalogError into a logged null, so a builder can go on without content instead of
    // aborting the scene. The result is not kept here: each call asks again, and may log again.
    // Callers must test for null.
    try {
        return &ContentCatalog::Current();
    } catch (const CatalogError& _e) {
        Log::Error(std::string("<<< Photo >>> ") + _e.what());
        return nullptr;
    }
}

// Each level's workplace, as the dress-up room shows it ("" where the catalog names none).
std::vector<std::string> LevelBackgrounds(const ContentCatalog* _catalog) {
    // The position in the list is the level number, so a level with no backdrop keeps its empty
    // entry. Dropping it here would shift the later levels onto the wrong workplace; a caller that
    // needs no positions removes the blanks itself.
    std::vector<std::string> paths;
    // Without a catalog the bound is 0, so the body, which dereferences the pointer, is not
    // entered.
    for (int level = 0; level < (_catalog ? _catalog->LevelCount() : 0); ++level)
        paths.push_back(_catalog->LevelBackdrop(level));
    return paths;
}

// A wide labelled control made from a kit button.
Button* WideButton(SceneObject* _parent, const std::string& _name, const std::string& _label,
                   const std::string& _sprite, Vec2 _anchor, Vec2 _position, Vec2 _size = {380, 130}) {
    // The icon helper takes one size, so the button is first made from the height alone (130 by
    // default) and then given its full width and height.
    Button* b = IconButton(_parent, _name, _sprite, _anchor, _position, _size.y);
    b->Owner()->Rect().extraSize = _size;
    // An icon keeps its proportions, which would leave the art small inside a wide control.
    // Slicing stretches its middle and leaves the corners undistorted.
    if (auto* img = b->Owner()->GetComponent<Image>()) {
        img->preserveAspect = false;
        img->type = ImageType::Sliced;
    }
    SceneObject* label = Stretched("Label", b->Owner(), 10, 12, 10, 8);
    AddText(label, _label, 54, Color::White());
    return b;
}

// The card and its controls go under the returned panel, so switching that one node on or off
// shows or hides the whole dialog.
SceneObject* Dimmer(SceneObject* _root, const std::string& _name) {
    SceneObject* panel = Stretched(_name, _root);
    AddImage(panel, Ui("White"), Color(0.18f, 0.1f, 0.2f, 0.72f));  // catches the touches behind it
    return panel;
}

// ---- photo preview ----
MenuPhoto* BuildPhotoPreview(SceneObject& _o) {
    // Runs for each clone of the preview template. The photo and the status line start empty, and
    // MenuPhoto receives pointers to both along with the save button.
    _o.name = "Photo Preview";
    _o.Rect().Stretch();
    AddImage(&_o, Ui("White"), Color(0.18f, 0.1f, 0.2f, 0.82f));
    // As tall as the screen allows below the close control: short on a tablet, tall on a tall phone.
    const float cardHeight = std::clamp(Screen::CanvasSize().y - 400, 900.f, 2000.f);
    // A canvas 1920 high gives a card of 1520. Below 1300 the height stays at 900, and above 2400
    // it stays at 2000.
    SceneObject* card = Placed("Card", &_o, {0.5f, 0.5f}, {0, 40}, {900, cardHeight});
    AddImage(card, Ui("Panel"), Color::White(), true);
    SceneObject* frame = Stretched("Frame", card, 40, 260, 40, 40);
    SceneObject* photoObject = Stretched("Photo", frame);
    Image* photo = AddImage(photoObject, nullptr);
    photo->takesTouches = false;
    auto* fitter = photoObject->AddComponent<KeepAspect>();
    fitter->aspectMode = AspectMode::FitInParent;
    // A 9:16 portrait shape, fitted inside the frame. With a 1520 card the frame is 1220 high and
    // the photo about 686 wide; with a 2000 card the 820 width is the limit, and the photo is
    // about 1458 high.
    fitter->aspectRatio = 1080.f / 1920.f;
    SceneObject* status = Placed("Status", card, {0.5f, 0}, {0, 200}, {820, 70});
    Text* statusText = AddText(status, "", 44, Ink);

    Button* save = WideButton(card, "Save Photo", "Save", "Button Wide Green", {0.5f, 0}, {0, 100});
    Button* close = IconButton(&_o, "Close", "Button Close", {1, 1}, {-100, -100}, 140);

    auto* menu = _o.AddComponent<MenuPhoto>();
    menu->photoCanvas = photo;
    menu->saveButton = save;
    menu->statusText = statusText;
    // Closing destroys the whole preview, dimmed backdrop included, so the next one is a fresh
    // clone. The Ref makes a press after that do nothing.
    close->onClick.AddPersistentListener([o = Ref<SceneObject>(&_o)] {
        if (o) SceneObject::Destroy(o.Get());
    });
    return menu;
}

// ---- the permission panel ----
AppSettings* BuildAppSettings(SceneObject* _root) {
    // The component sits on this holder, which stays active, and only the panel below it is
    // switched off. The settings object can therefore still be reached while nothing is on screen.
    SceneObject* holder = Stretched("Permission", _root);
    SceneObject* panel = Dimmer(holder, "App Settings");
    SceneObject* card = Placed("Card", panel, {0.5f, 0.5f}, {0, 0}, {880, 760});
    AddImage(card, Ui("Panel"), Color::White(), true);
    SceneObject* title = Placed("Title", card, {0.5f, 1}, {0, -110}, {780, 90});
    AddText(title, "Photos need your permission", 56, Ink);
    SceneObject* body = Placed("Text", card, {0.5f, 1}, {0, -300}, {760, 240});
    Text* t = AddText(body,
                      "To keep your photos in the gallery, allow the game to save pictures in your "
                      "phone's settings.",
                      42, InkSoft);
    t->wrap = true;
    // The controls sit on the panel itself, so "App Settings/Close" names this close control.
    Button* open = WideButton(panel, "Open Settings", "Open Settings", "Button Wide Green", {0.5f, 0.5f},
                              {0, -250}, {520, 130});
    Button* close = IconButton(panel, "Close", "Button Close", {0.5f, 0.5f}, {400, 340}, 120);
    // The component is on the panel, not the holder, so it follows the panel's shown state.
    panel->AddComponent<BackKeyWhileShown>()->closeButton = close;  // the back key closes it
    auto* settings = holder->AddComponent<AppSettings>();
    open->onClick.AddPersistentListener([s = Ref<AppSettings>(settings)] {
        if (s) s->Open();
    });
    close->onClick.AddPersistentListener([s = Ref<AppSettings>(settings)] {
        if (s) s->Close();
    });
    // Hidden last, once its controls are wired.
    panel->SetActive(false);
    return settings;
}

// ---- the photo studio ----
SceneObject* BuildLayers(SceneObject* _stage, LayerAtlasLoader* _loader) {
    // Adds one image per drawable layer, in the catalog's stack order. Later siblings draw over
    // earlier ones, so that order decides which garment covers which. Without a catalog the stage
    // gets no layers and the loader's list stays as it was.
    const ContentCatalog* catalog = Catalog();
    if (!catalog) return _stage;
    for (const std::string& name : catalog->stack) {
        const auto it = catalog->layers.find(name);
        const CatalogLayer fallback;
        // A name in the stack with no entry of its own takes the default settings. Both choices
        // are lasting objects, so the reference copies nothing, and the fallback outlives its use
        // within this pass.
        const CatalogLayer& setup = it != catalog->layers.end() ? it->second : fallback;
        if (setup.selector) continue;  // colour pickers draw nothing
        SceneObject* o = Stretched(name, _stage);
        Image* img = AddImage(o, nullptr);
        img->preserveAspect = true;
        img->takesTouches = false;
        // Layers the character doesn't wear have no sprite; without this flag an empty image could
        // show as a plain rectangle.
        img->hideWhenEmpty = true;
        auto* layer = o->AddComponent<LayerAtlasLite>();
        layer->soloIndex = setup.soloIndex;
        layer->liteLibrary = setup.liteLibrary;
        layer->libraryLength = setup.libraryLength;
        // Clothes keep the job they were saved with (their Index), not the level being played.
        layer->levelLocked = false;
        layer->unloadAfterInitialization = false;
        // The loader reaches the layers through this list, so a layer that is not added here would
        // not be filled by it.
        _loader->layers.emplace_back(layer);
    }
    return _stage;
}

// Builds the room from back to front: background, stage, controls, delete question, permission
// panel. Siblings draw in that order, so moving a panel above the controls in this function would
// put it behind them.
void BuildPhotoRoom(Scene&) {
    SceneObject* root = Node("Canvas", nullptr);
    root->Rect().Stretch();
    root->AddComponent<Canvas>();
    auto* empty = root->AddComponent<SceneEmptySprite>();
    // Both fallback sprites come from the same sheet, one for hair and one for the other pieces.
    empty->emptySprite = SpriteOf("UI/Fallback", "empty");
    empty->emptyHair = SpriteOf("UI/Fallback", "empty hair");
    root->AddComponent<ButtonMulti>();

    SceneObject* bg = Stretched("Background", root);
    Image* bgImage = AddImage(bg, SpriteOf("Backgrounds/Photo Studio", "Background"));
    bgImage->takesTouches = false;
    auto backgrounds = std::make_shared<LibrarySpriteList>();
    backgrounds->name = "Backgrounds";
    std::vector<SpritePtr> sprites;
    const ContentCatalog* catalog = Catalog();
    // Each girl's workplace, held by this scene only.
    for (const std::string& path : LevelBackgrounds(catalog))
        sprites.push_back(path.empty() ? nullptr : SceneSpriteOf(path, "Background"));
    // The studio's own backdrop is passed apart from the list, as the default. Null entries in the
    // list keep each sprite at its level's index.
    backgrounds->Fill(SpriteOf("Backgrounds/Photo Studio", "Background"), sprites);
    auto* sdb = bg->AddComponent<SceneDressupBackground>();
    sdb->backgrounds = backgrounds;

    // She fits the height there is, hair to shoes, between the floor and the name plate: smaller on a
    // tablet, centred on a tall phone; her shadow stays under her feet.
    SceneObject* stage = SafeArea(root, "Stage Area");
    SceneObject* room = Stretched("Model Room", stage, 0, 110, 0, 200);
    SceneObject* model = Stretched("Model", room);
    auto* fit = model->AddComponent<KeepAspect>();
    fit->aspectMode = AspectMode::FitInParent;
    // Width over height, about 0.52. A room 1700 high makes her 880 wide, and one 1200 high about
    // 621, provided the screen is wide enough.
    fit->aspectRatio = 880.f / 1700.f;
    SceneObject* shadow = Stretched("Shadow", model);
    // Anchors are fractions of the model's box, so the shadow scales with her. At 880 by 1700 it
    // is about 563 wide and 100 high, and starts about 10 below the box.
    shadow->Rect().anchorMin = {0.18f, -0.006f};
    shadow->Rect().anchorMax = {0.82f, 0.053f};
    Image* shadowImage = AddImage(shadow, Ui("Shadow"), Color(1, 1, 1, 0.55f));
    shadowImage->takesTouches = false;
    Image* modelImage = AddImage(model, nullptr);
    modelImage->hideWhenEmpty = true;
    modelImage->takesTouches = false;

    // Kept outside the canvas: it draws nothing and carries the components that run the room.
    SceneObject* loaderObject = Node("Loader", nullptr);
    auto* loader = loaderObject->AddComponent<LayerAtlasLoader>();
    loader->loadOnStart = false;  // the browser puts each character on the layers itself
    // Called after the shadow is added, so the clothes become later siblings and draw over it.
    BuildLayers(model, loader);

    // Controls, clear of the screen's cut-outs.
    SceneObject* safe = SafeArea(root);
    SceneObject* plate = Placed("Name Plate", safe, {0.5f, 1}, {0, -115}, {640, 150});
    AddImage(plate, Ui("Name Plate"), Color::White(), true);
    SceneObject* nameObject = Stretched("Name", plate, 70, 30, 70, 20);
    Text* name = AddText(nameObject, "", 58, Color::White());
    nameObject->AddComponent<NameLabel>();  // a long name shrinks or takes two lines on the ribbon

    Button* back = IconButton(safe, "Back", "Button Back", {0, 1}, {110, -110}, 150);
    // The back key presses this same button through AndroidBackButton below, so both ways out take
    // one path.
    back->Owner()->AddComponent<ButtonLoadTransition>()->Initialize(SceneNames::LevelSelect, nullptr);
    Button* del = IconButton(safe, "Delete", "Button Delete", {1, 1}, {-110, -110}, 150);
    Button* prev = IconButton(safe, "Previous", "Button Left", {0, 0.5f}, {100, 0}, 150);
    Button* next = IconButton(safe, "Next", "Button Right", {1, 0.5f}, {-100, 0}, 150);
    ButtonSnapshot* snap = PhotoContent::AddSnapshotButton(safe, {1, 0}, {-140, 150});

    // Delete confirmation.
    SceneObject* confirm = Dimmer(root, "Delete Confirmation");
    SceneObject* card = Placed("Card", confirm, {0.5f, 0.5f}, {0, 0}, {860, 560});
    AddImage(card, Ui("Panel"), Color::White(), true);
    SceneObject* question = Placed("Question", card, {0.5f, 1}, {0, -150}, {760, 160});
    Text* q = AddText(question, "Delete her from your studio? This can't be undone.", 50, Ink);
    q->wrap = true;
    // Keeping her is the bright, big choice; deleting is the quiet one beside it.
    Button* yes = WideButton(card, "Yes", "Delete", "Button Wide Grey", {0.5f, 0}, {-200, 120}, {290, 130});
    Button* no = WideButton(card, "No", "Keep her", "Button Wide Green", {0.5f, 0}, {165, 120}, {380, 150});
    confirm->AddComponent<BackKeyWhileShown>()->closeButton = no;  // the back key answers "No"
    // Starts hidden. The browser gets the panel below and switches it through
    // SetDeletePanelActive, which the "No" button calls with false.
    confirm->SetActive(false);

    // The browser shares a node with the layer loader. It drives the arrows, name, shadow,
    // backdrop and delete question through the pointers set here, so a new control it should run
    // must be assigned here too.
    auto* browser = loaderObject->AddComponent<PhotoRoomLoader>();
    browser->left = prev;
    browser->right = next;
    browser->character = modelImage;
    browser->shadow = shadowImage;
    browser->deleteButton = del;
    browser->snapshot = snap->Owner()->GetComponent<Button>();
    browser->nameText = name;
    browser->deletePanel = confirm;
    browser->background = sdb;
    yes->onClick.AddPersistentListener([b = Ref<PhotoRoomLoader>(browser)] {
        if (b) b->DeletePhoto();
    });
    no->onClick.AddPersistentListener([b = Ref<PhotoRoomLoader>(browser)] {
        if (b) b->SetDeletePanelActive(false);
    });

    // Everything placed on the safe area is listed, the camera button included, so a picture shows
    // just her, her shadow and the backdrop. A control added to this screen later must join the
    // list or it will appear in the photos.
    for (SceneObject* o : {back->Owner(), del->Owner(), prev->Owner(), next->Owner(), plate, snap->Owner()})
        snap->objectsToHide.emplace_back(o);

    // Added after the controls and the delete question, so the panel covers them when it opens.
    PhotoContent::AddAppSettings(root);
    root->AddComponent<SceneLoader>();
    root->AddComponent<AndroidBackButton>()->toPressOnBack = back;
    auto* hook = loaderObject->AddComponent<Test2>();
    hook->canvas = root->GetComponent<Canvas>();
}

// ---- import ----
Button* BuildImportItem(SceneObject& _o) {
    _o.name = "Photo";
    _o.Rect().Place({0, 1}, {0, 0}, {240, 400}, {0, 1});
    Image* frame = AddImage(&_o, Ui("Item Frame"), Color::White(), true);
    // Until its picture is read (a second or more for a big photo) the tile says it is coming.
    SceneObject* loading = Stretched("Loading", &_o, 14, 14, 14, 14);
    AddImage(loading, Ui("White"), Color(0.93f, 0.9f, 0.96f, 1))->takesTouches = false;
    AddText(Stretched("Text", loading, 10, 0, 10, 0), "Loading...", 40, InkSoft);
    // With calm motion on, the tile keeps its full opacity and no endless tween is started.
    if (!CalmMotion::On()) {
        auto* group = loading->AddComponent<ControlGroup>();
        group->catchesTouches = false;
        // Fades from full opacity to 0.45 in 0.7 seconds and back again, so one pulse lasts 1.4
        // seconds. It repeats without end, with the group as its target.
        Tweens::To([group] { return group->alpha; }, [group](float _a) { group->alpha = _a; }, 0.45f, 0.7f)
            .SetEase(Ease::InOutQuad)
            .SetLoops(-1, LoopType::Yoyo)
            .SetTarget(group);
    }
    // Added after "Loading", so the picture draws over it. While it has no sprite it draws nothing
    // and the notice shows through.
    SceneObject* thumb = Stretched("Thumbnail", &_o, 14, 14, 14, 14);
    Image* t = AddImage(thumb, nullptr, Color::White());
    t->preserveAspect = true;
    t->takesTouches = false;
    t->hideWhenEmpty = true;
    Button* b = AddButton(&_o);
    b->targetGraphic = frame;
    return b;
}

MenuImportPhotos* BuildImportPanel(SceneObject& _o) {
    _o.name = "Import Photos";
    _o.Rect().Stretch();
    AddImage(&_o, Ui("White"), Color(0.18f, 0.1f, 0.2f, 0.72f));
    // A canvas 1920 high gives the full 1500; one 1400 high gives 1240, which keeps 80 free above
    // and below.
    SceneObject* card =
        Placed("Card", &_o, {0.5f, 0.5f}, {0, 0}, {940, std::min(1500.f, Screen::CanvasSize().y - 160)});
    AddImage(card, Ui("Panel"), Color::White(), true);
    SceneObject* title = Placed("Title", card, {0.5f, 1}, {0, -90}, {800, 90});
    AddText(title, "Bring a character back", 58, Ink);
    SceneObject* hint = Placed("Hint", card, {0.5f, 1}, {0, -170}, {820, 60});
    AddText(hint, "Pick one of your photos", 40, InkSoft);

    // Where the system has a file picker, a photo kept elsewhere can come in too (the browser's
    // album lasts only while the page is open).
    const bool picker = FilePicker::Available();
    SceneObject* view = Stretched("Viewport", card, 40, 220, 40, picker ? 360 : 230);
    // Nearly transparent, yet still an image that takes touches, so a drag that begins in a gap
    // between tiles also scrolls the list.
    AddImage(view, Ui("White"), Color(1, 1, 1, 0.001f));
    view->AddComponent<RectMask>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->vertical = true;
    SceneObject* content = Node("Photos", view);
    // Anchored along the top edge with the pivot there too, so added height extends downwards and
    // the first row stays in place.
    content->Rect().anchorMin = {0, 1};
    content->Rect().anchorMax = {1, 1};
    content->Rect().pivot = {0.5f, 1};
    content->Rect().extraSize = {0, 0};
    auto* grid = content->AddComponent<LayoutGroup>();
    grid->kind = LayoutKind::Grid;
    // Three columns need 20 + 3 x 250 + 2 x 20 = 810, which fits the 860 left inside the card's
    // side margins. Wider cells or a fourth column would be cut off by the mask.
    grid->cellSize = {250, 430};
    grid->columns = 3;
    grid->spacing = {20, 20};
    grid->paddingLeft = 20;
    grid->paddingTop = 10;
    scroll->content = content;

    SceneObject* message = Placed("Message", card, {0.5f, 0}, {0, 130}, {840, 150});
    Text* m = AddText(message, "", 42, Ink);
    m->wrap = true;
    message->SetActive(false);
    Button* close = IconButton(card, "Close", "Button Close", {1, 1}, {-40, -40}, 120);

    Button* pick = picker ? WideButton(card, "Pick File", "From my files", "Button Wide Lilac", {0.5f, 0},
                                       {0, 290}, {480, 120})
                          : nullptr;
    auto* menu = _o.AddComponent<MenuImportPhotos>();
    // Null where the system has no file picker.
    menu->pickButton = pick;
    menu->content = content;
    menu->messageText = m;
    menu->unreadableSprite = Ui("Button Cancel");
    menu->photoTemplate = Template<Button>([](SceneObject& o) { return BuildImportItem(o); });
    menu->knownLayers = PhotoContent::KnownLayers();
    menu->baseLayers = PhotoContent::BaseLayers();
    // Without a catalog the limits stay empty and the level count keeps its default, just as the
    // two layer sets above come back empty.
    if (const ContentCatalog* catalog = Catalog()) {
        menu->valueLimits.insert(catalog->valueLimits.begin(), catalog->valueLimits.end());
        menu->levelCount = catalog->LevelCount();
    }
    close->onClick.AddPersistentListener([self = Ref<MenuImportPhotos>(menu)] {
        if (self) self->Close();
    });
    return menu;
}
}  // namespace

// The three registrations share the scene's name. The reads and backdrops are given as functions,
// so they are worked out when asked for and follow the characters saved by then.
void RegisterPhotoRoomScene() {
    SceneManager::Register(SceneNames::PhotoRoom, BuildPhotoRoom);
    // The studio opens on one finished girl (the one asked for, else the newest): the others' layers
    // wait for their own libraries when the arrows turn to them.
    Kit::BuildReads(SceneNames::PhotoRoom, [] {
        std::vector<const SaveCharacter*> girls;
        if (GameData::CharacterList && !GameData::CharacterList->FullCharacters.empty()) {
            const auto& all = GameData::CharacterList->FullCharacters;
            // The index is used unchecked, so OpeningIndex must return a value from 0 to size - 1.
            // It is not asked when the list is empty, and then no girl is passed on. The pointer
            // is borrowed: the character list still owns her.
            girls.push_back(
                all[static_cast<size_t>(PhotoRoomLoader::OpeningIndex(static_cast<int32_t>(all.size())))]
                    .get());
        }
        return RoomReads({}, girls);
    });
    Kit::ShowsFirst(SceneNames::PhotoRoom, [] {
        std::vector<std::string> shown = LevelBackgrounds(Catalog());
        // Only the paths matter here, not the level numbers, so the blanks can go: "a", "", "b"
        // becomes "a", "b".
        std::erase(shown, std::string());
        return shown;
    });
}

namespace PhotoContent {
// Takes the whole stack, including the colour pickers that BuildLayers skips, so a name in this
// set need not have an image in the studio.
std::set<std::string> KnownLayers() {
    std::set<std::string> known;
    if (const ContentCatalog* catalog = Catalog()) known.insert(catalog->stack.begin(), catalog->stack.end());
    return known;
}
// Goes through the catalog's layer table, not the stack, and picks the layers edited in the
// Features or Makeup scenes.
std::set<std::string> BaseLayers() {
    std::set<std::string> base;
    if (const ContentCatalog* catalog = Catalog())
        for (const auto& [name, layer] : catalog->layers)
            if (layer.scene == SceneNames::Features || layer.scene == SceneNames::Makeup) base.insert(name);
    return base;
}

Template<MenuPhoto> PhotoPreviewTemplate() {
    return Template<MenuPhoto>([](SceneObject& o) { return BuildPhotoPreview(o); });
}

AppSettings* AddAppSettings(SceneObject* _root) {
    return BuildAppSettings(_root);
}

// Returns the snapshot component, not the button, so the caller can fill objectsToHide. Until it
// does, this function has listed nothing to hide, not even the button itself.
ButtonSnapshot* AddSnapshotButton(SceneObject* _parent, Vec2 _anchor, Vec2 _position, float _size) {
    Button* b = IconButton(_parent, "Snapshot", "Button Camera", _anchor, _position, _size);
    auto* sound = b->Owner()->AddComponent<ButtonSound>();
    auto* snap = b->Owner()->AddComponent<ButtonSnapshot>();
    snap->photoTemplate = PhotoPreviewTemplate();
    // The sound is asked for before the snapshot. The two Refs are tested separately, so losing
    // one component does not stop the other.
    b->onClick.AddPersistentListener([s = Ref<ButtonSnapshot>(snap), sound = Ref<ButtonSound>(sound)] {
        if (sound) sound->MakeSnapshotSound();
        if (s) s->Snapshot();
    });
    return snap;
}

void AddPhotoRoomButton(Button* _building) {
    if (_building) AddPhotoRoomButton(_building->Owner());
}

void AddPhotoRoomButton(SceneObject* _building) {
    if (!_building) return;
    // Pressable exactly when someone has been dressed: the studio's own component decides. Greyed, it
    // stays solid (the grey is its colour, not a fade) and a tap says what opens it.
    Button* b = _building->GetComponent<Button>();
    // Begins enabled, with a white disabled tint so the disabled state adds no fade of its own;
    // ButtonPhotoRoom, added below, then decides. A building without a Button skips this and hands
    // the hint a null button.
    if (b) {
        b->SetInteractable(true);
        b->disabledColor = Color::White();
    }
    SceneObject* hint = Placed("Hint", _building, {0.5f, 0.5f}, {0, 120}, {560, 150});
    AddImage(hint, Ui("Name Plate"), Color::White(), true)->takesTouches = false;
    AddText(Stretched("Text", hint, 40, 10, 40, 10), "Dress a girl first", 54, Ink);
    auto* waits = _building->AddComponent<ButtonDisabledHint>();
    waits->button = b;
    waits->hint = hint;
    _building->AddComponent<ButtonPhotoRoom>();
    _building->AddComponent<ButtonLoadTransition>()->Initialize(SceneNames::PhotoRoom, nullptr);
}

void AddImportControl(SceneObject* _parent, Vec2 _anchor, Vec2 _position) {
    Button* b = WideButton(_parent, "Import", "Import", "Button Wide Lilac", _anchor, _position, {300, 120});
    // The button's own object is held so that its root can be looked up at the moment of the
    // press.
    b->onClick.AddPersistentListener([o = Ref<SceneObject>(b->Owner())] {
        SceneObject* opener = o.Get();
        if (!opener) return;
        // A second tap, or another import button, would otherwise stack a second panel over the
        // first.
        if (FindFirst<MenuImportPhotos>()) return;  // already open
        // Made on the first press and then shared by every import control for the rest of the run.
        // The panel is still built anew for each clone, so it picks up the current canvas height.
        static const Template<MenuImportPhotos> panel([](SceneObject& p) { return BuildImportPanel(p); });
        // Cloned onto the root instead of the button's parent, so the dimmer covers the whole
        // screen, and moved to the front to lie over what is already there.
        if (MenuImportPhotos* m = panel.Clone(opener->Root())) m->Owner()->MoveToFront();
    });
}
void AddImportButton(SceneObject* _topBar) {
    if (_topBar) AddImportControl(_topBar, {1, 0.5f}, {-380, 0});
}
}  // namespace PhotoContent
