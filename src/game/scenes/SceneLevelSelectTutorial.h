#pragma once
// The level select's set-up: the screen shape class and the scroll position of each level's page,
// the buttons of the character-choice panel, and either the first-run tutorial (the strip scrolls
// from the last page to the first until the player skips) or the opening at the level last played,
// where the rate prompt may show.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Template.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"

class PagedScrollRect;

class SceneLevelSelectTutorial : public Component {
  public:
    static constexpr int PageCount = 8;  // levels 0 to 6 and the photo studio
    static constexpr int PhotoStudioPage = 7;

    Ref<ScrollRect> scroll;
    Ref<SceneObject> panel;
    Ref<Button> skipButton;
    Ref<Button> goNewCharacter;
    Ref<Button> goOldCharacter;
    Template<Component> confirmRateNag;  // the rate prompt; none: never shown
    Tween scroller;
    // 16:9, 18:9 and 20:9 screens.
    std::array<std::array<float, PageCount>, 3> pages = {{
        {0.012489f, 0.1439758f, 0.2940291f, 0.4300655f, 0.5697051f, 0.7113169f, 0.8482864f, 0.9891499f},
        {0.01884885f, 0.1499856f, 0.2983912f, 0.4302352f, 0.5698546f, 0.7084538f, 0.8445934f, 0.9791607f},
        {0.0236373f, 0.1525203f, 0.2985148f, 0.4290181f, 0.5689517f, 0.7058653f, 0.8401832f, 0.9778506f},
    }};
    static inline int32_t ratio = 16;

    // The paged strip, kept in step with where the tutorial or the opening puts the view (optional).
    Ref<PagedScrollRect> paged;
    // Index of the base character shown in the choice panel's carousel; empty: the newest one. Shared
    // with the choice button, which is pressed long after this set-up object has removed itself.
    std::shared_ptr<std::function<int()>> shownCharacter = std::make_shared<std::function<int()>>();

    // The screen shape class of a portrait screen: its height over its width in ninths, 16 to 20.
    static int32_t ScreenShapeClass(int _width, int _height);
    // Normalized scroll position of a level's page (0 to 7); a page outside that range is refused
    // with a message and page 0 is given.
    float GetPage(int _page) const;
    void EndTutorial();

  protected:
    void Awake() override;

  private:
    Routine NoTutorial();
    Routine Tutorial();
    static bool InterfaceShown(const SceneLevelSelectTutorial& _t);
    void ShowAt(float _position);
};
