/*
 * Builds an item panel from a thumbnail atlas, then slides, scrolls and finally destroys it. Both
 * initializers attach the panel, clone one item per sprite, mark the current items through
 * SetIndex and leave the flags to Finish; Start reads animate and plays the opening scroll.
 * FixedStep leaves the arrows alone until animate is cleared. A tap goes from the item's toggle
 * straight to the change action, without passing through the panel. AnimateOff ends the panel's
 * life.
 */
#include "game/editor/ToolPanelFeatures.h"
#include "game/state/SceneNames.h"

#include "game/state/GameData.h"
#include "game/state/SceneData.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace {
// The toggle's handler reads the flag while SetSelected runs, so it is cleared before and put back
// afterwards; a later tap then reports true again.
void SelectQuietly(ToolItemFeatures* _item, bool _value) {
    _item->particlesOverride = false;
    _item->SetSelected(_value);
    _item->particlesOverride = true;
}

// Searches depth first. A hidden or dying child is skipped together with everything below it.
SceneObject* FindActiveDescendant(SceneObject* _root, std::string_view _name) {
    for (auto& child : _root->Children()) {
        if (!child->ShownWithParents() || child->IsDestroyPending()) continue;
        if (child->name == _name) return child.get();
        if (SceneObject* found = FindActiveDescendant(child.get(), _name)) return found;
    }
    return nullptr;
}
}  // namespace

bool ToolPanelFeatures::Blocked() const {
    return blocker && blocker->Owner()->ActiveSelf();
}

void ToolPanelFeatures::SetBlocked(bool _value) {
    if (blocker) blocker->Owner()->SetActive(_value);
}

void ToolPanelFeatures::Attach(SceneObject* _parent) {
    if (_parent && _parent != Owner()->Parent()) Owner()->SetParent(_parent, false);
    Owner()->MoveToFront();
}

void ToolPanelFeatures::AddItem(ToggleGroup* _group, const SpriteAtlasWrapperPtr& _sprites,
                                const SpritePtr& _selectedSprite, int _number, const ChangeAction& _action) {
    ToolItemFeatures* item = toolItemTemplate.Clone(_group ? _group->Owner() : Owner());
    if (!item) {
        Log::Error("ToolPanelFeatures " + Owner()->Path() + ": the item template made no item");
        return;
    }
    // Scripted play finds items by these names, numbered in display order.
    item->Owner()->name = "Item " + std::to_string(_number + 1);
    // The number stays zero-based here while the name counts from one: "Item 1" reports 0.
    item->Initialize(_group, _sprites->GetSprite(_number, ""), _selectedSprite, -1, _number, _action);
}

ToolPanelFeatures* ToolPanelFeatures::Initialize(SceneObject* _parent, const SpriteAtlasWrapperPtr& _sprites,
                                                 const SpritePtr& _selectedSprite, int _activeIndex,
                                                 ChangeAction _changeAction, bool _animate, bool _slide,
                                                 bool _arrows, const std::string& _id) {
    Attach(_parent);
    count = _sprites ? _sprites->Length() : 0;
    if (!_sprites) Log::Warning("<<< Tools >>> No thumbnails for " + _id + "; the panel stays empty");
    if (!itemParent && count > 0) Log::Error("ToolPanelFeatures " + Owner()->Path() + " has no item parent");
    if (itemParent && toolItemTemplate)
        for (int i = 0; i < count; ++i)
            AddItem(itemParent.Get(), _sprites, _selectedSprite, i, _changeAction);
    SetIndex(_activeIndex, -1);
    Finish(count, _animate, _slide, _arrows);
    return this;
}

ToolPanelFeatures* ToolPanelFeatures::InitializeComposite(
    SceneObject* _parent, const SpriteAtlasWrapperPtr& _sprites, const SpritePtr& _selectedSprite,
    int _compositeCutoff, int _activeIndex, int _compositeIndex, ChangeAction _changeAction,
    ChangeAction _changeComposite, bool _animate, bool _slide, bool _arrows, const std::string& _id) {
    Attach(_parent);
    // Our own container first: a panel still sliding out may hold one of the same name.
    SceneObject* container = FindActiveDescendant(Owner(), CompositeContainerName);
    if (!container) container = FindObject(CompositeContainerName);
    ToggleGroup* compositeGroup = container ? container->GetComponent<ToggleGroup>() : nullptr;
    // Renamed so that a later panel's search by name does not pick this container.
    if (container) container->name = "Used";
    if (!compositeGroup)
        Log::Error("ToolPanelFeatures " + Owner()->Path() +
                   ": no \"Content Composite\" toggle group, composite items join the main section");
    const int n = _sprites ? _sprites->Length() : 0;
    if (!_sprites) Log::Warning("<<< Tools >>> No thumbnails for " + _id + "; the panel stays empty");
    count = n;
    if (itemParent && toolItemTemplate) {
        for (int i = 0; i < n; ++i) {
            // With a cutoff of 4 and six sprites, 0 to 3 go to the main section and 4 and 5 to the
            // composite one, keeping those numbers.
            const bool composite = i >= _compositeCutoff;
            ToggleGroup* group = composite && compositeGroup ? compositeGroup : itemParent.Get();
            AddItem(group, _sprites, _selectedSprite, i, composite ? _changeComposite : _changeAction);
        }
    }
    // SetIndex subtracts the container's place among the children, so it has to stand after the
    // main items.
    if (container) container->MoveToFront();
    SetIndex(_activeIndex, _compositeIndex);
    Finish(n, _animate, _slide, _arrows);
    return this;
}

void ToolPanelFeatures::Finish(int _spriteCount, bool _animate, bool _slide, bool _arrows) {
    // Six sprites are the fewest that get an opening scroll.
    animate = _animate && _spriteCount > 5;
    if (_slide) AnimateOn();
    arrows = _arrows;
    // Has to follow AnimateOn, which shows the arrows whatever _arrows says.
    SetArrowsActive(arrows);
}

void ToolPanelFeatures::SetIndex(int _index, int _compositeIndex) {
    if (!itemParent) return;
    SceneObject* content = itemParent->Owner();
    // Turns the absolute composite number into a place inside the container by losing one for each
    // child passed. With four main items the container is child 4, so number 5 arrives there as 1
    // and selects its second child; -1 only gets smaller and matches none.
    int c = _compositeIndex;
    // Children may switch each other off through their groups; indices stay put meanwhile.
    for (int p = 0; p < content->ChildCount(); ++p, --c) {
        SceneObject* child = content->Child(p);
        if (auto* item = child->GetComponent<ToolItemFeatures>()) {
            SelectQuietly(item, p == _index);
            continue;
        }
        for (int q = 0; q < child->ChildCount(); ++q)
            if (auto* item = child->Child(q)->GetComponent<ToolItemFeatures>()) SelectQuietly(item, q == c);
    }
}

float ToolPanelFeatures::ScrollPosition() const {
    return scrollRect ? scrollRect->VerticalNormalizedPosition() : 1.f;
}

void ToolPanelFeatures::SetScrollPosition(float _value) {
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(_value);
}

void ToolPanelFeatures::Start() {
    if (!animate) return;
    if (!scrollRect) {
        animate = false;
        return;
    }
    SetBlocked(true);
    // Starts at the bottom and runs to the top with the blocker up; clearing animate at the end
    // hands the arrows to FixedStep.
    SetScrollPosition(0);
    Ref<ToolPanelFeatures> self(this);
    ScrollRect* view = scrollRect.Get();
    openingScroll = view->TweenVerticalPosition(1.f, OpeningScrollSeconds).OnComplete([self] {
        if (!self) return;
        self->SetBlocked(false);
        self->animate = false;
    });
}

void ToolPanelFeatures::FixedStep() {
    if (!arrows || animate) return;
    // Everything fits: there is nowhere to go either way.
    if ((SceneData::sceneToLoad != SceneNames::Dressup && count < 6) || !scrollRect ||
        !scrollRect->HidesContent(1)) {
        // Outside the Dressup scene fewer than six items also count as fitting, whatever the
        // scroll view says.
        if (scrollUp) scrollUp->SetInteractable(false);
        if (scrollDown) scrollDown->SetInteractable(false);
        return;
    }
    const float position = ScrollPosition();
    if (scrollUp) scrollUp->SetInteractable(position < 0.99f);
    if (scrollDown) scrollDown->SetInteractable(position > 0.01f);
}

void ToolPanelFeatures::SetArrowsActive(bool _value) {
    if (scrollUp) scrollUp->Owner()->SetActive(_value);
    if (scrollDown) scrollDown->Owner()->SetActive(_value);
}

void ToolPanelFeatures::AnimateOn() {
    slideTween.Kill();
    // The present x is the resting place; From makes the panel start at SlideOffset and come back
    // to it.
    const float x = Rect().anchorOffset.x;
    slideTween = Tweens::AnchorPosX(Rect(), x, SlideSeconds).From(SlideOffset);
    SetBlocked(false);
    SetArrowsActive(true);
}

void ToolPanelFeatures::AnimateOff() {
    SetBlocked(true);
    SetArrowsActive(false);
    slideTween.Kill();
    // The opening scroll is stopped because its completion would lift the blocker that has just
    // gone up.
    openingScroll.Kill();
    // The callback holds the scene object rather than the panel and does nothing if it is already
    // gone.
    Ref<SceneObject> object(Owner());
    slideTween = Tweens::AnchorPosX(Rect(), SlideOffset, SlideSeconds).OnComplete([object] {
        if (object) SceneObject::Destroy(object.Get());
    });
}
