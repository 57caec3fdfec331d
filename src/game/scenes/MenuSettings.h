#pragma once
// The settings menu: two sliders bound to the music and sound-effect volumes. It steps aside (removes
// itself on its first frame) while a menu that must not be covered is open, such as the naming menu or
// the photo preview.
#include <functional>
#include <typeindex>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"

class Slider;

class MenuSettings : public Component {
  public:
    // Design-time fields.
    Ref<Slider> musicSlider;
    Ref<Slider> soundSlider;

    // Menus whose presence makes a new settings menu remove itself. Each such menu type registers
    // itself once (for example from a static initializer next to its own code):
    //   static const bool registered = (MenuSettings::AddBlockingMenu<MenuName>(), true);
    template <class T>
    static void AddBlockingMenu() {
        AddBlockingCheck(typeid(T), [] {
            for (T* menu : FindAll<T>())
                if (!IsLeaving(menu->Owner())) return true;
            return false;
        });
    }
    // True when any registered blocking menu exists in the loaded scenes.
    static bool BlockingMenuOpen();
    // A menu closed in this frame (it goes at the end of the frame) no longer blocks: its own way back
    // may open the settings menu at once.
    static bool IsLeaving(const SceneObject* _object) {
        for (const SceneObject* o = _object; o; o = o->Parent())
            if (o->IsDestroyPending()) return true;
        return false;
    }

  protected:
    void Awake() override;
    void Start() override;

  private:
    static void AddBlockingCheck(std::type_index _type, std::function<bool()> _exists);
};
