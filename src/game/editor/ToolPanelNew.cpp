/*
 * Refills pre-placed items from a thumbnail atlas and plays the panel's opening. Initialize resets
 * the items, fills one per sprite as far as they go, marks the current ones and only decides
 * whether an opening scroll is due; OnShown plays it, and OnHidden calls it off. Each sprite
 * number picks its item by position in one of two lists, split at the composite cutoff.
 */
#include "game/editor/ToolPanelNew.h"
#include "game/state/SceneNames.h"

#include "game/state/GameData.h"
#include "game/state/SceneData.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace {
// A change action run by this selection gets false for particles; the flag is back on for the next
// tap.
void SelectQuietly(ToolItemFeatures* _item, bool _value) {
    _item->particlesOverride = false;
    _item->SetSelected(_value);
    _item->particlesOverride = true;
}

// Taking the group from the item's own parent means the item's Initialize has no reason to move
// it.
ToggleGroup* GroupOfParent(ToolItemFeatures* _item) {
    SceneObject* parent = _item->Owner()->Parent();
    return parent ? parent->GetComponent<ToggleGroup>() : nullptr;
}
}  // namespace

bool ToolPanelNew::Blocked() const {
    return blocker && blocker->Owner()->ActiveSelf();
}

void ToolPanelNew::SetBlocked(bool _value) {
    if (blocker) blocker->Owner()->SetActive(_value);
}

void ToolPanelNew::Initialize(const SpriteAtlasWrapperPtr& _sprites, const SpritePtr& _selectedSprite,
                              int _activeIndex, ChangeAction _changeAction, bool _animate, bool _slide,
                              const std::string& _id, int _compositeCutoff, int _compositeActiveIndex,
                              ChangeAction _compositeChangeAction) {
    count = _sprites ? _sprites->Length() : 0;
    if (!_sprites) Log::Warning("<<< Tools >>> No thumbnails for " + _id + "; the panel stays empty");
    itemLimit = SceneData::sceneToLoad == SceneNames::Dressup ? 4 : 5;
    // Old handlers go first, so refilling and selecting cannot reach the previous opening's change
    // actions.
    for (auto& item : items)
        if (item) item->Reset();
    for (auto& item : compositeItems)
        if (item) item->Reset();
    // Hidden items get a name no script would ask for, so "Item N" is always a visible item.
    for (auto& item : items)
        if (item) item->Owner()->name = "Item (unused)";
    for (auto& item : compositeItems)
        if (item) item->Owner()->name = "Item (unused)";

    const int cutoff = _compositeCutoff < 0 ? 0 : _compositeCutoff;
    bool compositeUsed = false;
    int shown = 0;
    for (int i = 0; i < count; ++i) {
        const bool composite = i >= cutoff;
        // With a cutoff of 3, sprite 5 takes composite item 2 but still reports 5 to the change
        // action.
        const size_t position = static_cast<size_t>(composite ? i - cutoff : i);
        auto& list = composite ? compositeItems : items;
        ToolItemFeatures* item = position < list.size() ? list[position].Get() : nullptr;
        if (!item) {
            Log::Warning("ToolPanelNew " + Owner()->Path() + ": no pre-placed item for item " +
                         std::to_string(i) + " of " + _id);
            continue;
        }
        compositeUsed = compositeUsed || composite;
        // Counts only the items really shown, so the names have no gaps even if a sprite was
        // skipped.
        item->Owner()->name = "Item " + std::to_string(++shown);
        item->Initialize(GroupOfParent(item), _sprites->GetSprite(i, ""), _selectedSprite, -1, i,
                         composite ? _compositeChangeAction : _changeAction);
        item->Owner()->SetActive(true);
    }
    if (compositeContainer) compositeContainer->SetActive(compositeUsed);
    // Comes after the items are made active, because SetIndex passes over hidden ones.
    SetIndex(_activeIndex, _compositeActiveIndex);
    // The scroll therefore needs five sprites in the Dressup scene and six elsewhere.
    initialScroll = _animate && count > itemLimit;
    if (_slide) AnimateOn();
}

void ToolPanelNew::SetIndex(int _index, int _compositeIndex) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] && items[i]->Owner()->ActiveSelf())
            SelectQuietly(items[i].Get(), static_cast<int>(i) == _index);
    for (size_t k = 0; k < compositeItems.size(); ++k)
        if (compositeItems[k] && compositeItems[k]->Owner()->ActiveSelf())
            SelectQuietly(compositeItems[k].Get(), static_cast<int>(k) == _compositeIndex);
}

void ToolPanelNew::OnShown() {
    if (!scrollRect) {
        SetBlocked(false);
        initialScroll = false;
        return;
    }
    if (!initialScroll) {
        // Lifts a blocker left up by a scroll that was cut off when the panel was hidden.
        SetBlocked(false);
        scrollRect->SetVerticalNormalizedPosition(1);
        return;
    }
    SetBlocked(true);
    initialScrollTween.Kill();
    scrollRect->SetVerticalNormalizedPosition(0);
    Ref<ToolPanelNew> self(this);
    ScrollRect* view = scrollRect.Get();
    initialScrollTween = view->TweenVerticalPosition(1.f, OpeningScrollSeconds).OnComplete([self] {
        if (!self) return;
        self->SetBlocked(false);
        self->initialScroll = false;
    });
}

void ToolPanelNew::OnHidden() {
    initialScrollTween.Kill();
    // A panel shown again without a new Initialize then opens at the top at once.
    initialScroll = false;
}

void ToolPanelNew::AnimateOn() {
    slideTween.Kill();
    const float x = Rect().anchorOffset.x;
    slideTween = Tweens::AnchorPosX(Rect(), x, SlideSeconds).From(SlideOffset);
}

void ToolPanelNew::UpdateArrows(float) {}
