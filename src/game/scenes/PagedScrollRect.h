#pragma once
// A horizontal scroll view that turns whole pages: with its arrow buttons, and with swipes (a finger
// moving right shows the page to the left). A turn started during another kills the running one and
// goes on from where the view stands.
#include <cstdint>
#include <vector>

#include "game/scenes/SwipeData.h"
#include "platform/core/Component.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"

class PagedScrollRect : public Component {
  public:
    Ref<Button> left;
    Ref<Button> right;
    int pages = 2;
    bool autoGeneratePages = false;
    std::vector<float> customPages;
    float pageTurnTime = 0.2f;
    Ref<ScrollRect> sr;
    float navStep = 0;
    int navIndex = 0;
    Tween navTweener;
    // While one of these is shown (a panel over the strip) swipes do not turn pages.
    std::vector<Ref<SceneObject>> swipeBlockers;

    void MoveLeft();
    void MoveRight();
    void SwipeDetector_OnSwipe(const SwipeData& _swipe);

    // Target position of page _page.
    float PageTarget(int _page) const;
    // Shows page _page at once (the level select opens at the last level played).
    void JumpTo(int _page);
    // Takes the page nearest to where the view stands as the current one, without moving it (after
    // something else scrolled the view, such as the tutorial).
    void SyncToPosition();

  protected:
    void Awake() override;
    void Start() override;
    void AfterUpdate() override;
    void OnRemoved() override;

  private:
    void Turn(int _delta);
    void UpdateArrows();
    bool SwipesBlocked() const;

    UIEvent<SwipeData>::ListenerId swipeListener = 0;
    bool wasDragging = false;
    uint64_t turnedFrame = 0;  // frame of the last turn (0: none yet)
};
