#pragma once
// A dropdown: shows the chosen option in captionText; a tap opens a list of all options over
// everything else, and choosing one (or tapping outside) closes it. Option 0 often serves as a
// "not chosen" placeholder: it is an ordinary option.
#include <string>
#include <vector>

#include "platform/assets/Sprite.h"
#include "platform/ui/ControlBase.h"
#include "platform/ui/UIEvent.h"

class SceneObject;
class Text;

class Dropdown : public ControlBase, public PointerClickHandler {
  public:
    Ref<Text> captionText;
    std::vector<std::string> options;
    UIEvent<int> onValueChanged;
    int initialValue = 0;  // design-time start value (builders); at run time use SetValue

    // Look of the option list (reference units).
    float itemHeight = 90;
    float maxListHeight = 540;
    float fontSize = 40;
    Color listColor = Color::White();
    Color itemColor{0.95f, 0.95f, 0.95f, 1};
    Color selectedItemColor{0.8f, 0.9f, 1, 1};
    Color itemTextColor{0.15f, 0.15f, 0.15f, 1};
    float fadeSeconds = 0.15f;
    // Sliced pictures for the list, its rows and its jump buttons; flat colours without them.
    SpritePtr listSprite, itemSprite, selectedItemSprite, jumpSprite;
    Color jumpTextColor{0.15f, 0.15f, 0.15f, 1};
    float jumpFontSize = 52;
    // When set, the open list and its jump buttons stay inside this object's rectangle (the card
    // the dropdown sits on), shortened to fit, instead of anywhere on the screen.
    Ref<SceneObject> listArea;
    float listAreaMargin = 24;
    // A long list gets two buttons beside it that move it by this many options, so a far option is
    // a few taps away (0: none). Their words, for the way down the list and the way back up.
    int jumpStep = 0;
    std::string jumpDownLabel, jumpUpLabel;
    float jumpWidth = 190;

    int Value() const { return value; }
    // Clamped to the options; notifies when it changes.
    void SetValue(int _value) { Set(_value, true); }
    void AddOptions(const std::vector<std::string>& _options);
    // Shows options[value] in the caption (call after changing the options directly).
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list); }

    void OnPointerClick(const PointerEvent& _event) override;

  protected:
    void Awake() override;
    void Update() override;
    void OnHidden() override;
    void OnRemoved() override;

  private:
    void Set(int _value, bool _notify);
    ::Rect ListRoom() const;  // canvas units
    void AddJumps(SceneObject* _blocker, ::Rect _list, ::Rect _room, float _hidden);

    int value = 0;
    Ref<SceneObject> list;  // the blocker root holding the open list
    Ref<SceneObject> listContent;
    double shownAt = 0;
};
