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
uint32_t Packed(Color _c) {
    return static_cast<uint32_t>(Channel(_c.r)) | static_cast<uint32_t>(Channel(_c.g)) << 8 |
           static_cast<uint32_t>(Channel(_c.b)) << 16 | static_cast<uint32_t>(Channel(_c.a)) << 24;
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
}  // namespace

SdlRenderer::~SdlRenderer() {
    for (auto& [id, t] : textures) SDL_DestroyTexture(t.texture);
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
    // Whole pixels the clip touches; rows counted from the top.
    const int x0 = static_cast<int>(std::floor(_clip.x)),
              x1 = static_cast<int>(std::ceil(_clip.x + _clip.width));
    const int y0 = static_cast<int>(std::floor(static_cast<float>(height) - (_clip.y + _clip.height)));
    const int y1 = static_cast<int>(std::ceil(static_cast<float>(height) - _clip.y));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (r.w == 0 || r.h == 0)
        r = SDL_Rect{-1, -1, 1, 1};  // nothing visible (an empty rect means no clip to SDL)
    SDL_RenderSetClipRect(renderer, &r);
}

void SdlRenderer::DrawText(const DrawCommand& _c) {
    if (!font) return;
    // A new line may be drawn where the pending batch still samples (a full page starts over), or
    // push out a texture the batch uses: send the batch first.
    if (!font->IsCached(_c.text, _c.fontSize)) Flush();
    SdlFont::Line line = font->Render(renderer, _c.text, _c.fontSize);
    if (!line.texture) {
        if (!_c.text.empty()) complete = false;
        return;
    }
    ++stats.texts;
    if (line.texture != batchTexture) {
        Flush();
        batchTexture = line.texture;
    }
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
    const int base = static_cast<int>(vertices.size());
    vertices.push_back({left, bottom, r, g, b, a, u0, v1});
    vertices.push_back({right, bottom, r, g, b, a, u1, v1});
    vertices.push_back({right, top, r, g, b, a, u1, v0});
    vertices.push_back({left, top, r, g, b, a, u0, v0});
    for (int i : {0, 1, 3, 1, 2, 3}) indices.push_back(base + i);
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
        lastKey.clear();  // nothing of it is on screen: the same list must draw once there is room
        return;
    }
    try {
        Replay(_list);
        NoteMemory(false, "");
    } catch (const std::bad_alloc&) {
        vertices.clear();
        indices.clear();
        NoteMemory(true, "the rest of a frame is");
        complete = false;
    }
    // A frame with something skipped is not what the screen should hold: the next one draws again.
    if (!complete) lastKey.clear();
    batchTexture = nullptr;
    SDL_RenderSetClipRect(renderer, nullptr);
}

void SdlRenderer::Replay(const DrawList& _list) {
    const float h = static_cast<float>(height);
    for (const DrawCommand& c : _list.Commands()) {
        switch (c.kind) {
            case DrawKind::Quad: {
                SDL_Texture* tex = c.picture ? TextureFor(*c.picture) : nullptr;
                if (c.picture && !tex) break;
                if (tex != batchTexture) {
                    Flush();
                    batchTexture = tex;
                }
                ++stats.quads;
                float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
                if (c.picture) {
                    const float pw = static_cast<float>(c.picture->width),
                                ph = static_cast<float>(c.picture->height);
                    u0 = c.source.x / pw;
                    u1 = (c.source.x + c.source.width) / pw;
                    v0 = c.source.y / ph;  // top of the source
                    v1 = (c.source.y + c.source.height) / ph;
                }
                const uint8_t r = Channel(c.color.r), g = Channel(c.color.g), b = Channel(c.color.b),
                              a = Channel(c.color.a);
                const int base = static_cast<int>(vertices.size());
                // Corners: bottom-left, bottom-right, top-right, top-left of the source rectangle.
                const float us[4] = {u0, u1, u1, u0}, vs[4] = {v1, v1, v0, v0};
                // An upright quad lands on whole pixels: SDL copies it as a rectangle whose position
                // and size it truncates one by one, so two pieces of a scaled sliced image meeting at
                // a fraction of a pixel would leave a line of background between them.
                const bool upright = Upright(c);
                for (int i = 0; i < 4; ++i) {
                    float x = c.corners[i].x, y = h - c.corners[i].y;
                    if (upright) {
                        x = std::round(x);
                        y = std::round(y);
                    }
                    vertices.push_back({x, y, r, g, b, a, us[i], vs[i]});
                }
                // Triangles (bottom-left, bottom-right, top-left) and (bottom-right, top-right, top-left):
                // in this order SDL's software renderer sees an upright quad as a rectangle and copies it,
                // about twice as fast as rasterizing two triangles.
                for (int i : {0, 1, 3, 1, 2, 3}) indices.push_back(base + i);
                break;
            }
            case DrawKind::Text:
                DrawText(c);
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

void SdlRenderer::EvictUnused(uint64_t _frames) {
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
    lastKey.clear();
}

bool SdlRenderer::SameAsLast(const DrawList& _list, int _height) {
    try {
        return KeyMatches(_list, _height);
    } catch (const std::bad_alloc&) {
        lastKey.clear();  // unknown: draw it
        return false;
    }
}

bool SdlRenderer::KeyMatches(const DrawList& _list, int _height) {
    key.clear();
    key.push_back(static_cast<uint32_t>(_height));
    const float h = static_cast<float>(_height);
    for (const DrawCommand& c : _list.Commands()) {
        key.push_back(static_cast<uint32_t>(c.kind));
        switch (c.kind) {
            case DrawKind::Quad: {
                if (c.picture) {
                    Put(key, c.picture->Id());
                    Put(key, c.picture->Version());
                    for (float v : {c.source.x, c.source.y, c.source.width, c.source.height}) Put(key, v);
                }
                key.push_back(Packed(c.color));
                const bool upright = Upright(c);
                for (const Vec2& p : c.corners) {
                    Put(key, upright ? std::round(p.x) : p.x);
                    Put(key, upright ? std::round(h - p.y) : p.y);
                }
                break;
            }
            case DrawKind::Text: {
                key.push_back(static_cast<uint32_t>(c.text.size()));
                for (size_t i = 0; i < c.text.size(); i += 4) {
                    uint32_t word = 0;
                    for (size_t j = i; j < std::min(i + 4, c.text.size()); ++j)
                        word = word << 8 | static_cast<uint8_t>(c.text[j]);
                    key.push_back(word);
                }
                for (float v : {c.fontSize, c.position.x, c.position.y, c.maxWidth}) Put(key, v);
                key.push_back(Packed(c.color));
                break;
            }
            case DrawKind::PushClip:
            case DrawKind::PopClip:
                key.push_back(c.clipped ? 1u : 0u);
                for (float v : {c.clip.x, c.clip.y, c.clip.width, c.clip.height}) Put(key, v);
                break;
        }
    }
    const bool same = key == lastKey;
    key.swap(lastKey);
    return same;
}
