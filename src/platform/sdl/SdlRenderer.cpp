#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/assets/Picture.h"
#include "platform/assets/ResourceStore.h"
#include "platform/core/Log.h"
#include "platform/sdl/SdlFont.h"
#include "platform/ui/DrawList.h"

static_assert(sizeof(SDL_Vertex) == sizeof(float) * 4 + 4, "vertex layout must match SDL_Vertex");

namespace {
using Clock = std::chrono::steady_clock;
// Adds the time of one SDL call to _total.
template <class F>
void Timed(double& _total, F&& _call) {
    const auto t0 = Clock::now();
    _call();
    _total += std::chrono::duration<double>(Clock::now() - t0).count();
}
uint8_t Channel(float _v) {
    return static_cast<uint8_t>(std::lround(std::clamp(_v, 0.f, 1.f) * 255.f));
}
bool Upright(const DrawCommand& _c) {
    return _c.corners[0].y == _c.corners[1].y && _c.corners[1].x == _c.corners[2].x &&
           _c.corners[2].y == _c.corners[3].y && _c.corners[3].x == _c.corners[0].x;
}
SDL_Rect ToSdl(const PixelRect& _r) {
    return {_r.x0, _r.y0, _r.x1 - _r.x0, _r.y1 - _r.y0};
}
}  // namespace

SdlRenderer::~SdlRenderer() {
    for (auto& [id, t] : textures) SDL_DestroyTexture(t.texture);
    if (target) SDL_DestroyTexture(target);
    for (ScratchTexture& s : scratch) SDL_DestroyTexture(s.texture);
}

bool SdlRenderer::Current(const Texture& _t, const Picture& _picture) {
    return _t.texture && _t.version == _picture.Version() && _t.width == _picture.width &&
           _t.height == _picture.height;
}

bool SdlRenderer::MakeReady(Texture& _t, const Picture& _picture) {
    // Pixels let go while a texture held them, and the texture is gone since (a lost device).
    // The picture was made by its owner and is not const: only the renderer sees it as such.
    if (_picture.PixelsReleased()) {
        if (_t.unreadable) return false;  // said once in the log, not every frame
        if (!ResourceStore::ReadPixelsAgain(const_cast<Picture&>(_picture))) {
            _t.unreadable = true;
            _t.picture = _picture.Lifetime();
            return false;
        }
    }
    if (_picture.width <= 0 || _picture.height <= 0 ||
        _picture.pixels.size() <
            static_cast<size_t>(_picture.width) * _picture.height * _picture.BytesPerPixel())
        return false;
    if (_t.texture && (_t.width != _picture.width || _t.height != _picture.height)) {
        SDL_DestroyTexture(_t.texture);
        _t.texture = nullptr;
        textureBytes -= _t.bytes;
    }
    if (_t.texture) return true;
    const Uint32 format =
        _picture.format == PixelFormat::RGB24 ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32;
    _t.texture =
        SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, _picture.width, _picture.height);
    if (!_t.texture) {
        Log::Error("<<< Render >>> Cannot make a texture for " + _picture.name + ": " + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(_t.texture, SDL_BLENDMODE_BLEND);
    _t.width = _picture.width;
    _t.height = _picture.height;
    _t.version = 0;  // nothing of the picture in it yet
    _t.rowsReady = 0;
    _t.picture = _picture.Lifetime();  // kept while the picture lives, though not yet whole
    _t.bytes = static_cast<size_t>(_picture.width) * _picture.height * _picture.BytesPerPixel();
    textureBytes += _t.bytes;
    peakTextureBytes = std::max(peakTextureBytes, textureBytes);
    return true;
}

void SdlRenderer::Finish(Texture& _t, const Picture& _picture) {
    _t.version = _picture.Version();
    _t.rowsReady = 0;
    _t.picture = _picture.Lifetime();
    if (_picture.uploadOnly) {
        const_cast<Picture&>(_picture).ReleasePixels();
        _t.onlyCopy = true;
    }
}

SDL_Texture* SdlRenderer::TextureFor(const Picture& _picture) {
    Texture& t = textures[_picture.Id()];
    t.lastFrame = frame;
    if (Current(t, _picture)) return t.texture;
    if (!MakeReady(t, _picture)) {
        if (!t.texture && !t.unreadable) Forget(_picture.Id());
        return nullptr;
    }
    SDL_UpdateTexture(t.texture, nullptr, _picture.pixels.data(), _picture.width * _picture.BytesPerPixel());
    ++stats.uploads;
    Finish(t, _picture);
    return t.texture;
}

void SdlRenderer::Prepare(const DrawList& _list) {
    for (const DrawCommand& c : _list.Commands()) {
        if (c.kind != DrawKind::Quad || !c.picture) continue;
        auto it = textures.find(c.picture->Id());
        if (it != textures.end() && Current(it->second, *c.picture)) continue;
        if (!queued.insert(c.picture->Id()).second) continue;
        ahead.push_back({c.picture, c.picture->Id(), c.picture->Lifetime()});
    }
}

bool SdlRenderer::UploadAhead(double _seconds) {
    stats.uploadedAhead = stats.bandsAhead = 0;
    const auto start = Clock::now();
    auto spent = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    bool first = true;
    while (!ahead.empty() && (first || spent() < _seconds)) {
        const Ahead a = ahead.front();
        if (a.alive.expired()) {
            ahead.pop_front();
            queued.erase(a.id);
            continue;
        }
        first = false;
        if (UploadBand(*a.picture)) {
            ahead.pop_front();
            queued.erase(a.id);
        }
    }
    return ahead.empty();
}

bool SdlRenderer::UploadBand(const Picture& _picture) {
    Texture& t = textures[_picture.Id()];
    t.lastFrame = frame;
    if (Current(t, _picture)) return true;
    if (!MakeReady(t, _picture)) {
        if (!t.texture && !t.unreadable) Forget(_picture.Id());
        return true;  // drawing it will say why
    }
    if (t.aheadVersion != _picture.Version()) {
        t.aheadVersion = _picture.Version();
        t.rowsReady = 0;
    }
    // Bands of about a quarter of a megabyte: small enough to stop near the frame's budget.
    const int pitch = _picture.width * _picture.BytesPerPixel();
    const int rows = std::clamp(AheadBandBytes / pitch, 1, _picture.height - t.rowsReady);
    const SDL_Rect band{0, t.rowsReady, _picture.width, rows};
    SDL_UpdateTexture(t.texture, &band, _picture.Row(t.rowsReady), pitch);
    t.rowsReady += rows;
    ++stats.bandsAhead;
    if (t.rowsReady < _picture.height) return false;
    ++stats.uploadedAhead;
    Finish(t, _picture);
    return true;
}

void SdlRenderer::Flush() {
    if (indices.empty()) return;
    if (batchTexture != boundTexture) {
        ++stats.textureSwitches;
        boundTexture = batchTexture;
    }
    Timed(stats.drawCallSeconds, [&] {
        SDL_RenderGeometry(renderer, batchTexture, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                           static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
    });
    ++stats.batches;
    vertices.clear();
    indices.clear();
}

void SdlRenderer::SetClip(bool _clipped, Rect _clip) {
    Flush();
    if (!_clipped) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    SetClipPixels(DrawnFrame::ClipPixels(_clip.x, _clip.y, _clip.width, _clip.height, height));
}

void SdlRenderer::SetClipPixels(const PixelRect& _clip) {
    // Nothing visible: an empty rect means no clip to SDL.
    const SDL_Rect r = _clip.Empty() ? SDL_Rect{-1, -1, 1, 1} : ToSdl(_clip);
    SDL_RenderSetClipRect(renderer, &r);
}

bool SdlRenderer::TextQuad(const DrawCommand& _c, Quad& _quad) {
    if (!font) return false;
    // A new line may be drawn where the pending batch still samples (a full page starts over), or
    // push out a texture the batch uses: send the batch first.
    if (!font->IsCached(_c.text, _c.fontSize)) Flush();
    SdlFont::Line line = font->Render(renderer, _c.text, _c.fontSize);
    if (!line.texture) {
        if (!_c.text.empty()) complete = false;
        return false;
    }
    ++stats.texts;
    _quad.texture = line.texture;
    float srcW = static_cast<float>(line.width);
    if (_c.maxWidth > 0) srcW = std::min(srcW, std::ceil(_c.maxWidth / line.scale));
    const float tw = static_cast<float>(line.textureWidth), th = static_cast<float>(line.textureHeight);
    const float u0 = static_cast<float>(line.x) / tw, u1 = (static_cast<float>(line.x) + srcW) / tw;
    const float v0 = static_cast<float>(line.y) / th, v1 = static_cast<float>(line.y + line.height) / th;
    // Top-left of the line box in rows from the top; the line's pixels hang down from it.
    const float left = _c.position.x, top = static_cast<float>(height) - _c.position.y;
    const float right = left + srcW * line.scale, bottom = top + static_cast<float>(line.height) * line.scale;
    const uint8_t r = Channel(_c.color.r), g = Channel(_c.color.g), b = Channel(_c.color.b),
                  a = Channel(_c.color.a);
    _quad.corners[0] = {left, bottom, r, g, b, a, u0, v1};
    _quad.corners[1] = {right, bottom, r, g, b, a, u1, v1};
    _quad.corners[2] = {right, top, r, g, b, a, u1, v0};
    _quad.corners[3] = {left, top, r, g, b, a, u0, v0};
    return true;
}

void SdlRenderer::Push(const Quad& _quad) {
    if (_quad.texture != batchTexture) {
        Flush();
        batchTexture = _quad.texture;
    }
    const int base = static_cast<int>(vertices.size());
    for (const Vertex& v : _quad.corners) vertices.push_back(v);
    // Triangles (bottom-left, bottom-right, top-left) and (bottom-right, top-right, top-left): in this
    // order SDL's software renderer sees an upright quad as a rectangle and copies it, about twice as
    // fast as rasterizing two triangles.
    for (int i : {0, 1, 3, 1, 2, 3}) indices.push_back(base + i);
}

void SdlRenderer::Draw(const DrawCommand& _c) {
    Quad quad;
    if (_c.kind == DrawKind::Quad ? PictureQuad(_c, quad) : TextQuad(_c, quad)) Push(quad);
}

bool SdlRenderer::HasRoomToDraw() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) w = h = 0;
    const size_t bytes =
        static_cast<size_t>(std::max(w, 0)) * static_cast<size_t>(std::max(h, 0)) * 4 * ScratchScreens +
        ScratchExtraBytes;
    void* probe = std::malloc(bytes);
    if (!probe) return false;
    static_cast<volatile char*>(probe)[0] = 0;  // so the probe is really made
    std::free(probe);
    return true;
}

void SdlRenderer::NoteMemory(bool _short, const char* _what) {
    if (_short == shortOfMemory) return;
    shortOfMemory = _short;
    if (_short)
        Log::Error(std::string("<<< Render >>> Out of memory while drawing; ") + _what +
                   " skipped until there is room again");
    else
        Log::Info("<<< Render >>> Drawing again: there is room");
}

void SdlRenderer::SetClearColor(Color _color) {
    clearColor = _color;
    shown.Forget();
}

void SdlRenderer::DropTarget() {
    if (target) SDL_DestroyTexture(target);
    target = nullptr;
    targetFailed = false;
    shown.Forget();
}

SDL_Texture* SdlRenderer::Target(int _width, int _height) {
    if (target && targetWidth == _width && targetHeight == _height) return target;
    if (target) SDL_DestroyTexture(target);
    target = nullptr;
    shown.Forget();  // a new texture holds nothing yet
    if (targetFailed && targetWidth == _width && targetHeight == _height) return nullptr;
    targetWidth = _width;
    targetHeight = _height;
    target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, _width, _height);
    targetFailed = !target;
    if (!target) {
        Log::Warning(
            std::string("<<< Render >>> No texture to keep the frame in; every frame is drawn whole: ") +
            SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(target, SDL_ScaleModeNearest);
    return target;
}

void SdlRenderer::Clear(const PixelRect* _area) {
    auto channel = [](float _v) { return static_cast<uint8_t>(std::clamp(_v, 0.f, 1.f) * 255.f + 0.5f); };
    SDL_SetRenderDrawColor(renderer, channel(clearColor.r), channel(clearColor.g), channel(clearColor.b),
                           255);
    if (!_area) {
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderClear(renderer);
        return;
    }
    // A clear ignores the clip: fill the area alone, replacing what was there.
    const SDL_Rect r = ToSdl(*_area);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer, &r);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::Record(const DrawList& _list, int _height) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) w = h = 0;
    next.Record(_list, w, _height, font);
    nextRecorded = true;
}

void SdlRenderer::Execute(const DrawList& _list, int _height) {
    ++frame;
    height = _height;
    stats = {};
    complete = true;
    boundTexture = reinterpret_cast<SDL_Texture*>(1);
    SDL_RenderSetClipRect(renderer, nullptr);
    // SDL's software renderer does not survive every allocation failure inside a draw call: a frame
    // is drawn only while a few screens of scratch memory could still be had.
    if (!HasRoomToDraw()) {
        NoteMemory(true, "frames are");
        Clear(nullptr);
        nextRecorded = false;
        shown.Forget();  // nothing of it is on screen: the same list must draw once there is room
        return;
    }
    std::vector<PixelRect> areas;
    SDL_Texture* into = nullptr;
    try {
        if (!nextRecorded) Record(_list, _height);
        nextRecorded = false;
        // Drawn on the screen itself, a window's frame starts from nothing defined.
        if (!outputKeepsPixels) into = Target(next.Width(), next.Height());
        if (software < 0) {
            SDL_RendererInfo info{};
            software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        }
        if (into && SDL_SetRenderTarget(renderer, into) != 0) {
            Log::Warning(std::string("<<< Render >>> Cannot draw into the kept frame: ") + SDL_GetError());
            DropTarget();
            targetFailed = true;
            into = nullptr;
        }
        frameTarget = into;
        if (outputKeepsPixels || into)
            areas = next.ChangesSince(shown);
        else
            areas = {next.Screen()};
        if (areas.size() == 1 && areas[0] == next.Screen()) {
            ++stats.areas;
            stats.pixels = next.Screen().Area();
            Clear(nullptr);
            Replay(_list);
        } else {
            for (const PixelRect& area : areas) ReplayArea(_list, area);
        }
        NoteMemory(false, "");
    } catch (const std::bad_alloc&) {
        vertices.clear();
        indices.clear();
        NoteMemory(true, "the rest of a frame is");
        complete = false;
    }
    batchTexture = nullptr;
    SDL_RenderSetClipRect(renderer, nullptr);
    if (into) {
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderCopy(renderer, into, nullptr, nullptr);
    }
    // A frame with something skipped is not what the screen should hold: the next one draws again.
    if (complete)
        std::swap(shown, next);
    else
        shown.Forget();
}

bool SdlRenderer::PictureQuad(const DrawCommand& c, Quad& _quad) {
    SDL_Texture* tex = c.picture ? TextureFor(*c.picture) : nullptr;
    if (c.picture && !tex) return false;
    _quad.texture = tex;
    ++stats.quads;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    if (c.picture) {
        const float pw = static_cast<float>(c.picture->width), ph = static_cast<float>(c.picture->height);
        u0 = c.source.x / pw;
        u1 = (c.source.x + c.source.width) / pw;
        v0 = c.source.y / ph;  // top of the source
        v1 = (c.source.y + c.source.height) / ph;
    }
    const uint8_t r = Channel(c.color.r), g = Channel(c.color.g), b = Channel(c.color.b),
                  a = Channel(c.color.a);
    // Corners: bottom-left, bottom-right, top-right, top-left of the source rectangle.
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {v1, v1, v0, v0};
    // An upright quad lands on whole pixels: SDL copies it as a rectangle whose position and size it
    // truncates one by one, so two pieces of a scaled sliced image meeting at a fraction of a pixel
    // would leave a line of background between them.
    const bool upright = Upright(c);
    const float h = static_cast<float>(height);
    for (int i = 0; i < 4; ++i) {
        float x = c.corners[i].x, y = h - c.corners[i].y;
        if (upright) {
            x = std::round(x);
            y = std::round(y);
        }
        _quad.corners[i] = {x, y, r, g, b, a, us[i], vs[i]};
    }
    return true;
}

void SdlRenderer::Replay(const DrawList& _list) {
    for (const DrawCommand& c : _list.Commands()) {
        switch (c.kind) {
            case DrawKind::Quad:
            case DrawKind::Text:
                Draw(c);
                break;
            case DrawKind::PushClip:
                SetClip(true, c.clip);
                break;
            case DrawKind::PopClip:
                SetClip(c.clipped, c.clip);
                break;
        }
    }
    Flush();
}

namespace {
// The rectangle SDL's software renderer copies an upright quad as: its source in texture pixels and
// its place on the target, as it truncates them. False when it draws the quad some other way.
struct SoftwareCopy {
    SDL_Rect source{}, place{};
};
template <class Vertex>
bool AsSoftwareCopy(const Vertex (&_v)[4], SDL_Texture* _texture, SoftwareCopy& _copy) {
    if (!_texture) return false;
    int a = 0, b = 0;  // the top-left and bottom-right corners
    for (int i = 1; i < 4; ++i) {
        if (_v[i].x <= _v[a].x && _v[i].y <= _v[a].y) a = i;
        if (_v[i].x >= _v[b].x && _v[i].y >= _v[b].y) b = i;
    }
    if (_v[0].y != _v[1].y || _v[1].x != _v[2].x || _v[2].y != _v[3].y || _v[3].x != _v[0].x) return false;
    int tw = 0, th = 0;
    SDL_QueryTexture(_texture, nullptr, nullptr, &tw, &th);
    SDL_Rect& s = _copy.source;
    s.x = static_cast<int>(_v[a].u * static_cast<float>(tw));
    s.y = static_cast<int>(_v[a].v * static_cast<float>(th));
    s.w = static_cast<int>(_v[b].u * static_cast<float>(tw) - static_cast<float>(s.x));
    s.h = static_cast<int>(_v[b].v * static_cast<float>(th) - static_cast<float>(s.y));
    if (s.w <= 0 || s.h <= 0) return false;  // mirrored: SDL scales it whole before cutting
    _copy.place = {static_cast<int>(_v[a].x), static_cast<int>(_v[a].y), static_cast<int>(_v[b].x - _v[a].x),
                   static_cast<int>(_v[b].y - _v[a].y)};
    return _copy.place.w > 0 && _copy.place.h > 0;
}
PixelRect FromSdl(const SDL_Rect& _r) {
    return {_r.x, _r.y, _r.x + _r.w, _r.y + _r.h};
}
}  // namespace

// SDL's software renderer scales a picture that the clip cuts from a source rectangle it rounds, so
// the part inside an area would not match the same part of the picture drawn in a whole frame.
bool SdlRenderer::CutWhereScaled(const Quad& _quad, const PixelRect& _full, const PixelRect& _clip) const {
    SoftwareCopy copy;
    if (!AsSoftwareCopy(_quad.corners, _quad.texture, copy)) return false;
    if (copy.source.w == copy.place.w && copy.source.h == copy.place.h) return false;  // copied, not scaled
    // One leaving the screen is scaled whole by SDL itself, and then cut.
    const PixelRect place = FromSdl(copy.place);
    if (!next.Screen().Contains(place)) return false;
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    if (SDL_GetTextureScaleMode(_quad.texture, &mode) != 0 || mode == SDL_ScaleModeNearest) return false;
    return !(place.Intersect(_full) == place.Intersect(_clip));
}

// Scales the picture into a scratch texture as the whole frame would (cut by its own clip alone), then
// copies the part inside the area with the quad's tint and blending: what SDL does for a picture
// that leaves the screen, and the same pixels as scaling it onto the frame uncut.
void SdlRenderer::DrawScaledWhole(const Quad& _quad, const PixelRect& _full, const PixelRect& _clip) {
    Flush();
    SoftwareCopy copy;
    AsSoftwareCopy(_quad.corners, _quad.texture, copy);
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
    SDL_QueryTexture(_quad.texture, &format, nullptr, nullptr, nullptr);
    if (SDL_BYTESPERPIXEL(format) != 4) format = SDL_PIXELFORMAT_ARGB8888;  // as SDL converts it to scale
    SDL_Texture* scratch = Scratch(format, copy.place.w, copy.place.h);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(_quad.texture, &blend);
    if (!scratch || SDL_SetRenderTarget(renderer, scratch) != 0) {
        if (scratch) SDL_SetRenderTarget(renderer, frameTarget);
        SetClipPixels(_clip);
        Push(_quad);  // close, if not exact
        Flush();
        return;
    }
    // The quad moved to the scratch's corner by whole pixels, untinted and replacing what is there.
    const PixelRect place = FromSdl(copy.place);
    const PixelRect cut = place.Intersect(_full);
    SetClipPixels({cut.x0 - place.x0, cut.y0 - place.y0, cut.x1 - place.x0, cut.y1 - place.y0});
    Vertex moved[4];
    for (int i = 0; i < 4; ++i) {
        moved[i] = _quad.corners[i];
        moved[i].x -= static_cast<float>(copy.place.x);
        moved[i].y -= static_cast<float>(copy.place.y);
        moved[i].r = moved[i].g = moved[i].b = moved[i].a = 255;
    }
    static constexpr int Order[6] = {0, 1, 3, 1, 2, 3};
    SDL_SetTextureBlendMode(_quad.texture, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer, _quad.texture, reinterpret_cast<const SDL_Vertex*>(moved), 4, Order, 6);
    SDL_SetTextureBlendMode(_quad.texture, blend);
    SDL_SetRenderTarget(renderer, frameTarget);
    SetClipPixels(_clip);
    const Vertex& tint = _quad.corners[0];
    SDL_SetTextureColorMod(scratch, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(scratch, tint.a);
    SDL_SetTextureBlendMode(scratch, blend);
    const SDL_Rect from{0, 0, copy.place.w, copy.place.h};
    SDL_RenderCopy(renderer, scratch, &from, &copy.place);
    ++stats.batches;
    boundTexture = scratch;
}

SDL_Texture* SdlRenderer::Scratch(Uint32 _format, int _width, int _height) {
    for (ScratchTexture& s : scratch)
        if (s.format == _format && s.width >= _width && s.height >= _height) {
            s.lastFrame = frame;
            return s.texture;
        }
    std::erase_if(scratch, [&](ScratchTexture& _s) {
        if (_s.format != _format) return false;
        SDL_DestroyTexture(_s.texture);
        return true;
    });
    SDL_Texture* t = SDL_CreateTexture(renderer, _format, SDL_TEXTUREACCESS_TARGET, _width, _height);
    if (t) scratch.push_back({t, _format, _width, _height, frame});
    return t;
}

size_t SdlRenderer::ScratchBytes() const {
    size_t bytes = 0;
    for (const ScratchTexture& s : scratch)
        bytes += static_cast<size_t>(s.width) * static_cast<size_t>(s.height) * SDL_BYTESPERPIXEL(s.format);
    return bytes;
}

void SdlRenderer::ReplayArea(const DrawList& _list, const PixelRect& _area) {
    ++stats.areas;
    stats.pixels += _area.Area();
    SetClipPixels(_area);
    Clear(&_area);
    PixelRect clip = _area;
    const std::vector<DrawCommand>& commands = _list.Commands();
    for (const DrawnFrame::Item& item : next.Items()) {
        if (!item.bounds.Overlaps(_area)) continue;
        const PixelRect wanted = item.clipped ? item.clip.Intersect(_area) : _area;
        if (!(wanted == clip)) {
            Flush();
            clip = wanted;
            SetClipPixels(clip);
        }
        const DrawCommand& c = commands[static_cast<size_t>(item.command)];
        Quad quad;
        if (!(c.kind == DrawKind::Quad ? PictureQuad(c, quad) : TextQuad(c, quad))) continue;
        // The full frame's clip for this item, which the area's clip may cut further.
        const PixelRect full = item.clipped ? item.clip.Intersect(next.Screen()) : next.Screen();
        if (software && CutWhereScaled(quad, full, clip)) {
            DrawScaledWhole(quad, full, clip);
            continue;
        }
        Push(quad);
    }
    Flush();
}

void SdlRenderer::EvictUnused(uint64_t _frames) {
    // Often as big as the screen, and needed only while something scaled is redrawn in part.
    std::erase_if(scratch, [&](ScratchTexture& _s) {
        if (frame - _s.lastFrame <= ScratchIdleFrames) return false;
        SDL_DestroyTexture(_s.texture);
        return true;
    });
    std::erase_if(textures, [&](auto& entry) {
        const bool gone = entry.second.picture.expired();
        if (!gone && (frame - entry.second.lastFrame <= _frames || entry.second.onlyCopy)) return false;
        SDL_DestroyTexture(entry.second.texture);
        textureBytes -= entry.second.bytes;
        return true;
    });
}

void SdlRenderer::Forget(uint64_t _id) {
    auto it = textures.find(_id);
    if (it == textures.end()) return;
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    textureBytes -= it->second.bytes;
    textures.erase(it);
}

void SdlRenderer::DeviceLost() {
    // SDL_DestroyTexture is still the way to free what is left of a lost texture.
    for (auto& [id, t] : textures) SDL_DestroyTexture(t.texture);
    textures.clear();
    ahead.clear();
    queued.clear();
    textureBytes = 0;
    DropTarget();  // the texture holding the frame went too; the next frame is drawn whole
}

bool SdlRenderer::SameAsLast(const DrawList& _list, int _height) {
    try {
        Record(_list, _height);
        return next.SameAs(shown);
    } catch (const std::bad_alloc&) {
        nextRecorded = false;
        shown.Forget();  // unknown: draw it
        return false;
    }
}
