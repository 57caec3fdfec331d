#include "app/App.h"

#include <optional>

#include "app/AppRun.h"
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

namespace App {
int Run(const CommandLine& _options) {
    AppRun run(_options);
    if (const std::optional<int> stopped = run.StartUp()) return *stopped;
    run.RunFrames();
    return run.ShutDown();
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
