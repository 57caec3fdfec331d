/*
 * Records draw commands in call order and folds the surrounding state into them as they arrive.
 * Colours are stored with the current alpha multiplied in, and each clip is stored already
 * narrowed by the one around it. PushClip and PopClip must pair up; Clear drops commands and clips
 * and restores full alpha.
 */
#include "platform/ui/DrawList.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace {
Rect Intersect(Rect _a, Rect _b) {
    const float x0 = std::max(_a.x, _b.x), y0 = std::max(_a.y, _b.y);
    const float x1 = std::min(_a.x + _a.width, _b.x + _b.width),
                y1 = std::min(_a.y + _a.height, _b.y + _b.height);
    // Rectangles that don't overlap give a zero size, never a negative one: {0,0,10,10} with
    // {20,0,5,5} becomes {20,0,0,5}.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}
}  // namespace

void DrawList::Clear() {
    commands.clear();
    clips.clear();
    alpha = 1;
}

void DrawList::AddQuad(const Picture* _picture, Rect _source, const Vec2 (&_corners)[4], Color _color) {
    _color.a *= alpha;
    if (_color.a <= 0) return;  // invisible: nothing to rasterize
    DrawCommand& c = commands.emplace_back();
    c.kind = DrawKind::Quad;
    c.picture = _picture;
    c.source = _source;
    std::copy(std::begin(_corners), std::end(_corners), std::begin(c.corners));
    c.color = _color;
}

void DrawList::AddText(std::string _text, float _fontSize, Vec2 _topLeft, Color _color, float _maxWidth) {
    _color.a *= alpha;
    if (_color.a <= 0 || _text.empty() || _fontSize <= 0) return;
    DrawCommand& c = commands.emplace_back();
    c.kind = DrawKind::Text;
    c.text = std::move(_text);
    c.fontSize = _fontSize;
    c.position = _topLeft;
    c.color = _color;
    c.maxWidth = _maxWidth;
}

void DrawList::PushClip(Rect _screen) {
    const Rect r = clips.empty() ? _screen : Intersect(clips.back(), _screen);
    clips.push_back(r);
    DrawCommand& c = commands.emplace_back();
    c.kind = DrawKind::PushClip;
    c.clip = r;
    c.clipped = true;
}

void DrawList::PopClip() {
    if (clips.empty()) {
        Log::Error("<<< UI >>> PopClip without a matching PushClip");
        return;
    }
    clips.pop_back();
    DrawCommand& c = commands.emplace_back();
    c.kind = DrawKind::PopClip;
    // The command carries the outer clip that applies again, so replaying the list needs no clip
    // stack.
    c.clipped = !clips.empty();
    c.clip = c.clipped ? clips.back() : Rect{};
}
