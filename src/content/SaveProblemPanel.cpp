/*
 * Builds a hidden notice panel once, on its own root that outlives scene changes, and wires it to
 * the notice component. The component gets the panel and an empty text to fill, and both a tap on
 * the panel and the OK button lead to its Close.
 */
#include "content/SaveProblemPanel.h"

#include "content/SceneKit.h"
#include "game/scenes/BackKeyWhileShown.h"
#include "game/scenes/SaveProblemNotice.h"
#include "platform/ui/Canvas.h"

namespace SaveProblemPanel {
using namespace Kit;

void Create() {
    if (SaveProblemNotice::Instance) return;
    SceneObject* root = Node("Save Problem Notice", nullptr);
    root->Rect().Stretch();
    // Above every scene and the loading screen.
    root->AddComponent<Canvas>()->drawOrder = 300;

    SceneObject* panel = Placed("Save Problem", SafeArea(root), {0.5f, 1}, {0, -210}, {940, 450}, {0.5f, 1});
    Image* back = AddImage(panel, Ui("Panel Pink"), Color::White(), true);
    // A tap anywhere on it closes it.
    auto* tap = AddButton(panel);
    tap->targetGraphic = back;

    SceneObject* title = Placed("Title", panel, {0.5f, 1}, {0, -40}, {820, 70}, {0.5f, 1});
    AddText(title, "Oops!", 56, Ink);
    // The insets fit between the neighbours: the title ends 110 below the top edge and this starts
    // at 115; the OK button reaches 145 above the bottom and this stops at 150.
    SceneObject* text = Stretched("Message", panel, 60, 150, 60, 115);
    Text* message = AddText(text, "", 37, Ink, TextAnchor::UpperCenter);
    Button* ok = IconButton(panel, "OK", "Button OK", {0.5f, 0}, {0, 80}, 130);
    panel->AddComponent<BackKeyWhileShown>()->closeButton = ok;  // back closes it like OK

    auto* notice = root->AddComponent<SaveProblemNotice>();
    notice->panel = panel;
    notice->message = message;
    // The handlers hold a Ref and test it, so a press after the notice is gone does nothing.
    for (Button* b : {tap, ok})
        b->onClick.AddPersistentListener([n = Ref<SaveProblemNotice>(notice)] {
            if (n) n->Close();
        });
    panel->SetActive(false);
    root->KeepAcrossScenes();
}
}  // namespace SaveProblemPanel
