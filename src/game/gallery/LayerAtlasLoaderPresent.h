#pragma once
// The carousel of saved characters: three slots that turn like a ring (left, centre, right), each
// drawing one character from its saved layers. Sliding moves two slots with tweens, jumps the third
// to the far side and draws the next neighbour into it while the slide runs; the character beyond the
// neighbour only has her libraries queued for the background loader. Also deletes the shown character.
// Serves the level select (base characters) and the photo room (finished characters).
#include <functional>
#include <memory>
#include <vector>

#include "game/scenes/SceneSetup.h"
#include "game/state/SaveCharacter.h"
#include "game/state/SaveCharacters.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"
#include "platform/routine/Routine.h"
#include "platform/ui/UIEvent.h"

class Animator;
class Button;
class LayoutRect;
class NameLabel;

class LayerAtlasLoaderPresent : public Component, public SceneSetup {
  public:
    using CharacterPtr = std::shared_ptr<SaveCharacter>;
    using CharacterList = std::vector<CharacterPtr>;

    // Design-time. character1 is always the left slot, character2 the centre, character3 the right;
    // the references turn with every slide. A slot's second child holds its layers.
    Ref<SceneObject> character1, character2, character3;
    Ref<Button> left, right, deleteButton;
    Ref<SceneObject> deletePanel;
    Ref<Button> deleteYes, deleteNo, deleteClose;
    Ref<NameLabel> nameLabel;  // its parent object is the name plate
    std::vector<Ref<Button>> buttonsToHide;
    float slideTime = 0.5f;
    float edgeDistanceCenter = -200;
    float edgeDistanceOnSlide = -400;
    Vec2 centerAnchoredPosition{0, 0};
    Vec2 sidesAnchoredPosition{0, 0};
    Ref<SceneObject> panel;  // the level select's character-choice panel
    // Runs after the level select's last character was deleted: the building buttons evaluate
    // themselves again there (ButtonBuilding::Evaluate), so a press starts a new character.
    UIEvent<> onLastCharacterDeleted;

    // True once the set-up has finished (shared by every carousel).
    static inline bool Loaded = true;

    // SceneSetup: the loading screen starts the set-up here and waits for Loaded.
    void StartSetup() override { LoadingScreenEntrypoint(); }
    const bool& LoadedFlag() const override { return Loaded; }

    void LoadingScreenEntrypoint();
    // The centre character's position in the list; setting it shows her name.
    int Index() const { return index; }
    void SetIndex(int _value);
    void UpdateNameLabel();
    void SetDeletePanelVisibility(bool _value);
    void Reset() { Loaded = false; }
    void SetLast();
    void UpdateUI();
    void UpdateUI(bool _value);
    void SetAnimatorsLoading(bool _value);

    Routine LoadCharacter(SceneObject* _container, CharacterPtr _character);
    Routine CacheCharacter(SceneObject* _container, CharacterPtr _character);
    Routine Slide(int _index, std::function<void()> _swap, std::function<bool()> _condition,
                  std::function<SceneObject*()> _characterToLoad, std::function<int()> _indexToLoad);

    void SlideCharacterLeft(SceneObject* _slot);
    void SlideCharacterCenter(SceneObject* _slot);
    void SlideCharacterRight(SceneObject* _slot);
    void SetCharacterLeft(SceneObject* _slot);
    void SetCharacterCenter(SceneObject* _slot);
    void SetCharacterRight(SceneObject* _slot);

    // Bound at set-up; also reachable for scripted checks of the slide and delete routines.
    void SlidePrevious();
    void SlideNext();
    void DeleteClicked();
    bool Sliding() const { return busy; }

  protected:
    void Update() override;

  private:
    struct Row {
        Vec2 anchorMin, anchorMax, pivot;
        float height;
        Vec2 offset;
    };
    Row LeftRow() const;
    Row CenterRow() const;
    Row RightRow() const;
    void TweenTo(SceneObject* _slot, const Row& _row);
    static void SetTo(SceneObject* _slot, const Row& _row);
    CharacterList& List() const;
    int Count() const { return static_cast<int>(List().size()); }

    Routine SlicedAwake();
    // One slide, _step -1 to the previous character or 1 to the next, then the look-ahead.
    void SlideBy(int _step);
    Routine SlideAndLookAhead(int _step);
    // Queues the libraries of the character at _at for the background loader, unless one is queuing.
    void LookAhead(int _at);
    Routine CacheBeyond(CharacterPtr _character);
    Routine DeleteCharacter();
    Routine SetLastRoutine();
    void SaveList();
    void ShowEmpty();

    std::shared_ptr<SaveCharacters> listHolder;  // keeps the list alive while this carousel shows it
    CharacterList* characters = nullptr;
    int index = -1;
    Ref<Animator> leftAnimator, rightAnimator;
    RoutineHandle setLastRoutine;
    RoutineHandle lookAhead;
    bool hadDeletePanel = false;
    bool listenersBound = false;
    bool busy = false;           // a slide or a redraw after a delete is running
    Ref<SceneObject> backToken;  // stands in for the delete panel with the back key
    bool panelShown = false;
};
