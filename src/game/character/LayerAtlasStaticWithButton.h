#pragma once
// A static layer the player edits through a pre-placed tool button; it can switch between picture
// libraries by index and queues the matching dress-up library for background caching when it does.
#include "game/character/LayerAtlasStatic.h"
#include "game/character/LayerToolButton.h"
#include "platform/core/SceneObject.h"

class LayerAtlasStaticWithButton : public LayerAtlasStatic {
  public:
    const char* KindName() const override { return "LayerAtlasStaticWithButton"; }
    SpriteAtlasWrapperPtr _thumbnails;
    Ref<SceneObject> particlesPosition;
    bool loadIndex = false;                   // the loader passes the saved Index as the colour
    bool multipleLibraryInitializer = false;  // the loader switches library first (five-argument form)
    Ref<PreplacedToolButton> toolButtonNew;

    bool LoadIndexInsteadOfColor() const { return loadIndex; }
    bool MultipleLibraryInitializer() const { return multipleLibraryInitializer; }

    using LayerAtlasStatic::Initialize;
    Routine Initialize(int _index, int _color, PreplacedToolButton* _button, ButtonMulti* _sound,
                       SpritePtr _selectedItemSprite);
    Routine Initialize(int _color, PreplacedToolButton* _button, ButtonMulti* _sound,
                       SpritePtr _selectedItemSprite);
    bool TakesToolButton() const override { return true; }
    Component* ToolTab() const override { return toolButtonNew.Get(); }
    void FollowLinkedIndex(int _index) override;
    Routine SwitchToLinkedIndex(int _index) override { return SwitchLibrary(_index); }
    void PutBack(int _index, int _color) override;
    Routine SetUpWithToolButton(int _index, int _color, PreplacedToolButton* _button, ButtonMulti* _sound,
                                SpritePtr _selectedItemSprite) override;
    // Index = _index, queues the dress-up twin for caching, loads over frames; draws nothing.
    Routine SwitchLibrary(int _index);

    void LoadLibrary() override;
    // Draws through its canvas; with a library on its way, what it showed stays until that is in.
    void UpdateSprite() override;
    void SetDefaultValues() override;
    void SetRandomValues() override;
    void UpdateToolMarks() override;
    // Colour links to static layers first, then index links to layers of this kind.
    void UpdateLinkedLayers();

  protected:
    void Awake() override;

  private:
    void ShowColor(int _color);
};
