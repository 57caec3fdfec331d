#include "app/App.h"

#include <optional>
#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/AppRun.h"
#include "app/Controls.h"
#include "content/CarouselDemoScene.h"
#include "content/CharacterPreview.h"
#include "content/CoverScene.h"
#include "content/EditorScenes.h"
#include "content/EffectsDemo.h"
#include "content/GameBoot.h"
#include "content/LegalPanels.h"
#include "content/LevelSelectScene.h"
#include "content/MotionDemo.h"
#include "content/PhotoScenes.h"
#include "content/TransitionScene.h"
#include "content/UiDemo.h"
#include "game/state/SceneNames.h"
#include "platform/core/Screen.h"
#include "platform/sdl/WebPlatform.h"

#ifdef __EMSCRIPTEN__
// Where the page's tests touch: the first shown control of that name (interactable unless _anyState),
// as "x y width height" in canvas pixels from the top-left; empty when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* dressup_control(const char* _name, int _anyState) {
    static std::string answer;
    answer.clear();
    for (const ScriptControl& c : Controls::Find(_name)) {
        if (!c.interactable && !_anyState) continue;
        const Rect& r = c.screenBounds;
        answer = std::to_string(r.x) + " " + std::to_string(Screen::Height() - r.y - r.height) + " " +
                 std::to_string(r.width) + " " + std::to_string(r.height);
        break;
    }
    return answer.c_str();
}
#endif

namespace App {
int Run(const CommandLine& _options) {
#ifdef __EMSCRIPTEN__
    // The page keeps the run: the browser calls each frame, and main returns at once.
    static const CommandLine options = _options;
    static AppRun* page = new AppRun(options);
    if (const std::optional<int> stopped = page->StartUp()) return *stopped;
    WebPlatform::RunFrameLoop([] { return page->Step(); }, [] { return page->ShutDown(); });
    return 0;
#else
    AppRun run(_options);
    if (const std::optional<int> stopped = run.StartUp()) return *stopped;
    run.RunFrames();
    return run.ShutDown();
#endif
}

void ReadAheadFor(const std::string& _firstScene) {
    if (_firstScene == SceneNames::Cover)
        ReadAheadCoverScene();
    else if (GameBoot::IsGameScene(_firstScene))
        GameBoot::ReadAhead();
}

void RegisterScenes() {
    UiDemo::Register();
    RegisterCharacterPreviewScene();
    GameBoot::RegisterBootScene();
    RegisterTransitionScene();
    RegisterEditorScenes();
    RegisterPhotoRoomScene();
    RegisterEffectsDemoScene();
    LegalPanels::Register();
    RegisterCoverScene();
    RegisterLevelSelectScene();
    RegisterMotionDemoScene();
    RegisterCarouselDemoScene();
}
}  // namespace App
