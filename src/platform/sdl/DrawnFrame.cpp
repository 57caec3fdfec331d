#include "platform/sdl/DrawnFrame.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "platform/assets/Picture.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Font.h"

namespace {
uint32_t Channel(float _v) {
    return static_cast<uint32_t>(std::lround(std::clamp(_v, 0.f, 1.f) * 255.f));
}
uint32_t Packed(Color _c) {
    return Channel(_c.r) | Channel(_c.g) << 8 | Channel(_c.b) << 16 | Channel(_c.a) << 24;
}
bool Upright(const DrawCommand& _c) {
    return _c.corners[0].y == _c.corners[1].y && _c.corners[1].x == _c.corners[2].x &&
           _c.corners[2].y == _c.corners[3].y && _c.corners[3].x == _c.corners[0].x;
}
void Put(std::vector<uint32_t>& _key, float _v) {
    uint32_t bits = 0;  // the browser build's library has no std::bit_cast
    std::memcpy(&bits, &_v, sizeof bits);
    _key.push_back(bits);
}
void Put(std::vector<uint32_t>& _key, uint64_t _v) {
    _key.push_back(static_cast<uint32_t>(_v));
    _key.push_back(static_cast<uint32_t>(_v >> 32));
}
void Put(std::vector<uint32_t>& _key, const PixelRect& _r) {
    for (int v : {_r.x0, _r.y0, _r.x1, _r.y1}) _key.push_back(static_cast<uint32_t>(v));
}
uint64_t Hash(const uint32_t* _words, uint32_t _count) {
    uint64_t h = 1469598103934665603ull;
    for (uint32_t i = 0; i < _count; ++i) h = (h ^ _words[i]) * 1099511628211ull;
    return h;
}
// The pixels a shape spanning [_x0, _x1] x [_y0, _y1] (screen pixels, rows from the top) may touch,
// with a pixel to spare for filtering and the rasterizer's rounding.
PixelRect Around(float _x0, float _y0, float _x1, float _y1) {
    constexpr float Far = 1 << 20;  // keeps a wild position from overflowing an int
    auto lo = [&](float _v) { return static_cast<int>(std::floor(std::clamp(_v, -Far, Far))) - 1; };
    auto hi = [&](float _v) { return static_cast<int>(std::ceil(std::clamp(_v, -Far, Far))) + 1; };
    return {lo(_x0), lo(_y0), hi(_x1), hi(_y1)};
}
}  // namespace

PixelRect PixelRect::Intersect(const PixelRect& _o) const {
    return {std::max(x0, _o.x0), std::max(y0, _o.y0), std::min(x1, _o.x1), std::min(y1, _o.y1)};
}

PixelRect PixelRect::Union(const PixelRect& _o) const {
    if (Empty()) return _o;
    if (_o.Empty()) return *this;
    return {std::min(x0, _o.x0), std::min(y0, _o.y0), std::max(x1, _o.x1), std::max(y1, _o.y1)};
}

PixelRect DrawnFrame::ClipPixels(float _x, float _y, float _w, float _h, int _height) {
    const float h = static_cast<float>(_height);
    return {static_cast<int>(std::floor(_x)), static_cast<int>(std::floor(h - (_y + _h))),
            static_cast<int>(std::ceil(_x + _w)), static_cast<int>(std::ceil(h - _y))};
}

void DrawnFrame::Record(const DrawList& _list, int _width, int _height, const FontProvider* _font) {
    items.clear();
    words.clear();
    width = _width;
    height = _height;
    known = true;
    const float h = static_cast<float>(_height);
    bool clipped = false;
    PixelRect clip;
    const std::vector<DrawCommand>& commands = _list.Commands();
    for (size_t i = 0; i < commands.size(); ++i) {
        const DrawCommand& c = commands[i];
        if (c.kind == DrawKind::PushClip || c.kind == DrawKind::PopClip) {
            clipped = c.clipped;
            clip = ClipPixels(c.clip.x, c.clip.y, c.clip.width, c.clip.height, _height);
            continue;
        }
        Item item;
        item.command = static_cast<int>(i);
        item.clipped = clipped;
        item.clip = clip;
        item.first = static_cast<uint32_t>(words.size());
        words.push_back(static_cast<uint32_t>(c.kind));
        if (c.kind == DrawKind::Quad) {
            if (c.picture) {
                Put(words, c.picture->Id());
                Put(words, c.picture->Version());
                for (float v : {c.source.x, c.source.y, c.source.width, c.source.height}) Put(words, v);
            }
            words.push_back(Packed(c.color));
            // Positions as the renderer snaps them: an upright quad lands on whole pixels.
            const bool upright = Upright(c);
            float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            for (int k = 0; k < 4; ++k) {
                const float x = upright ? std::round(c.corners[k].x) : c.corners[k].x;
                const float y = upright ? std::round(h - c.corners[k].y) : h - c.corners[k].y;
                Put(words, x);
                Put(words, y);
                x0 = k == 0 ? x : std::min(x0, x);
                x1 = k == 0 ? x : std::max(x1, x);
                y0 = k == 0 ? y : std::min(y0, y);
                y1 = k == 0 ? y : std::max(y1, y);
            }
            item.bounds = Around(x0, y0, x1, y1);
        } else {
            words.push_back(static_cast<uint32_t>(c.text.size()));
            for (size_t k = 0; k < c.text.size(); k += 4) {
                uint32_t word = 0;
                for (size_t j = k; j < std::min(k + 4, c.text.size()); ++j)
                    word = word << 8 | static_cast<uint8_t>(c.text[j]);
                words.push_back(word);
            }
            for (float v : {c.fontSize, c.position.x, c.position.y, c.maxWidth}) Put(words, v);
            words.push_back(Packed(c.color));
            if (_font) {
                // The line's pixels hang down from its top-left corner; a margin covers glyphs that
                // reach past their advance and a line drawn taller than its spacing.
                float w = _font->TextWidth(c.text, c.fontSize);
                if (c.maxWidth > 0) w = std::min(w, c.maxWidth + c.fontSize);
                const float lineHeight = std::max(_font->LineHeight(c.fontSize), 1.5f * c.fontSize);
                const float margin = 2 + 0.25f * c.fontSize;
                const float left = c.position.x, top = h - c.position.y;
                item.bounds =
                    Around(left - margin, top - margin, left + w + margin, top + lineHeight + margin);
            }
        }
        words.push_back(clipped ? 1u : 0u);
        if (clipped) Put(words, clip);
        item.bounds = item.bounds.Intersect(Screen());
        if (clipped) item.bounds = item.bounds.Intersect(clip);
        item.count = static_cast<uint32_t>(words.size()) - item.first;
        if (item.bounds.Empty()) {
            words.resize(item.first);  // touches no pixel: no part of what the screen shows
            continue;
        }
        item.hash = Hash(words.data() + item.first, item.count);
        items.push_back(item);
    }
}

bool DrawnFrame::Equal(const Item& _a, const DrawnFrame& _other, const Item& _b) const {
    return _a.hash == _b.hash && _a.count == _b.count && _a.bounds == _b.bounds &&
           std::equal(words.begin() + _a.first, words.begin() + _a.first + _a.count,
                      _other.words.begin() + _b.first);
}

bool DrawnFrame::SameAs(const DrawnFrame& _before) const {
    if (!known || !_before.known || width != _before.width || height != _before.height ||
        items.size() != _before.items.size())
        return false;
    for (size_t i = 0; i < items.size(); ++i)
        if (!Equal(items[i], _before, _before.items[i])) return false;
    return true;
}

namespace {
// Adds _r to _areas, merging it with an area where the box around both wastes little; then merges the
// closest pair while there are more than _most.
void AddArea(std::vector<PixelRect>& _areas, PixelRect _r, size_t _most) {
    constexpr int64_t Slack = 64 * 64;  // a pass of its own costs about this many pixels
    for (size_t i = 0; i < _areas.size();) {
        const PixelRect both = _areas[i].Union(_r);
        if (both.Area() <= _areas[i].Area() + _r.Area() + Slack) {
            _r = both;
            _areas.erase(_areas.begin() + static_cast<std::ptrdiff_t>(i));
            i = 0;  // the bigger area may now take in another
        } else {
            ++i;
        }
    }
    _areas.push_back(_r);
    while (_areas.size() > _most) {
        size_t bestA = 0, bestB = 1;
        int64_t bestWaste = INT64_MAX;
        for (size_t a = 0; a < _areas.size(); ++a)
            for (size_t b = a + 1; b < _areas.size(); ++b) {
                const int64_t waste = _areas[a].Union(_areas[b]).Area() - _areas[a].Area() - _areas[b].Area();
                if (waste < bestWaste) {
                    bestWaste = waste;
                    bestA = a;
                    bestB = b;
                }
            }
        _areas[bestA] = _areas[bestA].Union(_areas[bestB]);
        _areas.erase(_areas.begin() + static_cast<std::ptrdiff_t>(bestB));
    }
}
}  // namespace

std::vector<PixelRect> DrawnFrame::ChangesSince(const DrawnFrame& _before, size_t _most) const {
    const std::vector<PixelRect> whole{Screen()};
    if (!known || !_before.known || width != _before.width || height != _before.height) return whole;
    // Pair this frame's items with the earlier frame's in drawing order (a common subsequence). A pixel
    // that no unpaired item touches is covered by the same items in the same order: it is unchanged.
    std::unordered_map<uint64_t, std::vector<uint32_t>> at;  // hash to the earlier items' places
    at.reserve(_before.items.size());
    for (uint32_t k = 0; k < _before.items.size(); ++k) at[_before.items[k].hash].push_back(k);
    std::vector<char> pairedBefore(_before.items.size(), 0);
    std::vector<PixelRect> areas;
    auto add = [&](const PixelRect& _r) { AddArea(areas, _r, _most); };
    int64_t last = -1;  // the earlier item paired last
    const auto pairs = [&](size_t _j, size_t _k) {
        return _j < items.size() && _k < _before.items.size() && Equal(items[_j], _before, _before.items[_k]);
    };
    for (size_t j = 0; j < items.size(); ++j) {
        bool paired = false;
        if (auto it = at.find(items[j].hash); it != at.end()) {
            const std::vector<uint32_t>& places = it->second;
            for (auto p = std::upper_bound(places.begin(), places.end(), last); p != places.end(); ++p) {
                if (!pairs(j, *p)) continue;
                // Pairing far ahead gives up everything skipped: only for the start of a run of pairs
                // (a group that went away), not for one item that moved to the front.
                const int64_t skipped = *p - last - 1;
                bool run = skipped <= 8;
                if (!run) {
                    size_t n = 1;
                    while (n <= 4 && pairs(j + n, *p + n)) ++n;
                    run = n > 4 || j + n >= items.size();
                }
                if (run) {
                    paired = true;
                    pairedBefore[*p] = 1;
                    last = *p;
                }
                break;
            }
        }
        if (!paired) add(items[j].bounds);
    }
    for (size_t k = 0; k < _before.items.size(); ++k)
        if (!pairedBefore[k]) add(_before.items[k].bounds);
    int64_t covered = 0;
    for (const PixelRect& r : areas) covered += r.Area();
    if (covered * 5 >= Screen().Area() * 3) return whole;
    return areas;
}
