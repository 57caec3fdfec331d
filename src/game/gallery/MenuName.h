#pragma once
// The name menu: an input field holding the name of the character being edited. Confirming puts the
// name into the character and onto every name label; the file gets it with the character's next save.
// It steps aside (removes itself on its first frame) over the settings menu or a photo preview.
#include <functional>
#include <typeindex>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/InputField.h"

class MenuName : public Component {
  public:
    Ref<InputField> input;  // design-time
    // Design-time, hidden until needed: says that letters no font here can draw were left out.
    Ref<SceneObject> missingLetters;
    static constexpr const char* MissingLettersText = "Letters that can't be shown were left out.";

    // Bound in scene data (confirm button, return key).
    void SaveName();

    // Menus this one steps aside for; the settings menu is one from the start. A photo preview
    // registers itself the same way:  MenuName::AddBlockingMenu<MenuPhoto>();
    template <class T>
    static void AddBlockingMenu() {
        AddBlockingCheck(typeid(T), [] {
            T* menu = FindFirst<T>();
            return menu ? menu->Owner() : nullptr;
        });
    }
    // The object of an open menu this one steps aside for, or null.
    static SceneObject* BlockingMenu();

  protected:
    void Awake() override;
    void Start() override;

  private:
    void SayLettersMissing();
    static void AddBlockingCheck(std::type_index _type, std::function<SceneObject*()> _find);
};
