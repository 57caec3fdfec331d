#pragma once
// Stacks the active children of its object top to bottom and sizes the object to hold them, so a
// scroll view's content fits the items a panel shows (hidden items leave no gap).
#include "platform/core/Component.h"

class ItemColumn : public Component {
  public:
    float itemHeight = 200;
    float spacing = 16;
    float padding = 16;
    void Arrange();

  protected:
    void Awake() override { Arrange(); }
    void Update() override { Arrange(); }
};
