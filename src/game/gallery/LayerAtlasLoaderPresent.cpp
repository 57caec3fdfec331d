/*
 * Shows saved characters in a carousel of three slots and lets the player turn it or delete the
 * one in the centre. LoadingScreenEntrypoint picks the list for the scene and starts SlicedAwake,
 * which binds the buttons, fills the centre and left slots and sets Loaded. Slides and deletes
 * pass the slots round between character1 (left), character2 (centre) and character3 (right),
 * change index and load the slot that needs a new picture. These routines span several frames, so
 * busy turns away further slides and deletes while they load.
 */
#include "game/gallery/LayerAtlasLoaderPresent.h"
#include "game/effects/CalmMotion.h"

#include <exception>

#include "game/cache/Cache.h"
#include "game/character/LayerAtlasPresent.h"
#include "game/character/LayerAtlasReadOnly.h"
#include "game/character/LayerAtlasStatic.h"
#include "game/gallery/NameLabel.h"
#include "game/scenes/AndroidBackButton.h"
#include "game/state/GameData.h"
#include "game/state/Levels.h"
#include "game/state/SceneData.h"
#include "game/state/SceneNames.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"

namespace {
const char* Area = "<<< Carousel >>> ";

// The first layer with this ID counts; null means the character has no choice saved for it.
std::shared_ptr<SaveLayer> SavedLayer(const SaveCharacter& _character, const std::string& _id) {
    for (const auto& l : _character.Layers)
        if (l && l->ID == _id) return l;
    return nullptr;
}

// The active layers of a slot's second child and below, in hierarchy order. Only the objects from
// that child down count: the carousel may sit in a panel that is hidden while it is set up.
void CollectLayers(SceneObject* _object, std::vector<Ref<LayerAtlasReadOnly>>& _out) {
    // An inactive object leaves out its whole branch, since its children are not visited.
    if (!_object->ActiveSelf() || _object->IsDestroyPending()) return;
    for (LayerAtlasReadOnly* l : _object->GetComponents<LayerAtlasReadOnly>())
        if (l->Enabled()) _out.emplace_back(l);
    for (const auto& child : _object->Children()) CollectLayers(child.get(), _out);
}

std::vector<Ref<LayerAtlasReadOnly>> SlotLayers(SceneObject* _container) {
    std::vector<Ref<LayerAtlasReadOnly>> out;
    if (!_container || _container->ChildCount() < 2) {
        Log::Error(std::string(Area) + "A slot without its layer holder (second child) shows nothing");
        return out;
    }
    CollectLayers(_container->Child(1), out);
    return out;
}

void SetInteractable(const Ref<Button>& _button, bool _value) {
    if (Button* b = _button.Get()) b->SetInteractable(_value);
}
}  // namespace

// Before a list has been picked, callers get a shared empty one, so they can use the reference
// without a null check.
LayerAtlasLoaderPresent::CharacterList& LayerAtlasLoaderPresent::List() const {
    static CharacterList none;
    none.clear();  // nobody may keep characters in it
    return characters ? *characters : none;
}

void LayerAtlasLoaderPresent::LoadingScreenEntrypoint() {
    if (!GameData::CharacterList) {
        Log::Warning(std::string(Area) + "No character list was loaded; the carousel starts empty");
        GameData::CharacterList = std::make_shared<SaveCharacters>();
    }
    // characters will point into this object, so listHolder keeps it alive even if GameData gets
    // another list.
    listHolder = GameData::CharacterList;
    if (SceneData::sceneToLoad == SceneNames::PhotoRoom) {
        SceneData::LastLevel =
            Levels::PhotoStudioPage();  // the level select opens at its last page on return
        characters = &listHolder->FullCharacters;
    } else {
        characters = &listHolder->BaseCharacters;
        Cache::CacheNextPack();
    }
    // Cleared before the routine starts, since with an empty list SlicedAwake sets it to true
    // without waiting for a load.
    Loaded = false;
    StartRoutine(SlicedAwake());
}

// Stores the value even when it is out of range; the label then keeps its old text and
// UpdateNameLabel hides it.
void LayerAtlasLoaderPresent::SetIndex(int _value) {
    index = _value;
    if (NameLabel* label = nameLabel.Get())
        if (index >= 0 && index < Count()) label->SetName(List()[static_cast<size_t>(index)]->Name);
    UpdateNameLabel();
}

void LayerAtlasLoaderPresent::UpdateNameLabel() {
    NameLabel* label = nameLabel.Get();
    if (!label || !label->Owner()->Parent()) return;
    const bool named = index >= 0 && index < Count() && !List()[static_cast<size_t>(index)]->Name.empty();
    // The label's parent is switched, so whatever surrounds the name goes with it when the
    // character has no name or index is out of range.
    label->Owner()->Parent()->SetActive(named);
}

void LayerAtlasLoaderPresent::SetDeletePanelVisibility(bool _value) {
    SceneObject* p = deletePanel.Get();
    if (!p) return;
    if (_value) {
        p->SetActive(true);
        p->MoveToFront();  // over whatever opened since the scene was built
        // The back key destroys what it closes; a stand-in goes instead of the panel itself, so the
        // confirmation is still there for the next delete.
        if (!backToken || backToken->IsDestroyPending())
            backToken = SceneObject::Create("Back Closes Delete Confirmation", p);
        panelShown = true;
        if (AndroidBackButton* back = AndroidBackButton::Instance.Get())
            back->RegisterBackClosePanel(backToken.Get());
    } else {
        if (SceneObject* t = backToken.Get(); t && !t->IsDestroyPending()) SceneObject::Destroy(t);
        backToken.Reset(nullptr);
        panelShown = false;
        p->SetActive(false);
    }
}

void LayerAtlasLoaderPresent::Update() {
    // The back key took the stand-in: close the confirmation it stood for.
    SceneObject* p = deletePanel.Get();
    SceneObject* token = backToken.Get();
    if (panelShown && p && (!token || token->IsDestroyPending())) SetDeletePanelVisibility(false);
}

void LayerAtlasLoaderPresent::UpdateUI() {
    // With three characters and index 2, left can be pressed and right cannot. With an empty list
    // and index -1 neither can, as -1 < -1 is false.
    SetInteractable(left, index > 0);
    SetInteractable(right, index < Count() - 1);
    SetInteractable(deleteButton, Count() > 0);
    for (const auto& b : buttonsToHide) SetInteractable(b, true);
}

// Switches all buttons alike, whatever index is, to lock them during a load. UpdateUI without a
// value afterwards brings back what index allows.
void LayerAtlasLoaderPresent::UpdateUI(bool _value) {
    for (const Ref<Button>* b : {&left, &right, &deleteButton}) SetInteractable(*b, _value);
    for (const auto& b : buttonsToHide) SetInteractable(b, _value);
}

void LayerAtlasLoaderPresent::SetAnimatorsLoading(bool _value) {
    if (Animator* a = leftAnimator.Get()) a->SetBool("loading", _value);
    if (Animator* a = rightAnimator.Get()) a->SetBool("loading", _value);
}

// Geometry of the three positions: anchors stretch a slot over the parent's height; the height
// offset makes it shorter, the side slots hang outside their edge.
LayerAtlasLoaderPresent::Row LayerAtlasLoaderPresent::LeftRow() const {
    // Pivot x 1 ties the slot's right side to the parent's left edge. RightRow mirrors this with
    // anchor x 1 and pivot x 0.
    return {{0, 0}, {0, 1}, {1, 0.5f}, edgeDistanceOnSlide, sidesAnchoredPosition};
}
LayerAtlasLoaderPresent::Row LayerAtlasLoaderPresent::CenterRow() const {
    return {{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, edgeDistanceCenter, centerAnchoredPosition};
}
LayerAtlasLoaderPresent::Row LayerAtlasLoaderPresent::RightRow() const {
    return {{1, 0}, {1, 1}, {0, 0.5f}, edgeDistanceOnSlide, sidesAnchoredPosition};
}

void LayerAtlasLoaderPresent::TweenTo(SceneObject* _slot, const Row& _row) {
    if (!_slot) return;
    // Ends a slide still running on this slot; otherwise two sets of tweens would pull at the same
    // fields.
    Tweens::KillTarget(_slot);
    LayoutRect& r = _slot->Rect();
    const float time = CalmMotion::Quicker(slideTime);
    Tweens::AnchorMin(r, _row.anchorMin, time);
    Tweens::AnchorMax(r, _row.anchorMax, time);
    // The three rows share pivot y 0.5, so x is all that changes between them.
    Tweens::PivotX(r, _row.pivot.x, time);
    // The slot keeps its own width; the row gives the height alone.
    Tweens::ExtraSize(r, {r.extraSize.x, _row.height}, time);
    Tweens::AnchorPos(r, _row.offset, time);
}

void LayerAtlasLoaderPresent::SetTo(SceneObject* _slot, const Row& _row) {
    if (!_slot) return;
    // A slide still running would carry the slot away again after the jump.
    Tweens::KillTarget(_slot);
    LayoutRect& r = _slot->Rect();
    r.anchorMin = _row.anchorMin;
    r.anchorMax = _row.anchorMax;
    r.pivot = _row.pivot;
    r.extraSize = {r.extraSize.x, _row.height};
    r.anchorOffset = _row.offset;
}

void LayerAtlasLoaderPresent::SlideCharacterLeft(SceneObject* _slot) {
    TweenTo(_slot, LeftRow());
}
void LayerAtlasLoaderPresent::SlideCharacterCenter(SceneObject* _slot) {
    TweenTo(_slot, CenterRow());
}
void LayerAtlasLoaderPresent::SlideCharacterRight(SceneObject* _slot) {
    TweenTo(_slot, RightRow());
}
void LayerAtlasLoaderPresent::SetCharacterLeft(SceneObject* _slot) {
    SetTo(_slot, LeftRow());
}
void LayerAtlasLoaderPresent::SetCharacterCenter(SceneObject* _slot) {
    SetTo(_slot, CenterRow());
}
void LayerAtlasLoaderPresent::SetCharacterRight(SceneObject* _slot) {
    SetTo(_slot, RightRow());
}

Routine LayerAtlasLoaderPresent::SlicedAwake() {
    if (List().empty()) {
        ShowEmpty();
        Loaded = true;
        co_return;
    }
    SetIndex(Count() - 1);  // the newest first
    // The entry point can start this routine again, and a second set of listeners would handle
    // each click twice.
    if (!listenersBound) {
        listenersBound = true;
        // The listeners hold a Ref because a button may outlive the carousel.
        const Ref<LayerAtlasLoaderPresent> self(this);
        if (Button* b = left.Get()) {
            b->onClick.AddListener([self] {
                if (self) self->SlidePrevious();
            });
            leftAnimator = b->GetComponent<Animator>();
        }
        if (Button* b = right.Get()) {
            b->onClick.AddListener([self] {
                if (self) self->SlideNext();
            });
            rightAnimator = b->GetComponent<Animator>();
        }
        auto hide = [self] {
            if (self) self->SetDeletePanelVisibility(false);
        };
        if (Button* b = deleteNo.Get()) b->onClick.AddListener(hide);
        if (Button* b = deleteClose.Get()) b->onClick.AddListener(hide);
        if (Button* b = deleteYes.Get())
            b->onClick.AddListener([self] {
                if (!self) return;
                self->StartRoutine(self->DeleteCharacter());
                self->SetDeletePanelVisibility(false);
            });
        // Lets DeleteClicked tell a scene that had no confirmation from one whose confirmation has
        // been lost.
        hadDeletePanel = static_cast<bool>(deletePanel);
        if (Button* b = deleteButton.Get())
            b->onClick.AddListener([self] {
                if (self) self->DeleteClicked();
            });
    }
    // Covers both loads, so an arrow pressed meanwhile can't pass round slots that are being
    // filled.
    busy = true;
    co_await LoadCharacter(character2.Get(), List()[static_cast<size_t>(index)]);
    // The right slot needs nothing, as the newest character has no right neighbour.
    if (index > 0) co_await LoadCharacter(character1.Get(), List()[static_cast<size_t>(index - 1)]);
    busy = false;
    UpdateUI();
    // Ready with what shows: however many girls there are, the loading screen waits for two. The
    // ones further away are queued as the carousel turns towards them.
    Loaded = true;
    // The characters at index and index - 1 are loaded by now, so this is the next one that a turn
    // to the left will need.
    LookAhead(index - 2);
}

void LayerAtlasLoaderPresent::LookAhead(int _at) {
    // A place outside the list is ignored, so callers needn't check. While one look-ahead runs,
    // another request is dropped, not queued; that character then loads when a slot needs her.
    if (_at < 0 || _at >= Count() || lookAhead.IsRunning()) return;
    lookAhead = StartRoutine(CacheBeyond(List()[static_cast<size_t>(_at)]));
}

Routine LayerAtlasLoaderPresent::CacheBeyond(CharacterPtr _character) {
    Cache::SetDynamicCaching(true);
    // The centre slot just lends its layers, to find out which libraries the character needs; its
    // picture doesn't change.
    co_await CacheCharacter(character2.Get(), std::move(_character));
    Cache::SetDynamicCaching(false);
}

void LayerAtlasLoaderPresent::SlidePrevious() {
    SlideBy(-1);
}

void LayerAtlasLoaderPresent::SlideNext() {
    SlideBy(1);
}

void LayerAtlasLoaderPresent::SlideBy(int _step) {
    // The arrows are non-interactable at the ends and while busy; the back key or a script may still
    // press them, so the ends are checked here too.
    if (busy || index + _step < 0 || index + _step >= Count()) return;
    StartRoutine(SlideAndLookAhead(_step));
}

Routine LayerAtlasLoaderPresent::SlideAndLookAhead(int _step) {
    // Towards the left the old right slot jumps to the left and the other two slide one place right;
    // towards the right the mirror image.
    const bool towardsLeft = _step < 0;
    // Slide sets index first and then calls these functions, so inside them index + _step is the
    // neighbour beyond the new centre. With index 3 and _step -1, index becomes 2 and the left
    // slot loads character 1.
    co_await Slide(
        index + _step,
        [this, towardsLeft] {
            // All three are read before any is written, because the slots are passed round in a
            // circle.
            SceneObject* oldLeft = character1.Get();
            SceneObject* oldCenter = character2.Get();
            SceneObject* oldRight = character3.Get();
            character1 = towardsLeft ? oldRight : oldCenter;
            character2 = towardsLeft ? oldLeft : oldRight;
            character3 = towardsLeft ? oldCenter : oldLeft;
            if (towardsLeft) {
                // The slot that changes sides jumps instead of crossing the view. It is the one
                // Slide loads next, since it still shows a character from the other side.
                SetCharacterLeft(oldRight);
                SlideCharacterCenter(oldLeft);
                SlideCharacterRight(oldCenter);
            } else {
                SlideCharacterLeft(oldCenter);
                SlideCharacterCenter(oldRight);
                SetCharacterRight(oldLeft);
            }
        },
        [this, _step] { return index + _step >= 0 && index + _step < Count(); },
        [this, towardsLeft] { return towardsLeft ? character1.Get() : character3.Get(); },
        [this, _step] { return index + _step; });
    // One place beyond the slot just loaded: with index now 2 and _step -1, the left slot shows
    // character 1 and character 0 is cached.
    LookAhead(index + 2 * _step);
}

// With a confirmation panel this just opens it, and its yes button starts DeleteCharacter. A scene
// set up without one deletes straight away.
void LayerAtlasLoaderPresent::DeleteClicked() {
    if (busy) return;
    if (!deletePanel) {
        // A confirmation that the scene had is gone: never delete without asking.
        if (hadDeletePanel) {
            Log::Warning(std::string(Area) + "The delete confirmation is gone; nothing deleted");
            return;
        }
        StartRoutine(DeleteCharacter());
    } else {
        SetDeletePanelVisibility(true);
    }
}

// Runs the turn and the load of the new outer slot side by side and ends when both are done. _swap
// must come before _characterToLoad, which reads the slots in their new places.
Routine LayerAtlasLoaderPresent::Slide(int _index, std::function<void()> _swap,
                                       std::function<bool()> _condition,
                                       std::function<SceneObject*()> _characterToLoad,
                                       std::function<int()> _indexToLoad) {
    busy = true;
    UpdateUI(false);
    SetIndex(_index);
    _swap();
    struct Flags {
        bool slideDone = false;
        bool slideLoading = false;
    };
    // Shared with the timer, so the flags are still valid if it fires after this routine has been
    // stopped.
    auto flags = std::make_shared<Flags>();
    const Ref<LayerAtlasLoaderPresent> self(this);
    Tweens::DelayedCall(CalmMotion::Quicker(slideTime), [flags, self] {
        flags->slideDone = true;
        // The loading animation starts if the load outlasts the slide; a quicker load shows none.
        if (flags->slideLoading)
            if (LayerAtlasLoaderPresent* c = self.Get()) c->SetAnimatorsLoading(true);
    });
    if (_condition()) {
        const int at = _indexToLoad();
        if (at >= 0 && at < Count()) {
            flags->slideLoading = true;
            co_await LoadCharacter(_characterToLoad(), List()[static_cast<size_t>(at)]);
            flags->slideLoading = false;
        }
    }
    while (!flags->slideDone) co_await NextFrame{};
    // If the load finished first, the loop above has waited for the slide, so the buttons don't
    // come back while slots are still moving.
    SetAnimatorsLoading(false);
    busy = false;
    UpdateUI();
}

// Holds the character by its own pointer, because the list may change while the routine waits
// between layers.
Routine LayerAtlasLoaderPresent::LoadCharacter(SceneObject* _container, CharacterPtr _character) {
    if (!_container || !_character) co_return;
    if (!_container->ActiveSelf()) _container->SetActive(true);  // hidden while the list was empty
    for (const Ref<LayerAtlasReadOnly>& ref : SlotLayers(_container)) {
        // Checked anew for each layer, since one may go while an earlier one loads.
        LayerAtlasReadOnly* layer = ref.Get();
        if (!layer || layer->Ignore()) continue;
        // A layer without a saved choice is given -1, -1 rather than skipped, which would leave
        // the slot's former character showing there.
        int savedIndex = -1, savedColor = -1;
        if (auto saved = SavedLayer(*_character, layer->Owner()->name)) {
            savedIndex = saved->Index;
            savedColor = saved->Color;
        }
        if (layer->ShowsStoredChoice()) co_await layer->ShowPair(savedIndex, savedColor);
    }
}

Routine LayerAtlasLoaderPresent::CacheCharacter(SceneObject* _container, CharacterPtr _character) {
    if (!_character) co_return;
    for (const Ref<LayerAtlasReadOnly>& ref : SlotLayers(_container)) {
        LayerAtlasReadOnly* layer = ref.Get();
        if (!layer || layer->Ignore()) continue;
        auto saved = SavedLayer(*_character, layer->Owner()->name);
        // Unlike in LoadCharacter, a layer without a saved choice is passed over: there is nothing
        // to fetch ahead.
        if (!saved) continue;
        if (layer->LoadsLibraryOverFrames())
            Cache::DynamicCacheQueue.push_back(layer->GetLibraryPathAtIndex(saved->Index));
        // Handles one layer with a saved choice per frame, which spreads the queueing out.
        co_await NextFrame{};
    }
}

void LayerAtlasLoaderPresent::ShowEmpty() {
    // Nobody left to show: no stale picture, no name, and no arrow or delete that would act on nothing.
    for (const Ref<SceneObject>* s : {&character1, &character2, &character3})
        if (SceneObject* slot = s->Get()) slot->SetActive(false);
    if (NameLabel* label = nameLabel.Get())
        if (SceneObject* plate = label->Owner()->Parent()) plate->SetActive(false);
    for (const Ref<Button>* b : {&left, &right, &deleteButton}) SetInteractable(*b, false);
}

// Removes the character at index, saves, then closes the gap with a neighbour's slot and loads the
// outer slot that this frees, if a character is left for it. Slots jump here instead of sliding.
Routine LayerAtlasLoaderPresent::DeleteCharacter() {
    // A reference to the list inside the save record, not a copy, so the erase below changes the
    // record itself.
    CharacterList& list = List();
    if (busy || index < 0 || index >= Count()) co_return;
    const size_t at = static_cast<size_t>(index);
    // The file is written before anything is redrawn; a write that fails keeps her, in memory as on disk.
    CharacterPtr removed = list[at];
    // removed still holds her, so a failed Save can put her back in the same place.
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    try {
        GameData::CharacterList->Save();
    } catch (const std::exception& e) {
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), removed);
        Log::Error(std::string(Area) + "Could not delete the character: " + e.what());
        // Nothing has moved yet at this point, so renewing the buttons is enough.
        UpdateUI();
        co_return;
    }

    if (list.empty()) {
        ShowEmpty();
        // Set directly, as ShowEmpty has already hidden the name that SetIndex would renew.
        index = -1;
        // The photo room is left for the level select, with the destination stored before the
        // Transition scene loads. In the level select itself the panel closes and the listeners
        // are told.
        if (SceneData::sceneToLoad == SceneNames::PhotoRoom) {
            SceneData::sceneToLoad = SceneNames::LevelSelect;
            SceneManager::LoadScene(SceneNames::Transition);
        } else if (SceneData::sceneToLoad == SceneNames::LevelSelect) {
            if (SceneObject* p = panel.Get()) p->SetActive(false);
            onLastCharacterDeleted.Invoke();
        }
        co_return;
    }

    // at is from before the erase and Count() from after it: deleting the third of three gives 2
    // == 2.
    if (static_cast<int>(at) == Count()) {
        // She was the last: the left neighbour comes to the centre, her slot goes to the left.
        SceneObject* oldLeft = character1.Get();
        SceneObject* oldCenter = character2.Get();
        character2 = oldLeft;
        character1 = oldCenter;
        SetCharacterLeft(oldCenter);
        SetCharacterCenter(oldLeft);
        // The left neighbour's place in the list hasn't changed, so index steps down to it.
        SetIndex(index - 1);
        // At index 0 there is no further character on the left to load.
        if (index <= 0) {
            UpdateUI();
            co_return;
        }
        busy = true;
        UpdateUI(false);
        // No slide covers the wait here, so the loading animation starts at once, unlike in Slide.
        SetAnimatorsLoading(true);
        co_await LoadCharacter(character1.Get(), list[static_cast<size_t>(index - 1)]);
    } else {
        // The right neighbour comes to the centre, her slot goes to the right; the left one stays.
        SceneObject* oldCenter = character2.Get();
        SceneObject* oldRight = character3.Get();
        character2 = oldRight;
        character3 = oldCenter;
        SetCharacterCenter(oldRight);
        SetCharacterRight(oldCenter);
        // The same number now means another character, since the erase moved the right neighbour
        // into this place. Setting it again renews the name.
        SetIndex(index);
        // The new centre is the last in the list, so no one is left to load on the right.
        if (index >= Count() - 1) {
            UpdateUI();
            co_return;
        }
        busy = true;
        UpdateUI(false);
        SetAnimatorsLoading(true);
        co_await LoadCharacter(character3.Get(), list[static_cast<size_t>(index + 1)]);
    }
    SetAnimatorsLoading(false);
    busy = false;
    UpdateUI();
}

void LayerAtlasLoaderPresent::SetLast() {
    // A call made while an earlier one is still loading is dropped.
    if (setLastRoutine.IsRunning()) return;
    setLastRoutine = StartRoutine(SetLastRoutine());
}

// Turns to the newest character as SlicedAwake does, but binds no listeners and leaves Loaded
// alone.
Routine LayerAtlasLoaderPresent::SetLastRoutine() {
    if (List().empty()) {
        ShowEmpty();
        setLastRoutine = {};
        co_return;
    }
    SetIndex(Count() - 1);
    co_await LoadCharacter(character2.Get(), List()[static_cast<size_t>(index)]);
    // Checked after the wait, because index and the list may have changed while the centre was
    // loading.
    if (index > 0 && index < Count())
        co_await LoadCharacter(character1.Get(), List()[static_cast<size_t>(index - 1)]);
    UpdateUI();
    setLastRoutine = {};
}
