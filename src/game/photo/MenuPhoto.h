#pragma once
// The photo preview: shows the captured picture over everything and saves it to the gallery, asking
// for the permission first. It tells the player how the save went.
#include <functional>
#include <memory>

#include "game/state/SaveCharacter.h"
#include "platform/assets/Picture.h"
#include "platform/core/Component.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class MenuPhoto : public Component {
  public:
    // Design-time.
    Ref<Image> photoCanvas;  // carries an aspect-ratio fitter
    Ref<Button> saveButton;
    Ref<Text> statusText;  // the save's outcome; hidden until there is one

    PicturePtr texture;
    std::function<void()> onDestroyCallback;
    // The character the photo shows; saved into the PNG so she can be imported again.
    std::shared_ptr<const SaveCharacter> character;

    Image* PhotoCanvas() const { return photoCanvas.Get(); }
    MenuPhoto* Initialize(PicturePtr _texture, std::function<void()> _onDestroyCallback);

    // True when the picture was handed on to be written (the outcome shows when the write is done);
    // false once this picture has been saved.
    bool SaveImage();
    // The same flow over frames; reports once through _setResult: true only when the photo was written.
    Routine SaveImageCo(std::function<void(bool)> _setResult);

    static constexpr const char* SavingText = "Saving...";
    static constexpr const char* SavedText = "Saved to your gallery";
    static constexpr const char* FailedText = "The photo could not be saved. Please try again.";

  protected:
    void Awake() override;
    void OnRemoved() override;

  private:
    void StartSave(std::function<void(bool)> _report);
    void ShowStatus(const char* _text);
    void SaveFinished(bool _saved);

    bool saved = false;  // this picture is in the gallery
};
