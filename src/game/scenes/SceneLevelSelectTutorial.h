#pragma once
// The level select's set-up: the screen shape class and the scroll position of each level's page,
// the buttons of the character-choice panel, and either the first-run tutorial (the strip scrolls
// from the last page to the first until the player skips) or the opening at the level last played,
// where the rate prompt may show.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Template.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"

class PagedScrollRect;

class SceneLevelSelectTutorial : public Component {
  public:
    Ref<ScrollRect> scroll;
    Ref<SceneObject> panel;
    Ref<Button> skipButton;
    Ref<Button> goNewCharacter;
    Ref<Button> goOldCharacter;
    Template<Component> confirmRateNag;  // the rate prompt; none: never shown
    Tween scroller;
    // The scroll position of each page on 16:9, 18:9 and 20:9 screens (PageTable of the strip's pages).
    std::array<std::vector<float>, 3> pages;
    static inline int32_t ratio = 16;

    // The paged strip, kept in step with where the tutorial or the opening puts the view (optional).
    Ref<PagedScrollRect> paged;
    // Index of the base character shown in the choice panel's carousel; empty: the newest one. Shared
    // with the choice button, which is pressed long after this set-up object has removed itself.
    std::shared_ptr<std::function<int()>> shownCharacter = std::make_shared<std::function<int()>>();

    // The screen shape class of a portrait screen: its height over its width in ninths, 16 to 20.
    static int32_t ScreenShapeClass(int _width, int _height);
    // Pages spread evenly over the strip for each of the three screen shapes of `pages`.
    static std::array<std::vector<float>, 3> PageTable(int _pageCount);
    // The pages all three shapes have.
    int PageCount() const {
        return static_cast<int>(std::min({pages[0].size(), pages[1].size(), pages[2].size()}));
    }
    // The last page, the photo studio's.
    int PhotoStudioPage() const { return PageCount() - 1; }
    // Normalized scroll position of a level's page (0 to PhotoStudioPage()); a page outside that range
    // is refused with a message and page 0 is given.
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
