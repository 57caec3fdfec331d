/*
 * Keeps a scroll view on whole pages, with navIndex as the current page and PageTarget giving its
 * normalized position. Arrows and swipes check the ends and then go through Turn, which tweens the
 * view; JumpTo sets the position at once, and SyncToPosition works the other way, taking the index
 * from the view. AfterUpdate brings a released drag back to the current page. Turn notes its frame
 * in turnedFrame, so that one gesture does not turn twice or start a settling tween as well.
 */
#include "game/scenes/PagedScrollRect.h"
#include "game/effects/CalmMotion.h"

#include <cmath>

#include "game/audio/AudioManager.h"
#include "game/scenes/SwipeDetector.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenShortcuts.h"

void PagedScrollRect::Awake() {
    Ref<PagedScrollRect> self(this);
    if (Button* b = left.Get())
        b->onClick.AddListener([self] {
            if (self) self->MoveLeft();
        });
    if (Button* b = right.Get())
        b->onClick.AddListener([self] {
            if (self) self->MoveRight();
        });
    if (!sr) sr = GetComponent<ScrollRect>();
    swipeListener = SwipeDetector::OnSwipe.AddListener([self](SwipeData _swipe) {
        if (self) self->SwipeDetector_OnSwipe(_swipe);
    });
    if (autoGeneratePages) {
        // Positions run from 0 to 1, so 5 pages lie 0.25 apart; a single page gets step 0 instead
        // of a division by zero.
        navStep = pages > 1 ? 1.f / static_cast<float>(pages - 1) : 0.f;
    } else {
        if (customPages.size() < 2) Log::Error("Need more pages");
        // With custom pages the list decides the count, whatever pages was set to.
        pages = static_cast<int>(customPages.size());
    }
    UpdateArrows();
}

void PagedScrollRect::Start() {
    ScrollRect* s = sr.Get();
    if (!s) return;
    if (autoGeneratePages)
        s->SetHorizontalNormalizedPosition(0);
    else if (!customPages.empty())
        s->SetHorizontalNormalizedPosition(customPages[0]);
}

void PagedScrollRect::OnRemoved() {
    // OnSwipe is shared by the whole game and outlives this component, so the listener has to be
    // taken off here.
    if (swipeListener) SwipeDetector::OnSwipe.RemoveListener(swipeListener);
    swipeListener = 0;
}

float PagedScrollRect::PageTarget(int _page) const {
    if (autoGeneratePages) return navStep * static_cast<float>(_page);
    // Only custom pages are range-checked; generated ones are plain multiples of navStep, so
    // callers keep the index in range.
    if (_page < 0 || _page >= static_cast<int>(customPages.size())) return 0;
    return customPages[static_cast<size_t>(_page)];
}

void PagedScrollRect::MoveLeft() {
    if (navIndex > 0) Turn(-1);
}

void PagedScrollRect::MoveRight() {
    if (navIndex < pages - 1) Turn(+1);
}

void PagedScrollRect::SwipeDetector_OnSwipe(const SwipeData& _swipe) {
    if (!IsRunning() || SwipesBlocked()) return;
    // A finger that slid off an arrow it pressed has already turned the page in this frame.
    if (turnedFrame == Time::FrameCount()) return;
    if (_swipe.Direction == SwipeDirection::Right && navIndex > 0)
        Turn(-1);
    else if (_swipe.Direction == SwipeDirection::Left && navIndex < pages - 1)
        Turn(+1);
}

bool PagedScrollRect::SwipesBlocked() const {
    // A blocker that has been destroyed no longer counts, which is how swipes return once the
    // tutorial's object is gone.
    for (const Ref<SceneObject>& b : swipeBlockers)
        if (SceneObject* o = b.Get(); o && o->ShownWithParents()) return true;
    return false;
}

void PagedScrollRect::Turn(int _delta) {
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlaySFX("arrow");
    // The old tween must go first, or two tweens would write the same position.
    navTweener.Kill();
    navIndex += _delta;
    turnedFrame = Time::FrameCount();
    if (ScrollRect* s = sr.Get()) {
        s->StopMovement();
        Ref<ScrollRect> view(s);
        // The tween starts from the position it reads now, so a turn made halfway through another
        // continues without a jump.
        navTweener = Tweens::Float(
            s, [view] { return view ? view->HorizontalNormalizedPosition() : 0.f; },
            [view](float _v) {
                if (view) view->SetHorizontalNormalizedPosition(_v);
            },
            PageTarget(navIndex), CalmMotion::Quicker(pageTurnTime));
    }
    UpdateArrows();
}

void PagedScrollRect::JumpTo(int _page) {
    if (pages <= 0) return;
    // Out-of-range pages go to the nearest end: with 7 pages, 9 shows page 6 and -1 shows page 0.
    if (_page < 0) _page = 0;
    if (_page > pages - 1) _page = pages - 1;
    navTweener.Kill();
    navIndex = _page;
    if (ScrollRect* s = sr.Get()) {
        s->StopMovement();
        s->SetHorizontalNormalizedPosition(PageTarget(navIndex));
    }
    UpdateArrows();
}

void PagedScrollRect::SyncToPosition() {
    ScrollRect* s = sr.Get();
    if (!s || pages <= 0) return;
    const float at = s->HorizontalNormalizedPosition();
    int best = 0;
    // The strict comparison gives a tie to the lower page: with targets 0, 0.5 and 1, a view at
    // 0.25 counts as page 0.
    for (int p = 1; p < pages; ++p)
        if (std::fabs(PageTarget(p) - at) < std::fabs(PageTarget(best) - at)) best = p;
    navIndex = best;
    UpdateArrows();
}

void PagedScrollRect::AfterUpdate() {
    // A drag let go without a swipe settles back on the current page instead of stopping between two.
    ScrollRect* s = sr.Get();
    const bool dragging = s && s->IsDragging();
    // True only in the frame a drag ends, and only if no turn was made in it and no tween is
    // running, since either already takes the view to a page.
    if (wasDragging && !dragging && turnedFrame != Time::FrameCount() && !navTweener.IsActive()) {
        Ref<ScrollRect> view(s);
        s->StopMovement();
        navTweener = Tweens::Float(
            s, [view] { return view ? view->HorizontalNormalizedPosition() : 0.f; },
            [view](float _v) {
                if (view) view->SetHorizontalNormalizedPosition(_v);
            },
            PageTarget(navIndex), CalmMotion::Quicker(pageTurnTime));
    }
    wasDragging = dragging;
}

void PagedScrollRect::UpdateArrows() {
    // With a single page both arrows are off: the index is 0, and 0 + 1 equals the page count.
    if (Button* b = left.Get()) b->SetInteractable(navIndex != 0);
    if (Button* b = right.Get()) b->SetInteractable(navIndex + 1 != pages);
}
