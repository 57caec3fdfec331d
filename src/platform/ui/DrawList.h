#pragma once
// What the interface draws this frame, as a flat list the renderer replays in order. Everything is in
// screen pixels with the origin at the bottom-left corner and y up (the backend flips for its target).
#include <string>
#include <vector>

#include "platform/core/Math.h"

class Picture;

enum class DrawKind : unsigned char { Quad, Text, PushClip, PopClip };

struct DrawCommand {
    DrawKind kind = DrawKind::Quad;
    // Quad: the picture to sample, or none for a flat colour.
    const Picture* picture = nullptr;
    // Quad: the sampled rectangle in picture pixels, origin at the picture's top-left corner, y down.
    Rect source;
    // Quad: where the source's bottom-left, bottom-right, top-right and top-left corners land on screen.
    Vec2 corners[4];
    // Quad and Text: tint including alpha (already multiplied by canvas-group alpha).
    Color color;
    // Text: one line of UTF-8, no markup, no line breaks.
    std::string text;
    // Text: font size in screen pixels.
    float fontSize = 0;
    // Text: top-left corner of the line box (the line box is FontProvider::LineHeight tall).
    Vec2 position;
    // Text: when above 0 the renderer cuts the line off at this width.
    float maxWidth = 0;
    // PushClip: the clip now in force (already intersected with the outer clip).
    // PopClip: the clip in force again afterwards, when `clipped` is true; else no clip.
    Rect clip;
    bool clipped = false;
};

class DrawList {
  public:
    void Clear();
    const std::vector<DrawCommand>& Commands() const { return commands; }

    // Corners in the order bottom-left, bottom-right, top-right, top-left of the source rectangle.
    void AddQuad(const Picture* _picture, Rect _source, const Vec2 (&_corners)[4], Color _color);
    void AddText(std::string _text, float _fontSize, Vec2 _topLeft, Color _color, float _maxWidth = 0);

    // Clips everything up to the matching PopClip to _screen (intersected with the current clip).
    void PushClip(Rect _screen);
    void PopClip();

    // Multiplies the alpha of everything added from now on (canvas groups; set by the traversal).
    void SetAlpha(float _alpha) { alpha = _alpha; }

  private:
    std::vector<DrawCommand> commands;
    std::vector<Rect> clips;
    float alpha = 1;
};
