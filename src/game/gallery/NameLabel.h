#pragma once
// Shows a character's name. In the editing scenes it shows the name of the character being edited
// (a prompt while it is empty) when it starts; the carousel and the photo room set it themselves.
// A long name shrinks to fit the label's width instead of running over its plate, and takes a second
// line when one line would be too small to read.
#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Text.h"

class NameLabel : public Component {
  public:
    static constexpr const char* Prompt = "Please enter a name";
    static constexpr float SmallestScale = 0.6f;  // of the design font size; smaller is hard to read
    // On two lines, which a name takes when one line would be smaller than that.
    static constexpr float SmallestTwoLineScale = 0.4f;

    Ref<Text> label;  // the label's own text when not set

    // Write-only: the text shown.
    void SetName(const std::string& _name);

  protected:
    void Awake() override;
    void Start() override;

  private:
    void Resolve();
    void Fit();
    float designSize = 0;
};
