#pragma once
// "Import Photos": the game's album as thumbnails, newest first. Picking a photo that carries a
// character brings her back as a new finished character and opens the photo studio on her; anything
// else is refused with a message and the character list stays as it was.
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/state/SaveCharacter.h"
#include "platform/assets/Picture.h"
#include "platform/assets/Sprite.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class MenuImportPhotos : public Component {
  public:
    // Design-time.
    Ref<SceneObject> content;        // parent of the photo buttons
    Template<Button> photoTemplate;  // a button whose child "Thumbnail" carries the picture
    Ref<Text> messageText;
    Ref<Button> pickButton;             // opens the system's file picker, where there is one (the browser's)
    SpritePtr unreadableSprite;         // shown in place of a photo that can't be read
    std::set<std::string> knownLayers;  // every layer a character can have
    std::set<std::string> baseLayers;   // the face and make-up layers
    // Per layer, the bound below every value it can store (a layer not listed: no bound); and the
    // number of jobs. A photo whose girl goes beyond them is refused.
    std::map<std::string, int32_t> valueLimits;
    int32_t levelCount = 0;  // 0: jobs are not checked
    int maxPhotos = 60;
    int thumbnailWidth = 180;
    float leaveDelay = 1.2f;  // seconds the welcome shows before the studio opens

    static constexpr const char* NoPhotosText = "No photos yet. Take one in the photo studio!";
    // The game's photos are screen captures: anything larger, by its header, is not decoded at all.
    static constexpr int MaxPhotoSide = 8192;
    static constexpr int64_t MaxPhotoPixels = 4096 * 4096;

    // The album's photos, as listed when the panel opened.
    const std::vector<std::string>& Files() const { return files; }
    // Bound to each photo; true when she is on her way in: the picture is checked on a worker, then
    // she is added (or the photo refused with a reason). False when refused at once.
    bool Import(const std::string& _fileName);
    // The same for a file from elsewhere (the file picker); _name only names it in messages.
    bool ImportBytes(const std::string& _name, std::vector<uint8_t> _bytes);
    bool Importing() const { return importing; }
    void Close();

    // A smaller copy for the list (box filter); the same picture when it is already small.
    static PicturePtr Shrink(const Picture& _picture, int _width);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnHidden() override;

  private:
    Routine LoadThumbnails();
    Routine FinishImport(std::string _fileName, std::vector<uint8_t> _bytes,
                         std::shared_ptr<SaveCharacter> _her);
    bool Refuse(const std::string& _fileName, const std::string& _why);
    // Why a photo of this header size is not decoded; empty when it may be.
    static std::string Oversized(const std::vector<uint8_t>& _bytes);
    void ShowMessage(const std::string& _text);
    // _shown: the finished girl the studio opens on (-1: the newest).
    void LeaveForPhotoRoom(int32_t _shown);

    std::vector<std::string> files;
    std::vector<Ref<Image>> thumbnails;
    bool leaving = false;
    bool importing = false;
};
