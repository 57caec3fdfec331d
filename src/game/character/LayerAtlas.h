#pragma once
// One picture layer of the character. Index chooses the sprite library (path ends in Index + 1),
// Color the item inside it (sprite named with Color + 1); -1 means nothing chosen. The layer is known
// by its scene object's name: its saved ID and part of its library paths.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/libraries/SpriteAtlasWrapper.h"
#include "platform/core/Component.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Image.h"

class ButtonMulti;
class PreplacedToolButton;

// How a layer names its sprite libraries: "<location><name>/<name> <index + 1>", without the number
// for a layer of one library. The layers load by it, and a scene that must know their libraries
// before they exist (the browser's reads) names them by it too.
struct LayerLibraryNaming {
    std::string location = "Libraries/";
    std::string name;
    bool soloIndex = false;
    bool liteLibrary = false;
    bool levelLocked = false;

    std::string PathAt(int _index) const;
    // The pair a layer takes from a saved record (see LayerAtlas::PairFromSave).
    std::pair<int, int> PairFromSave(int _index, int _color) const;
    // The library index a layer shows once given a saved record, at _level.
    int IndexShownFromSave(int _index, int _color, int _level) const;
};

class LayerAtlas : public Component {
  public:
    // Design-time.
    std::string libraryLocation = "Libraries/";
    std::string libraryCustomName;  // used in paths instead of the layer's name when set
    int libraryLength = 0;          // items of a lite layer
    bool liteLibrary = false;       // one library per item; the item lives in Index
    bool soloIndex = false;         // one library, its path carries no number
    bool levelLocked = false;       // the library index is always the chosen level
    bool reverseSaving = false;     // saved records hold the pair swapped
    SpritePtr levelLockedDefaultSprite;
    std::vector<Ref<LayerAtlas>> colorToIndexLinkedLayers;
    std::vector<Ref<LayerAtlas>> colorToColorLinkedLayers;

    // State.
    Ref<Image> image;
    SpriteAtlasWrapperPtr library;
    int Index = -1;
    int Color = -1;
    std::string lastPath;
    // Kept as it is by randomize, directly and through links (the player's lock; lasts for the scene).
    bool locked = false;

    // Replaceable members, built when the component is created; every caller goes through them.
    // Kinds without a creation step (static, present) leave them empty.
    std::function<void(int)> SetIndex;
    std::function<void(int)> SetColor;
    std::function<bool()> IsDefaultValue;

    // The kind's own name, for logs (the compiler's type names are mangled).
    virtual const char* KindName() const { return "LayerAtlas"; }
    SpritePtr CurrentSprite() const;
    bool SoloIndex() const { return soloIndex; }
    bool ReverseSaving() const { return reverseSaving; }
    // The item tool buttons and the default test read: Index for lite layers, Color otherwise.
    int CurrentItem() const { return liteLibrary ? Index : Color; }
    // Whether the creation-built members exist (plain and full layers).
    bool HasMembers() const { return SetIndex && SetColor && IsDefaultValue; }
    // Name used in library paths: the custom name when set, else the layer's name.
    const std::string& LibraryName() const;
    LayerLibraryNaming Naming() const;

    // Path for the current Index, as LoadLibrary and SlicedLoadLibrary use it.
    std::string LibraryPath() const;
    // Always numbered, also for soloIndex layers.
    std::string GetLibraryPathAtIndex(int _index) const;
    std::string GetCustomLibraryPath(const std::string& _customName, int _index) const;

    virtual void LoadLibrary();
    virtual Routine SlicedLoadLibrary();
    virtual void UpdateSprite();
    virtual void Initialize(int _index, int _color);
    // The pair to initialize with from a saved record (ID, Index, Color) of this layer.
    std::pair<int, int> PairFromSave(int _index, int _color) const;
    virtual void SetDefaultValues();
    virtual void SetRandomValues();
    // Moves the marks of the layer's open item panel to what it shows now; nothing without a tool.
    virtual void UpdateToolMarks() {}

    // What the loaders ask a layer instead of testing its kind.
    // Whether a library it loaded itself goes into the asset cache.
    virtual bool CachesLoadedLibrary() const { return false; }
    // Whether it loads its libraries by path over frames (the asset cache can read them ahead).
    virtual bool LoadsLibraryOverFrames() const { return false; }
    // Whether it only shows a choice made elsewhere (the carousel, the editors' fixed parts).
    virtual bool ShowsStoredChoice() const { return false; }
    // The path whose library is on its way, or "".
    const std::string& LibraryArriving() const { return arriving; }
    // Libraries on their way to any layer.
    static bool LibrariesArriving() { return arrivingCount > 0; }
    // Shows a stored pair the way its kind takes one, over frames for kinds that load so.
    virtual Routine ShowPair(int _index, int _color);
    // Shows a saved record (its raw Index and Color) at once; false for kinds that cannot.
    virtual bool ShowRecordAtOnce(int _savedIndex, int _savedColor);
    // Back to showing nothing chosen, as the photo room leaves a character.
    virtual void ShowNothing();
    // The library ShowRecordAtOnce and ShowNothing end up showing from, "" for kinds that read none
    // that way (so a caller can have it read before anything changes on screen).
    virtual std::string LibraryForRecord(int _savedIndex, int _savedColor) const;
    virtual std::string LibraryForNothing() const;
    // Drops its library once drawn, for kinds that may (the picture stays).
    virtual void UnloadLibrary() {}
    // The tab the player edits it with, or none.
    virtual Component* ToolTab() const { return nullptr; }
    // The layer its tool also edits (the coats of the tops), or none.
    virtual LayerAtlas* CompositePart() const { return nullptr; }
    // The garments that any item it draws takes off.
    virtual std::vector<Ref<LayerAtlas>> TakesOff() const { return {}; }
    // How its own tool sets an item, particles and all; empty for kinds whose tool does not.
    virtual std::function<void(int _color, bool _particles)> ToolColorSetter() { return nullptr; }
    // A colour-linked layer follows _color, for kinds that draw a given library (static ones).
    virtual void FollowLinkedColor(int) {}
    // An index-linked layer switches to library _index: at once, or over frames.
    virtual void FollowLinkedIndex(int) {}
    virtual Routine SwitchToLinkedIndex(int);
    // Puts a pair from the edit history back through its own operations.
    virtual void PutBack(int _index, int _color);
    // Whether the edit history follows it (present layers show what earlier scenes made).
    virtual bool FollowedByHistory() const { return true; }
    // Whether it takes one of the scene's pre-placed tool buttons as the editor sets it up.
    virtual bool TakesToolButton() const { return false; }
    // Sets it up with its stored pair and the tool button it takes; nothing for kinds without one.
    virtual Routine SetUpWithToolButton(int _index, int _color, PreplacedToolButton* _button,
                                        ButtonMulti* _sound, SpritePtr _selectedItemSprite);

    // One change of the player's (a tap, a randomize, an undo): every layer it reaches, directly or
    // through links, is drawn in the same frame. While any of them still waits for its library the
    // others keep what they showed; all are drawn when the last one is in. Scopes nest: the
    // outermost one closes the change. A newer change that reaches a layer of one still waiting
    // takes that one in, so nothing is drawn from a half-finished change.
    class ChangeScope {
      public:
        ChangeScope();
        ~ChangeScope();
        ChangeScope(const ChangeScope&) = delete;
        ChangeScope& operator=(const ChangeScope&) = delete;
    };

    // Forgets lastPath so the next request reloads even an unchanged path.
    void Reset() { lastPath.clear(); }
    // Sets the pair directly (no level lock, no lite rule, no links), loads over frames, draws.
    Routine BaseLiteInitialize(int _index, int _color);
    // Pushes Color to the index-linked layers, then to the colour-linked ones.
    void UpdateLinkedLayers();
    // Drops the library on its way, for a kind that took another one meanwhile.
    void StopArriving() { arriving.clear(); }

    // The scene's fallback for this layer: the empty hair for "Hair", else the empty sprite.
    SpritePtr FallbackSprite() const;
    // What _library shows for _color and this layer, the fallback when there is no library.
    SpritePtr SpriteFrom(const SpriteAtlasWrapperPtr& _library, int _color) const;

  protected:
    LayerAtlas() = default;  // only its kinds are made
    void Awake() override;
    // The base creation step: image and the three members.
    void BuildMembers();
    // False, with an error in the log, for kinds without the creation-built setters (static, present):
    // the base operations go through them.
    bool CanChange(const char* _operation) const;
    // Items 0..n-1 a random draw may give (n <= 0: nothing to offer).
    int RandomItemCount() const;
    // Joins the change being made, if any; true while the layer must keep its picture for a change
    // still gathering or waiting (it is drawn through DrawHeldChange with the rest).
    bool HeldForChange();
    // Draws what it holds once its change is complete; kinds with a canvas draw what they were given.
    virtual void DrawHeldChange() { UpdateSprite(); }

  private:
    struct ChangeSet;
    void JoinOpenChange();
    // Draws every layer of _set once none of them waits for a library.
    static void Settle(std::shared_ptr<ChangeSet> _set);
    std::shared_ptr<ChangeSet> changeSet;
    static inline std::shared_ptr<ChangeSet> openChange;
    static inline int changeDepth = 0;
    Routine Arrive(std::string _path);
    bool updatingLinks = false;
    std::string arriving;
    static inline int arrivingCount = 0;
};

// The decimal text of _index + 1, also for the largest index.
std::string ItemNumberText(int _index);
