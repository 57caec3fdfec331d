#pragma once
// The editable layer of the editing scenes: thumbnails for its item icons, a tool button, layers it
// clears when given an item (exclusive), an optional composite layer taking the upper item numbers,
// particle bursts at up to three anchors, and a zoom of its grandparent while its tool is open.
#include <functional>
#include <string>
#include <vector>

#include "game/character/LayerAtlas.h"
#include "game/character/LayerToolButton.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenShortcuts.h"

class LayerAtlasFull : public LayerAtlas {
  public:
    const char* KindName() const override { return "LayerAtlasFull"; }
    static constexpr float ZoomSeconds = 0.2f;

    // Design-time.
    std::string thumbnailsCustomName;
    bool soloThumbnailIndex = false;
    std::vector<Ref<LayerAtlas>> exclusiveLayers;
    SpritePtr toolButtonOff;
    SpritePtr toolButtonOn;
    Ref<LayerAtlas> compositeLayer;
    int compositeCutoff = LayerToolButton::NoComposite;
    Ref<SceneObject> particlesPosition1;
    int particles1Cutoff = LayerToolButton::NoComposite;
    Ref<SceneObject> particlesPosition2;
    int particles2Cutoff = LayerToolButton::NoComposite;
    Ref<SceneObject> particlesPosition3;
    bool gymParticles = false;
    int zoomID = 0;

    // State.
    SpriteAtlasWrapperPtr thumbnails;
    std::string thumbnailsPath;              // where the set in thumbnails came from ("" when none)
    Ref<RunTimeToolButton> toolButton;       // "Dressup"
    Ref<PreplacedToolButton> toolButtonNew;  // "Features", "Makeup"
    Tween zoomAnchoredPosition;
    Tween zoomSizeDelta;

    // The layer's own item setter (tool buttons, randomize); hides the one-argument base member,
    // which the base operations and other layers keep using (LayerAtlas::SetColor).
    std::function<void(int _color, bool _particles)> SetColor;
    std::function<int()> GetCompositeIndex;

    std::string ThumbnailPath() const;
    void LoadLibrary() override;
    Routine LoadThumbnails();

    // Thumbnail sets wanted while a scope is open are noted instead of read at once, and read later on
    // the loading thread (ReadWanted): the set-up of a layer and the layers it links stays off the
    // main thread's decoding.
    struct ThumbnailWant {
        Ref<LayerAtlasFull> layer;
        std::string path;
    };
    class DeferThumbnails {
      public:
        explicit DeferThumbnails(std::vector<ThumbnailWant>& _wants);
        ~DeferThumbnails();
        DeferThumbnails(const DeferThumbnails&) = delete;
        DeferThumbnails& operator=(const DeferThumbnails&) = delete;

      private:
        std::vector<ThumbnailWant>* previous;
    };
    // Reads the wanted sets and hands each to its layer, as LoadLibrary would have; waits until
    // _self has its set (a frame even when nothing is wanted). Sets of other layers may come later:
    // ThumbnailsReading() tells.
    static Routine ReadWanted(std::vector<ThumbnailWant> _wants, const LayerAtlasFull* _self);
    static bool ThumbnailsReading() { return thumbnailsReading > 0; }
    void UpdateCompositeLayer(int _color);
    void UpdateExclusiveLayers();
    void CreateParticles(int _color);
    void SetZoomOn(int _id);
    void SetDefaultValues() override;
    void SetRandomValues() override;
    void UpdateToolMarks() override { UpdateButtons(); }

    bool TakesToolButton() const override { return true; }
    Component* ToolTab() const override;
    LayerAtlas* CompositePart() const override { return compositeLayer.Get(); }
    std::vector<Ref<LayerAtlas>> TakesOff() const override { return exclusiveLayers; }
    std::function<void(int _color, bool _particles)> ToolColorSetter() override;
    Routine SetUpWithToolButton(int _index, int _color, PreplacedToolButton* _button, ButtonMulti* _sound,
                                SpritePtr _selectedItemSprite) override {
        return FeaturesMakeupSlicedInitialize(_button, _sound, std::move(_selectedItemSprite), _index,
                                              _color);
    }
    Routine FeaturesMakeupSlicedInitialize(PreplacedToolButton* _button, ButtonMulti* _sound,
                                           SpritePtr _selectedItemSprite, int _index, int _color);
    using LayerAtlas::Initialize;
    Routine Initialize(Template<ToolPanelFeatures> _toolPanelTemplate,
                       Template<ToolPanelFeatures> _compositeToolPanelTemplate,
                       Template<RunTimeToolButton> _toolButtonTemplate, ButtonMulti* _sound,
                       ToggleGroup* _toolButtonParent, SpritePtr _selectedItemSprite, int _index, int _color);

  protected:
    void Awake() override;

  private:
    void TakeThumbnails(const std::string& _path, SpriteAtlasWrapperPtr _loaded);
    Routine RefreshThumbnails(std::string _path, int _asked);
    static inline std::vector<ThumbnailWant>* wanted = nullptr;
    static inline int thumbnailsReading = 0;  // RefreshThumbnails under way, in every layer
    int thumbnailsAsked = 0;
    LayerToolButton::ChangeAction CompositeChangeAction();
    LayerToolButton::ItemGetter CompositeItemGetter();
    void UpdateButtons();
};
