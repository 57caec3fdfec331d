/*
 * Lays out and draws a label, wrapped and aligned, with its link markup taken out. Parse yields
 * the display string and the links' byte ranges, LayoutParsed cuts that string into lines, and
 * Layout adds widths and positions. FindLinkAt and Populate both combine Parse with Layout, so tap
 * areas follow what is drawn. Nothing is cached: each call parses and measures again, and the
 * offsets fit only the display string of the same text.
 */
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/core/LayoutRect.h"
#include "platform/core/Log.h"
#include "platform/ui/Font.h"

namespace {
constexpr std::string_view OpenTag = "<link=";
constexpr std::string_view CloseTag = "</link>";
}  // namespace

// Link ranges count bytes of the display string, not of the source: an a, a link around bc and a d
// give display abcd and the range 1 to 3. Links don't nest; an opening tag inside an open link is
// shown as text.
Text::Parsed Text::Parse() const {
    Parsed out;
    out.display.reserve(text.size());
    size_t i = 0;
    bool open = false;
    while (i < text.size()) {
        if (!open && text.compare(i, OpenTag.size(), OpenTag) == 0) {
            const size_t close = text.find('>', i + OpenTag.size());
            // Without a closing bracket the tag falls through and is shown as ordinary characters.
            if (close != std::string::npos) {
                std::string target = text.substr(i + OpenTag.size(), close - i - OpenTag.size());
                // Quotes go only when both ends match; the length check stops a lone quote from
                // counting as both ends.
                if (target.size() >= 2 && (target.front() == '"' || target.front() == '\'') &&
                    target.back() == target.front())
                    target = target.substr(1, target.size() - 2);
                out.links.push_back({std::move(target), out.display.size(), out.display.size()});
                open = true;
                i = close + 1;
                continue;
            }
        }
        if (open && text.compare(i, CloseTag.size(), CloseTag) == 0) {
            out.links.back().end = out.display.size();
            open = false;
            i += CloseTag.size();
            continue;
        }
        out.display += text[i++];
    }
    if (open) out.links.back().end = out.display.size();  // unclosed link runs to the end
    return out;
}

float Text::PixelScale() const {
    const float s = Rect().LocalToWorld().ScaleY();
    // Callers divide by this scale, so it must not be zero.
    return s > 0 ? s : 1;
}

float Text::Width(std::string_view _s) const {
    const float px = PixelScale();
    // Measured at the pixel size Populate draws with, then divided back into local units.
    return FontProvider::Current().TextWidth(_s, fontSize * px) / px;
}

float Text::LineHeight() const {
    const float px = PixelScale();
    return FontProvider::Current().LineHeight(fontSize * px) / px * lineSpacing;
}

// A newline ends a paragraph, and each paragraph gives at least one line: an empty string yields
// one empty line, and a trailing newline adds another.
std::vector<Text::Line> Text::LayoutParsed(const std::string& _display, float _width) const {
    std::vector<Line> lines;
    size_t start = 0;
    while (start <= _display.size()) {
        size_t stop = _display.find('\n', start);
        if (stop == std::string::npos) stop = _display.size();
        // Greedy word wrap within one paragraph [start, stop).
        size_t lineBegin = start;
        size_t lineEnd = start;  // end of the last word that fits
        size_t pos = start;
        while (pos <= stop) {
            size_t space = _display.find(' ', pos);
            if (space == std::string::npos || space > stop) space = stop;
            const std::string_view candidate(_display.data() + lineBegin, space - lineBegin);
            // A break needs a word already on the line, so a word wider than the rectangle stays
            // whole on its own line. At one unit per character and width 10, "aaaa bbbb cccc"
            // breaks when the candidate reaches 14, giving bytes 0 to 9 and 10 to 14. The small
            // slack absorbs rounding in the measured width.
            if (wrap && lineEnd > lineBegin && Width(candidate) > _width + 1e-3f) {
                size_t end = lineEnd;
                while (end > lineBegin && _display[end - 1] == ' ') --end;  // a broken line ends at its word
                lines.push_back({lineBegin, end, 0, 0, 0});
                lineBegin = lineEnd;
                while (lineBegin < stop && _display[lineBegin] == ' ')
                    ++lineBegin;  // drop the break's spaces
                // Skipping several spaces can carry lineBegin past pos; without this the unsigned
                // length space - lineBegin could wrap around.
                pos = std::max(pos, lineBegin);
                continue;  // retry the same word on the new line
            }
            lineEnd = space;
            if (space == stop) break;
            pos = space + 1;
        }
        lines.push_back({lineBegin, stop, 0, 0, 0});
        if (stop == _display.size()) break;
        start = stop + 1;
    }
    return lines;
}

std::vector<Text::Line> Text::Layout() const {
    const Parsed p = Parse();
    const ::Rect r = Rect().GetRect();
    std::vector<Line> lines = LayoutParsed(p.display, r.width);
    const float lh = LineHeight();
    const float total = lh * static_cast<float>(lines.size());
    const int a = static_cast<int>(alignment);
    // Relies on TextAnchor listing three columns per row: MiddleRight is 5, so column 2 and row 1.
    // Reordering the enum breaks this.
    const int col = a % 3, row = a / 3;
    float top = r.y + r.height;  // upper
    // Local y grows upwards and top is the block's upper edge. With r.y = 0, height 100 and total
    // 40, upper starts at 100, middle at 70 and lower at 40.
    if (row == 1) top = r.y + (r.height + total) / 2;
    if (row == 2) top = r.y + total;
    for (Line& l : lines) {
        l.width = Width(std::string_view(p.display).substr(l.begin, l.end - l.begin));
        // The column takes 0, one half or all of the spare width, which is negative for a line
        // that overruns.
        l.x = r.x + (r.width - l.width) * (static_cast<float>(col) / 2);
        l.top = top;
        top -= lh;
    }
    return lines;
}

float Text::PreferredWidth() const {
    const Parsed p = Parse();
    float w = 0;
    size_t start = 0;
    while (true) {
        size_t stop = p.display.find('\n', start);
        if (stop == std::string::npos) stop = p.display.size();
        w = std::max(w, Width(std::string_view(p.display).substr(start, stop - start)));
        if (stop == p.display.size()) break;
        start = stop + 1;
    }
    return w;
}

float Text::PreferredHeight() const {
    const Parsed p = Parse();
    // Wraps at the rectangle's current width, so that width must be set before the height is asked
    // for.
    return LineHeight() * static_cast<float>(LayoutParsed(p.display, Rect().GetRect().width).size());
}

std::string Text::FindLinkAt(Vec2 _screen) const {
    const Parsed p = Parse();
    if (p.links.empty()) return {};
    const Vec2 local = Rect().WorldToLocal(_screen);
    const float lh = LineHeight();
    for (const Line& l : Layout()) {
        if (local.y > l.top || local.y < l.top - lh) continue;
        for (const Link& k : p.links) {
            // Clipping the link to the line lets a link that wraps be hit on each line it covers.
            const size_t b = std::max(k.begin, l.begin), e = std::min(k.end, l.end);
            if (b >= e) continue;
            const std::string_view d(p.display);
            const float x0 = l.x + Width(d.substr(l.begin, b - l.begin));
            const float x1 = x0 + Width(d.substr(b, e - b));
            if (local.x >= x0 && local.x <= x1) return k.target;
        }
    }
    return {};
}

void Text::Populate(DrawList& _list) {
    if (text.empty()) return;
    const Parsed p = Parse();
    const float px = PixelScale();
    const Affine2 m = Rect().LocalToWorld();
    const std::string_view d(p.display);
    // Takes the spacing back out, so the underline keeps its distance from the text when
    // lineSpacing changes.
    const float plainLine = lineSpacing > 0 ? LineHeight() / lineSpacing : LineHeight();
    auto emit = [&](size_t _b, size_t _e, float _x, float _top, Color _c) {
        _list.AddText(p.display.substr(_b, _e - _b), fontSize * px, m.Apply({_x, _top}), _c);
    };
    for (const Line& l : Layout()) {
        if (l.end <= l.begin) continue;
        if (!styleLinks || p.links.empty()) {
            emit(l.begin, l.end, l.x, l.top, DrawColor());
            continue;
        }
        // Runs of plain text and of links, each drawn where its first character sits.
        size_t at = l.begin;
        while (at < l.end) {
            const Link* inside = nullptr;
            size_t next = l.end;
            // Finds where the run starting at at stops: the end of the link around it, or else the
            // next link's start. For abcd with a link over 1 to 3 the runs are 0 to 1, 1 to 3 and
            // 3 to 4.
            for (const Link& k : p.links) {
                if (k.begin <= at && at < k.end)
                    inside = &k;
                else if (k.begin > at && k.begin < next)
                    next = k.begin;
            }
            if (inside) next = std::min(inside->end, l.end);
            // Measured from the line's start just as FindLinkAt does, so the tap area lines up
            // with the drawn words.
            const float x = l.x + Width(d.substr(l.begin, at - l.begin));
            if (inside) {
                Color c = linkColor * stateTint;
                // Links keep their own colour but fade with the label's alpha.
                c.a *= color.a;
                emit(at, next, x, l.top, c);
                const float w = Width(d.substr(at, next - at));
                // At least one screen pixel thick: at px 0.5 and fontSize 20 that is 2 units
                // rather than 1.2.
                const float thickness = std::max(1.f / px, fontSize * 0.06f);
                Vec2 corners[4];
                LocalCorners({x, l.top - plainLine * 0.86f, w, thickness}, corners);
                _list.AddQuad(nullptr, {}, corners, c);
            } else {
                emit(at, next, x, l.top, DrawColor());
            }
            at = next;
        }
    }
}
