#pragma once
// Undo and redo in an editing scene. Once the scene's set-up has finished, every frame in which the
// player changed the layers' choices (a tap, a colour, randomize, reset) becomes one step; selections
// the program makes while loading are never steps. A step is stored as the saved pair (Index, Color)
// of every layer of the scene, and put back through the layers' own operations, so linked layers,
// garments, thumbnails and the reset control come back with it. The history lives with the scene.
#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Button.h"

class LayerAtlas;

class EditHistory : public Component {
  public:
    static constexpr size_t Capacity = 200;
    using Pairs = std::vector<std::pair<int, int>>;

    Ref<Button> undoButton;
    Ref<Button> redoButton;

    bool CanUndo() const { return !undoSteps.empty(); }
    bool CanRedo() const { return !redoSteps.empty(); }
    size_t UndoCount() const { return undoSteps.size(); }
    void Undo();
    void Redo();
    // The layers the history follows (after the set-up has finished), in scene order.
    const std::vector<Ref<LayerAtlas>>& Layers() const { return layers; }

  protected:
    void AfterUpdate() override;

  private:
    void Follow();
    Pairs Capture() const;
    void Apply(const Pairs& _pairs);
    void UpdateButtons();

    bool following = false;
    std::vector<Ref<LayerAtlas>> layers;
    Pairs current;
    std::deque<Pairs> undoSteps;
    std::vector<Pairs> redoSteps;
};
