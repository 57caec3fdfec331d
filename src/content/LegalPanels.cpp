/*
 * Builds in code the age gate, the privacy policy, the grown-up check, the rate prompt and their
 * buttons. Small helpers make the shared pieces (veil, card, label, wide button); each panel is
 * assembled from them and handed to a game component that holds its behaviour. The age gate is
 * built at once with its panels hidden, while the other three are templates cloned when needed.
 * Click listeners hold Ref handles and test them before use, because the object may be gone when
 * the tap comes. Register hands the check to ExternalLink and adds a demo scene.
 */
#include "content/LegalPanels.h"

#include <array>
#include <cmath>
#include <string>

#include "content/SceneKit.h"
#include "game/audio/AudioManager.h"
#include "game/effects/RatePanelAnimation.h"
#include "game/legal/AgeData.h"
#include "game/legal/ButtonMoreApps.h"
#include "game/legal/ButtonRateApp.h"
#include "game/legal/ExternalLink.h"
#include "game/legal/GrownUpCheck.h"
#include "game/legal/MenuPrivacyPolicy.h"
#include "game/legal/RateGameTools.h"
#include "game/legal/TextHyperlink.h"
#include "game/scenes/ButtonPanel.h"
#include "game/scenes/ButtonPanelClose.h"
#include "game/state/GameData.h"
#include "game/state/SceneNames.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/ScrollRect.h"

namespace {
using namespace Kit;

constexpr Color Veil{0.16f, 0.08f, 0.18f, 0.55f};
constexpr int OverlayOrder = 200;  // the gate and the checks sit above every scene's own interface

void PlayButton() {
    if (AudioManager::Instance) AudioManager::Instance->PlaySFX("button");
}

// A full-screen dimmed layer that swallows every tap meant for what lies behind it.
void AddVeil(SceneObject* _o) {
    _o->Rect().Stretch();
    AddImage(_o, nullptr, Veil);
}

// A card in the middle of the part of the screen that no cut-out covers.
SceneObject* Card(SceneObject* _parent, const std::string& _name, Vec2 _size, Vec2 _position = {0, 0}) {
    // The card sits in the safe area while AddVeil dims the parent itself, so the dimming reaches
    // behind cut-outs and the card stays clear of them.
    SceneObject* card = Placed(_name, SafeArea(_parent), {0.5f, 0.5f}, _position, _size);
    AddImage(card, Ui("Panel"), Color::White(), true);
    return card;
}

Text* Label(SceneObject* _parent, const std::string& _name, const std::string& _text, Vec2 _anchor,
            Vec2 _position, Vec2 _size, float _fontSize, Color _color = Ink,
            TextAnchor _alignment = TextAnchor::MiddleCenter) {
    SceneObject* o = Placed(_name, _parent, _anchor, _position, _size);
    return AddText(o, _text, _fontSize, _color, _alignment);
}

Button* WideButton(SceneObject* _parent, const std::string& _name, const std::string& _label,
                   const char* _skin, Vec2 _anchor, Vec2 _position, Vec2 _size = {340, 130},
                   float _fontSize = 50) {
    SceneObject* o = Placed(_name, _parent, _anchor, _position, _size);
    Image* img = AddImage(o, Ui(_skin), Color::White(), true);
    auto* b = AddButton(o);
    b->targetGraphic = img;
    // The label box is 40 units narrower and 20 units less tall than the button and sits 6 above
    // its middle: the default 340 by 130 leaves 300 by 110 for the text. Clicks are wired by the
    // caller.
    Label(o, "Label", _label, {0.5f, 0.5f}, {0, 6}, {_size.x - 40, _size.y - 20}, _fontSize, Color::White());
    return b;
}

Dropdown* DateDropdown(SceneObject* _parent, const std::string& _name, const std::string& _placeholder,
                       float _x, float _width) {
    // _x is measured from the card's middle. With the callers' numbers the year covers -450 to
    // -150, the month -140 to 220 and the day 230 to 470, which leaves 10 units between boxes and
    // stays inside the card's half width of 490.
    SceneObject* o = Placed(_name, _parent, {0.5f, 1}, {_x, -290}, {_width, 120});
    Image* img = AddImage(o, Ui("Dropdown"), Color::White(), true);
    // The caption leaves 25 units free on the left and 85 on the right whatever the width: for the
    // day box of 240 it is 130 wide and centred at -30.
    Text* caption = Label(o, "Caption", _placeholder, {0.5f, 0.5f}, {-30, 0}, {_width - 110, 90}, 44, Ink,
                          TextAnchor::MiddleLeft);
    caption->wrap = false;
    auto* d = o->AddComponent<Dropdown>();
    d->targetGraphic = img;
    d->captionText = caption;
    d->options = {_placeholder};
    d->itemHeight = 130;  // a finger's row
    // Six rows of 130 fill it exactly, so a full list ends on a whole row.
    d->maxListHeight = 780;
    d->listArea = _parent;  // the open list stays on the gate's card, above its buttons
    d->fontSize = 42;
    d->itemTextColor = Ink;
    d->selectedItemColor = Color::Hex(0xe4dafc);
    d->listSprite = Ui("Dropdown List");
    d->itemSprite = Ui("Dropdown Item");
    d->selectedItemSprite = Ui("Dropdown Item Selected");
    d->jumpSprite = Ui("Button Wide Lilac");
    d->jumpTextColor = Color::White();
    return d;
}

// The policy text grows its scroll content to the height the text needs.
class FitTextHeight : public Component {
  public:
    Ref<Text> text;
    float padding = 40;

  protected:
    void AfterUpdate() override {
        // The text is measured again on each pass, since it is empty when the policy is built and
        // gets its content later. Text 2000 high makes the content 2040, of which the body keeps
        // 2020 because it is inset by 20.
        if (text) Rect().extraSize.y = text->PreferredHeight() + padding;
    }
};

// Development scene: what the rest of the game would have set up before the cover's parts run.
class LegalDemoSetup : public Component {
  protected:
    void Awake() override {
        // Settings that are already loaded are kept, so changes made in this run are not replaced
        // from the save file.
        if (!GameData::Settings) GameData::Settings = SaveSettings::LoadOrRecover();
    }
};

GrownUpCheck* BuildGrownUpCheck(SceneObject& _root) {
    _root.name = "Grown-up Check";
    AddVeil(&_root);
    // This is 210, so the check lies above an age gate on its own canvas, which uses 200.
    _root.AddComponent<Canvas>()->drawOrder = OverlayOrder + 10;
    // Short enough for a tablet's canvas (1440 units high at 3:4) with room for its bars.
    SceneObject* card = Card(&_root, "Card", {960, 1200});
    Label(card, "Title", "Ask a grown-up", {0.5f, 1}, {0, -90}, {860, 100}, 64);
    Label(card, "Why", "This link leaves the game.", {0.5f, 1}, {0, -175}, {860, 70}, 38, InkSoft);
    auto* check = _root.AddComponent<GrownUpCheck>();
    check->questionText = Label(card, "Question", "", {0.5f, 1}, {0, -285}, {880, 130}, 52);
    SceneObject* field = Placed("Answer", card, {0.5f, 1}, {0, -410}, {360, 110});
    AddImage(field, Ui("Input Field"), Color::White());
    check->typedText = Label(field, "Typed", "", {0.5f, 0.5f}, {0, 0}, {320, 100}, 72);
    check->messageText = Label(card, "Message", "", {0.5f, 1}, {0, -505}, {880, 70}, 36, InkSoft);
    // The number pad: two rows of five digits, then delete and OK. Every key is at least 126 units
    // square, a finger's width on the smallest phone.
    for (int digit = 0; digit < 10; ++digit) {
        // Moves 0 behind 9: digit 1 gets slot 0 and digit 0 gets slot 9. Digit 7 gets slot 6,
        // which is the second row and second column, so x is -360 + 180 = -180 and y is -790.
        const int slot = (digit + 9) % 10;  // 1 2 3 4 5 / 6 7 8 9 0
        const float x = -360.f + 180.f * static_cast<float>(slot % 5);
        const float y = slot < 5 ? -630.f : -790.f;
        // Stored by digit, not by slot, so digitButtons[7] is the key that reads 7 wherever it is
        // placed.
        check->digitButtons[static_cast<size_t>(digit)] =
            WideButton(card, "Key " + std::to_string(digit), std::to_string(digit), "Button Wide Lilac",
                       {0.5f, 1}, {x, y}, {164, 140}, 64);
    }
    check->deleteButton =
        WideButton(card, "Key Delete", "Delete", "Button Wide", {0.5f, 1}, {-190, -950}, {340, 140});
    check->okButton =
        WideButton(card, "Key OK", "OK", "Button Wide Green", {0.5f, 1}, {190, -950}, {340, 140});
    check->closeButton =
        WideButton(card, "Close", "Close", "Button Wide Grey", {0.5f, 0}, {0, 100}, {340, 130});
    return check;
}
}  // namespace

namespace LegalPanels {
void AddAgeGate(SceneObject* _parent) {
    SceneObject* root = Node("Age Gate", _parent);
    root->Rect().Stretch();
    // Without a parent the gate needs a canvas of its own to be drawn; inside a parent it is drawn
    // with the parent's.
    if (!_parent) root->AddComponent<Canvas>()->drawOrder = OverlayOrder;
    auto* gate = root->AddComponent<AgeData>();
    gate->buttonSFX = ResourceStore::Load<AudioClip>("Sounds/button");
    if (!gate->buttonSFX) Log::Warning("<<< Content >>> No sound at Sounds/button");

    // Each panel brings its own veil, so nothing shows until the gate knows it has to ask.
    SceneObject* dates = Node("Age Panel", root);
    AddVeil(dates);
    // Tall enough for an open list of six rows between the boxes and the buttons, and short enough
    // for a tablet's canvas (1440 units high at 3:4).
    SceneObject* panel = Card(dates, "Card", {980, 1300});
    Label(panel, "Title", "When were you born?", {0.5f, 1}, {0, -80}, {860, 100}, 64);
    Label(panel, "Why", "We ask once, so the game can show you the right privacy information.", {0.5f, 1},
          {0, -175}, {860, 110}, 40, InkSoft);
    gate->yearDropdown = DateDropdown(panel, "Year", "Year", -300, 300);
    gate->monthDropdown = DateDropdown(panel, "Month", "Month", 40, 360);
    gate->dayDropdown = DateDropdown(panel, "Day", "Day", 350, 240);
    // Ten years a tap, either way: any year of the list is a few taps off. The years run newest
    // first, so down the list is back in time.
    gate->yearDropdown->jumpStep = 10;
    gate->yearDropdown->jumpDownLabel =
        "\u2212"
        "10";
    gate->yearDropdown->jumpUpLabel = "+10";
    // Months and days run forward, unlike the years, so the signs swap: down is later and up is
    // earlier.
    gate->monthDropdown->jumpStep = 6;
    gate->monthDropdown->jumpDownLabel = "+6";
    gate->monthDropdown->jumpUpLabel =
        "\u2212"
        "6";
    gate->dayDropdown->jumpStep = 10;
    gate->dayDropdown->jumpDownLabel = "+10";
    gate->dayDropdown->jumpUpLabel =
        "\u2212"
        "10";
    Button* ok = WideButton(panel, "OK", "OK", "Button Wide Green", {0.5f, 0}, {190, 90});
    Button* cancel = WideButton(panel, "Cancel", "Cancel", "Button Wide Grey", {0.5f, 0}, {-190, 90});
    gate->agePanel = dates;

    SceneObject* incorrect = Node("Incorrect Date", root);
    AddVeil(incorrect);
    SceneObject* card = Card(incorrect, "Card", {900, 560});
    gate->incorrectText = Label(card, "Incorrect Text", "", {0.5f, 1}, {0, -170}, {800, 180}, 54);
    Button* again = WideButton(card, "Try Again", "OK", "Button Wide", {0.5f, 0}, {0, 120});
    gate->incorrectPanel = incorrect;

    const Ref<AgeData> g = gate;
    // All three buttons get the click sound first and their own action as a second listener below.
    for (Button* b : {ok, cancel, again})
        b->onClick.AddPersistentListener([g] {
            if (g) g->PlayButtonSFX();
        });
    ok->onClick.AddPersistentListener([g] {
        if (g) g->OnPressOk();
    });
    cancel->onClick.AddPersistentListener([g] {
        if (g) g->OnPressCancel();
    });
    // The warning is closed before the dates come back, so the two veils don't lie over each
    // other. The new date goes through OnPressOk like the first.
    again->onClick.AddPersistentListener([g] {
        if (!g) return;
        if (g->incorrectPanel) g->incorrectPanel->SetActive(false);
        if (g->agePanel) g->agePanel->SetActive(true);
    });
    // Only the two panels are switched off. The root stays active, as AgeData sits on it and has
    // to run to decide whether to open the dates.
    dates->SetActive(false);
    incorrect->SetActive(false);
}

// The template captures _returnTo by value, so it can be cloned long after this call has returned.
// Without a menu in _returnTo, the Return button only closes the policy.
Template<Component> PrivacyPolicy(Template<Component> _returnTo) {
    return Template<Component>([_returnTo](SceneObject& _root) -> Component* {
        _root.name = "Privacy Policy";
        AddVeil(&_root);
        // As tall as the screen allows, on a phone as on a tablet.
        SceneObject* card = Stretched("Card", SafeArea(&_root), 50, 50, 50, 50);
        AddImage(card, Ui("Panel"), Color::White(), true);
        Label(card, "Title", "Privacy Policy", {0.5f, 1}, {0, -95}, {860, 100}, 64);

        SceneObject* view = Node("Scroll View", card);
        view->Rect().Stretch(60, 220, 60, 170);
        SceneObject* content = Node("Content", view);
        // Pinned to the top edge of the view with the pivot at its own top, so that extra height
        // grows downward and the first line stays where it is.
        content->Rect().anchorMin = {0, 1};
        content->Rect().anchorMax = {1, 1};
        content->Rect().pivot = {0.5f, 1};
        content->Rect().extraSize = {0, 1200};
        content->Rect().anchorOffset = {0, 0};
        auto* scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        scroll->content = content;
        scroll->movementType = ScrollMovement::Clamped;
        AddImage(view, nullptr, Color::Clear());  // drags anywhere in the view scroll it

        SceneObject* body = Node("Policy Text", content);
        body->Rect().Stretch(0, 0, 0, 20);
        Text* text = AddText(body, "", 40, Ink, TextAnchor::UpperLeft);
        text->takesTouches = true;  // taps reach the links
        text->lineSpacing = 1.1f;
        body->AddComponent<TextHyperlink>();
        auto* fit = content->AddComponent<FitTextHeight>();
        fit->text = text;

        Button* back =
            WideButton(card, "Return", "Return", "Button Wide Lilac", {0.5f, 0}, {0, 110}, {400, 130});
        // The root is what gets closed, so the veil goes together with the card.
        back->Owner()->AddComponent<ButtonPanelClose>()->panel = &_root;
        auto* menu = _root.AddComponent<MenuPrivacyPolicy>();
        menu->privacyText = text;
        menu->returnButton = back;
        // Brings back the menu the policy was opened from, unless the opener removes it.
        if (_returnTo) menu->closeButton = back->Owner()->AddComponent<ButtonPanel>()->Initialize(_returnTo);
        return menu;
    });
}

Button* AddPrivacyButton(SceneObject* _parent, Vec2 _anchor, Vec2 _position, Template<Component> _policy,
                         bool _removeReturn) {
    Button* b =
        WideButton(_parent, "Privacy", "Privacy", "Button Wide Lilac", _anchor, _position, {300, 110}, 44);
    auto* opener = b->Owner()->AddComponent<ButtonPanel>()->Initialize(std::move(_policy));
    opener->removeReturn = _removeReturn;
    return b;
}

void AddCoverLegal(SceneObject* _coverRoot) {
    // There is no menu behind the cover's policy, so it is made without one and removeReturn is
    // true. The gate gets no parent and so draws on its own canvas above the cover.
    AddPrivacyButton(SafeArea(_coverRoot, "Legal"), {0, 0}, {200, 110}, PrivacyPolicy(), true);
    AddAgeGate(nullptr);
}

void AddSettingsParts(SceneObject* _card, SceneObject* _menuRoot, Template<Component> _settingsMenu,
                      float _y) {
    // The settings template travels inside the policy template, ready for Return to bring back.
    // The two buttons, 300 and 360 wide at -200 and 200, leave 70 units between them.
    Button* privacy =
        AddPrivacyButton(_card, {0.5f, 0}, {-200, _y}, PrivacyPolicy(std::move(_settingsMenu)), false);
    // The settings menu makes way for the policy, whose "Return" brings it back.
    privacy->Owner()->AddComponent<ButtonPanelClose>()->panel = _menuRoot;
    AddMoreGamesButton(_card, {0.5f, 0}, {200, _y});
}

Button* AddMoreGamesButton(SceneObject* _parent, Vec2 _anchor, Vec2 _position) {
    Button* b =
        WideButton(_parent, "More Games", "More games", "Button Wide", _anchor, _position, {360, 110}, 44);
    auto* more = b->Owner()->AddComponent<ButtonMoreApps>();
    const Ref<ButtonMoreApps> m = more;
    b->onClick.AddPersistentListener([m] {
        PlayButton();
        if (m) m->OpenMoreApps();
    });
    return b;
}

Template<Component> RatePromptTemplate() {
    return Template<Component>([](SceneObject& _root) -> Component* {
        _root.name = "Rate Prompt";
        AddVeil(&_root);
        auto* tools = _root.AddComponent<RateGameTools>();

        // Waits above the top edge, then drops into the middle of the screen.
        SceneObject* panel = Node("Rate Panel", SafeArea(&_root));
        panel->Rect().anchorMin = {0, 1};
        panel->Rect().anchorMax = {1, 1};
        // The bottom edge is the pivot, placed 40 units above the top of the safe area, so the
        // panel starts outside it whatever its height. The width is the safe area's less 100.
        panel->Rect().pivot = {0.5f, 0};
        panel->Rect().extraSize = {-100, 1060};
        panel->Rect().anchorOffset = {0, 40};
        panel->AddComponent<RatePanelAnimation>();
        AddImage(panel, Ui("Panel"), Color::White(), true);

        Label(panel, "Title", "Do you like dressing up?", {0.5f, 1}, {0, -110}, {860, 110}, 62);
        // A small arch of stars, close together and tilted: a picture, not a row of buttons to pick from.
        for (int i = 0; i < 5; ++i) {
            // k runs from -2 to 2. The first star stands at x -140, y -255, turned by 24 degrees;
            // the middle one at x 0, y -219, upright and 96 wide instead of 76. Steps of 70 make
            // the neighbours overlap slightly.
            const float k = static_cast<float>(i - 2);
            const float size = i == 2 ? 96.f : 76.f;
            SceneObject* star = Placed("Star", panel, {0.5f, 1}, {70.f * k, -255 + 18 * (2 - std::abs(k))},
                                       {size, size * 1.03f});
            star->Rect().localEulerAngles.z = -12.f * k;
            Image* img = AddImage(star, Ui("Star Full"), Color(1, 1, 1, 0.9f));
            img->preserveAspect = true;
            img->takesTouches = false;
        }
        Label(panel, "Text", "A rating in the store helps us make more outfits and jobs.", {0.5f, 1},
              {0, -420}, {840, 130}, 42, InkSoft);

        Button* rate =
            WideButton(panel, "Rate", "Rate", "Button Wide Green", {0.5f, 0}, {0, 380}, {560, 140}, 58);
        Button* later =
            WideButton(panel, "Later", "Later", "Button Wide Lilac", {0.5f, 0}, {-290, 200}, {260, 120}, 44);
        Button* notNow =
            WideButton(panel, "Not Now", "Not now", "Button Wide Lilac", {0.5f, 0}, {0, 200}, {260, 120}, 44);
        Button* never =
            WideButton(panel, "Never", "Never", "Button Wide Grey", {0.5f, 0}, {290, 200}, {260, 120}, 44);

        // The listeners here react to onOpened and not to the tap on Rate itself, so as long as
        // the store page has not opened they leave the prompt and its reminders as they are.
        auto* rateApp = rate->Owner()->AddComponent<ButtonRateApp>();
        rateApp->panelToCloseOnBack = &_root;
        const Ref<RateGameTools> t = tools;
        const Ref<SceneObject> root = &_root;
        // Takes the whole prompt away, veil included. Each listener has its own copy, and a root
        // that is already gone is left alone.
        auto close = [root] {
            if (root) SceneObject::Destroy(root.Get());
        };
        // Once the store page is open the player has been asked enough.
        rateApp->onOpened.AddPersistentListener([t, close] {
            if (t) t->RemoveAllRateReminder();
            close();
        });
        // The reminder call has to come before close, since RateGameTools lives on the root that
        // close destroys. Later schedules the next reminder, Not now drops one, and Never drops
        // them all as a store visit does.
        later->onClick.AddPersistentListener([t, close] {
            PlayButton();
            if (t) t->ScheduleNextRateReminder();
            close();
        });
        notNow->onClick.AddPersistentListener([t, close] {
            PlayButton();
            if (t) t->RemoveOneRateReminder();
            close();
        });
        never->onClick.AddPersistentListener([t, close] {
            PlayButton();
            if (t) t->RemoveAllRateReminder();
            close();
        });
        return tools;
    });
}

void Register() {
    ExternalLink::SetCheckTemplate(Template<GrownUpCheck>(BuildGrownUpCheck));
    SceneManager::Register(SceneNames::LegalDemo, [](Scene&) {
        SceneObject* root = Node("Legal Demo", nullptr);
        root->Rect().Stretch();
        root->AddComponent<Canvas>();
        root->AddComponent<LegalDemoSetup>();
        AddImage(Stretched("Background", root), SpriteOf("Cover/Cover", "Cover"));
        // Keeps hold of the full-screen root before root is pointed at the safe area. The rate
        // prompt is cloned under it, so its veil covers the whole screen.
        SceneObject* const canvas = root;
        root = SafeArea(root);
        Label(root, "Title", "Age gate, policy and links", {0.5f, 1}, {0, -160}, {1000, 120}, 64);
        Text* age = Label(root, "Age", "", {0.5f, 1}, {0, -270}, {1000, 80}, 44, InkSoft);
        class ShowAge : public Component {
          public:
            Ref<Text> text;

          protected:
            void Update() override {
                // Read again on each update, because the gate's answer arrives while the scene is
                // running.
                if (text)
                    text->text = AgeData::IsActive
                                     ? "Asking for the date of birth"
                                     : "Age " + std::to_string(AgeData::Age) +
                                           (AgeData::IsUnderage ? ", under the limit" : ", over the limit");
            }
        };
        root->AddComponent<ShowAge>()->text = age;
        AddMoreGamesButton(root, {0.5f, 0}, {0, 740});
        Button* prompt = WideButton(root, "Show Rate Prompt", "Rate prompt", "Button Wide", {0.5f, 0},
                                    {0, 580}, {360, 110}, 44);
        const Template<Component> rate = RatePromptTemplate();
        const Ref<SceneObject> r = canvas;
        prompt->onClick.AddPersistentListener([rate, r] {
            if (r) rate.Clone(r.Get());
        });
        AddCoverLegal(root);
    });
}
}  // namespace LegalPanels
