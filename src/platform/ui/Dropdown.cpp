/*
 * Keeps a chosen index in step with its caption, and builds the option list from scratch at each
 * opening. Show measures the control and the room around it, then creates a separate root holding
 * a full-screen tap catcher, a scrolling panel with one button per option and, for long lists,
 * jump buttons. A tap on an option closes the list and then goes through Set, which notifies
 * listeners only if the index changed. The list is not a child of the dropdown, so hiding or
 * removing the dropdown has to close it explicitly. Screen pixels are divided by the scale factor,
 * as the layout is in canvas units.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ControlGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace {
constexpr int ListSortingOrder = 30000;  // the open list covers every other canvas

// Without a sprite the image is left as it is and shows its flat colour.
void Sliced(Image* _image, const SpritePtr& _sprite) {
    if (!_sprite) return;
    _image->sprite = _sprite;
    _image->type = ImageType::Sliced;
}
}  // namespace

void Dropdown::Awake() {
    ControlBase::Awake();
    // Assigned directly rather than through Set, so listeners are not told about the start value.
    if (initialValue != 0 && value == 0) value = initialValue;  // keeps a value set while building
    RefreshShownValue();
}

void Dropdown::Set(int _value, bool _notify) {
    // With 5 options, 9 becomes 4 and -1 becomes 0; with no options the result is 0.
    const int v = options.empty() ? 0 : std::clamp(_value, 0, static_cast<int>(options.size()) - 1);
    if (v == value) {
        RefreshShownValue();
        return;
    }
    value = v;
    RefreshShownValue();
    if (_notify) onValueChanged.Invoke(value);
}

void Dropdown::AddOptions(const std::vector<std::string>& _options) {
    options.insert(options.end(), _options.begin(), _options.end());
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // Shrinking the options can move value here without a notification. While there are no options
    // value is left alone, so a start value survives until they are added.
    if (!options.empty()) value = std::clamp(value, 0, static_cast<int>(options.size()) - 1);
    if (Text* t = captionText.Get()) t->text = options.empty() ? std::string() : options[value];
}

void Dropdown::OnPointerClick(const PointerEvent&) {
    if (IsInteractable() && !IsExpanded()) Show();
}

void Dropdown::Show() {
    if (IsExpanded() || options.empty() || !IsRunning()) return;
    const float scale = Screen::ScaleFactor();
    const ::Rect own = Rect().WorldBounds();  // screen pixels
    const float width = own.width / scale;
    const float fullHeight = itemHeight * static_cast<float>(options.size());
    const ::Rect room = ListRoom();
    // Below the control when it fits, else above it; where neither fits, in the larger room,
    // shortened to stay in the room.
    const float ownBottom = own.y / scale, ownTop = (own.y + own.height) / scale;
    const float below = ownBottom - room.y, above = room.y + room.height - ownTop;
    float height = std::min(fullHeight, maxListHeight);
    float bottom = ownBottom - height;
    if (height > below) {
        // With 540 wanted, 200 below and 700 above, the list goes above at full height. It never
        // gets shorter than one row: with 60 above, 50 below and 90-unit rows it is 90 tall, and
        // the min lowers it over the control so its top stays in the room.
        if (above >= height || above >= below) {
            height = std::min(height, std::max(above, itemHeight));
            bottom = std::min(ownTop, room.y + room.height - height);
        } else {
            height = std::max(below, itemHeight);
            bottom = ownBottom - height;
        }
    }
    // Whole rows only once it scrolls, so no row is cut at the list's edge.
    if (height < fullHeight && height > itemHeight) {
        // With height 400 and 90-unit rows, 4 rows fit and height becomes 360. A list below the
        // control moves up by the spare 40 so that its top still touches the control; a list above
        // keeps its bottom edge.
        const float rows = std::floor(height / itemHeight);
        if (bottom < ownBottom) bottom += height - rows * itemHeight;
        height = rows * itemHeight;
    }

    SceneObject* blocker = nullptr;
    {
        BuildScope scope;
        // A root of this control's scene, so the list goes with the scene.
        blocker = SceneObject::Create("Dropdown List", Owner()->Root());
        blocker->SetParent(nullptr, false);
        blocker->AddComponent<Canvas>()->drawOrder = ListSortingOrder;
        blocker->AddComponent<ControlGroup>()->alpha = fadeSeconds > 0 ? 0.f : 1.f;
        blocker->Rect().Stretch();
        Image* shade = blocker->AddComponent<Image>();
        shade->color = Color::Clear();  // catches taps outside the list
        // The listener belongs to the list's own root, so it checks that the dropdown still exists
        // before using it.
        blocker->AddComponent<Button>()->onClick.AddPersistentListener([this, self = Ref<Dropdown>(this)] {
            if (self) Hide();
        });

        SceneObject* panel = SceneObject::Create("List", blocker);
        panel->Rect().Place({0, 0}, {own.x / scale, bottom}, {width, height}, {0, 0});
        Image* back = panel->AddComponent<Image>();
        back->color = listSprite ? Color::White() : listColor;
        Sliced(back, listSprite);
        ScrollRect* scroll = panel->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        scroll->movementType = ScrollMovement::Clamped;

        SceneObject* content = SceneObject::Create("Content", panel);
        content->Rect().anchorMin = {0, 1};
        content->Rect().anchorMax = {1, 1};
        content->Rect().pivot = {0.5f, 1};
        content->Rect().extraSize = {0, fullHeight};
        content->Rect().anchorOffset = {0, 0};
        scroll->content = content;

        for (size_t i = 0; i < options.size(); ++i) {
            SceneObject* item = SceneObject::Create("Option " + std::to_string(i), content);
            item->Rect().anchorMin = {0, 1};
            item->Rect().anchorMax = {1, 1};
            item->Rect().pivot = {0.5f, 1};
            item->Rect().extraSize = {0, itemHeight - 4};
            // Rows hang down from the content's top edge. With 90-unit rows, row 2 starts at -182
            // and is 86 tall, which leaves a gap of 4 between neighbours.
            item->Rect().anchorOffset = {0, -itemHeight * static_cast<float>(i) - 2};
            const bool chosen = static_cast<int>(i) == value;
            Image* row = item->AddComponent<Image>();
            const SpritePtr& picture = chosen ? selectedItemSprite : itemSprite;
            row->color = picture ? Color::White() : chosen ? selectedItemColor : itemColor;
            Sliced(row, picture);
            const int index = static_cast<int>(i);
            item->AddComponent<Button>()->onClick.AddPersistentListener(
                [this, index, self = Ref<Dropdown>(this)] {
                    if (!self) return;
                    // Closing first means that listeners of onValueChanged find the list already
                    // closed, and may open it again.
                    Hide();
                    SetValue(index);
                });
            SceneObject* label = SceneObject::Create("Text", item);
            label->Rect().Stretch(24, 0, 24, 0);
            Text* t = label->AddComponent<Text>();
            t->text = options[i];
            t->fontSize = fontSize;
            t->color = itemTextColor;
            t->alignment = TextAnchor::MiddleLeft;
            t->wrap = false;
            t->takesTouches = false;
        }
        listContent = content;
        // Show the chosen option: scroll so that it sits in view.
        if (fullHeight > height) {
            // A positive offset moves the content up. With 10 rows of 90 in a height of 360,
            // hidden is 540: option 3 scrolls to 270 and lands at the top, while option 8 would
            // need 720 and stops at 540.
            const float hidden = fullHeight - height;
            const float wanted = std::clamp(itemHeight * static_cast<float>(value), 0.f, hidden);
            content->Rect().anchorOffset = {0, wanted};
            if (jumpStep > 0) AddJumps(blocker, {own.x / scale, bottom, width, height}, room, hidden);
        }
    }
    list = blocker;
    shownAt = Time::RealTime();
}

::Rect Dropdown::ListRoom() const {
    const Vec2 canvas = Screen::CanvasSize();
    const SceneObject* area = listArea.Get();
    if (!area) return {0, 0, canvas.x, canvas.y};
    // An area 800 pixels wide at x 100, with scale 2 and margin 24, gives x 74 and width 352. An
    // area smaller than its margins gives size 0, not a negative one.
    const float scale = Screen::ScaleFactor();
    const ::Rect a = area->Rect().WorldBounds();
    const float m = listAreaMargin;
    return {a.x / scale + m, a.y / scale + m, std::max(0.f, a.width / scale - 2 * m),
            std::max(0.f, a.height / scale - 2 * m)};
}

void Dropdown::AddJumps(SceneObject* _blocker, ::Rect _list, ::Rect _room, float _hidden) {
    // Half the list less 10 leaves at least 20 units between the two buttons.
    const float size = std::min(_list.height / 2 - 10, 170.f);
    // Beside the list, on the side that has room for them.
    float x = _list.x + _list.width + 12;
    // For a list at x 300, 400 wide, the buttons would span 712 to 902; in a room ending at 800
    // they move to the left side, at 98.
    if (x + jumpWidth > _room.x + _room.width) x = std::max(_room.x, _list.x - 12 - jumpWidth);
    for (int down = 0; down < 2; ++down) {
        // Parented to the blocker and not to the content, so the buttons stay put while the rows
        // scroll and go away with the list.
        SceneObject* b = SceneObject::Create(down ? "Jump Down" : "Jump Up", _blocker);
        const float y = down ? _list.y : _list.y + _list.height - size;
        b->Rect().Place({0, 0}, {x, y}, {jumpWidth, size}, {0, 0});
        Image* face = b->AddComponent<Image>();
        face->color = jumpSprite ? Color::White() : selectedItemColor;
        Sliced(face, jumpSprite);
        const float step = itemHeight * static_cast<float>(jumpStep) * (down ? 1.f : -1.f);
        b->AddComponent<Button>()->onClick.AddPersistentListener(
            [this, self = Ref<Dropdown>(this), step, _hidden] {
                SceneObject* c = self ? listContent.Get() : nullptr;
                if (!c) return;
                // Stops any scrolling still under way, so that it does not add to the jump.
                if (ScrollRect* s = c->Parent() ? c->Parent()->GetComponent<ScrollRect>() : nullptr)
                    s->StopMovement();
                // Whole rows: the list lands on an option's edge.
                float to = std::clamp(c->Rect().anchorOffset.y + step, 0.f, _hidden);
                // From offset 100, a step of 270 gives 370, which rounds to 360, the top of row 4.
                // The min is needed because rounding up can pass the end when hidden is not a
                // whole number of rows.
                to = std::min(_hidden, std::round(to / itemHeight) * itemHeight);
                c->Rect().anchorOffset.y = to;
            });
        SceneObject* label = SceneObject::Create("Text", b);
        label->Rect().Stretch(8, 0, 8, 0);
        Text* t = label->AddComponent<Text>();
        t->text = down ? jumpDownLabel : jumpUpLabel;
        t->fontSize = jumpFontSize;
        t->color = jumpSprite ? jumpTextColor : itemTextColor;
        t->alignment = TextAnchor::MiddleCenter;
        t->takesTouches = false;
    }
}

void Dropdown::Hide() {
    SceneObject* l = list.Get();
    if (!l) return;
    // The references are cleared before the list is switched off, so IsExpanded is already false
    // during whatever that triggers, and a second Hide does nothing.
    list.Reset();
    listContent.Reset();
    l->SetActive(false);  // gone for touches and drawing now; freed at the end of the frame
    SceneObject::Destroy(l);
}

void Dropdown::Update() {
    SceneObject* l = list.Get();
    if (!l) return;
    // With fadeSeconds 0.15, 0.06 seconds after opening the alpha is 0.4. The zero case is split
    // off to avoid dividing by it.
    if (ControlGroup* g = l->GetComponent<ControlGroup>())
        g->alpha = fadeSeconds > 0
                       ? Mathf::Clamp01(static_cast<float>(Time::RealTime() - shownAt) / fadeSeconds)
                       : 1;
}

void Dropdown::OnHidden() {
    ControlBase::OnHidden();
    Hide();
}

void Dropdown::OnRemoved() {
    Hide();
}
