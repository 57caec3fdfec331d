#pragma once
// Replays a DrawList on an SDL renderer: pictures become textures (cached by picture identity and
// uploaded again when the picture changes), quads of one texture are sent as one geometry batch,
// clips become clip rectangles, text lines come from the font's line cache.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
class DrawList;
class Picture;
class SdlFont;

struct RenderStats {
    int quads = 0;
    int texts = 0;
    int batches = 0;          // geometry calls sent to SDL
    int textureSwitches = 0;  // changes of the bound texture (no texture counts as one)
    int uploads = 0;          // pictures uploaded this frame
    // Seconds inside SDL's drawing calls: the software renderer draws at once (it does not batch), so
    // this is its rasterizing; with a batching renderer most of the work moves to the flush.
    double drawCallSeconds = 0;
};

class SdlRenderer {
  public:
    // The pixels of upload-only pictures go once their texture holds them; a lost device reads them
    // again from their files (DeviceLost).
    SdlRenderer(SDL_Renderer* _renderer, SdlFont* _font) : renderer(_renderer), font(_font) {}
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // _height: target height in pixels, for turning y-up positions into rows. Short of memory, the
    // frame (or what is left of it) is skipped with a line in the log, and the game goes on.
    void Execute(const DrawList& _list, int _height);
    // Scratch memory a frame needs beyond what is held: this many screens plus a margin.
    static constexpr size_t ScratchScreens = 4;
    static constexpr size_t ScratchExtraBytes = size_t{8} << 20;
    const RenderStats& Stats() const { return stats; }
    // Frees the textures of pictures that are gone, and of pictures not drawn for this many frames
    // unless they let their pixels go (the texture is then their only copy).
    void EvictUnused(uint64_t _frames = 300);
    size_t TextureCount() const { return textures.size(); }
    // Bytes of picture data the textures hold, now and at most since the start.
    size_t TextureBytes() const { return textureBytes; }
    size_t PeakTextureBytes() const { return peakTextureBytes; }
    // The display device was reset and its textures are gone: every picture is uploaded again when
    // next drawn, the released ones read again from their files first.
    void DeviceLost();
    // True when _list would put the same pixels on screen as the list last passed here: the same
    // pictures at the same versions, the same positions once snapped as Execute snaps them, the same
    // 8-bit colours, texts and clips. Remembers _list's key for the next call.
    bool SameAsLast(const DrawList& _list, int _height);
    // The next SameAsLast answers false (the screen's pixels were lost or never drawn).
    void ForgetLast() { lastKey.clear(); }

  private:
    bool KeyMatches(const DrawList& _list, int _height);
    struct Texture {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        int width = 0, height = 0;
        uint64_t lastFrame = 0;
        std::weak_ptr<const void> picture;
        bool onlyCopy = false;
        size_t bytes = 0;
        bool unreadable = false;  // released pixels that could not be read again
    };
    SDL_Texture* TextureFor(const Picture& _picture);
    void Forget(uint64_t _id);
    void Replay(const DrawList& _list);
    bool HasRoomToDraw() const;
    // Logs when drawing starts and stops being skipped for lack of memory (not every frame).
    void NoteMemory(bool _short, const char* _what);
    void Flush();
    void DrawText(const struct DrawCommand& _command);
    void SetClip(bool _clipped, Rect _clip);

    SDL_Renderer* renderer;
    SdlFont* font;
    size_t textureBytes = 0, peakTextureBytes = 0;
    std::unordered_map<uint64_t, Texture> textures;
    struct Vertex {
        float x, y;
        uint8_t r, g, b, a;
        float u, v;
    };
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    SDL_Texture* batchTexture = nullptr;
    SDL_Texture* boundTexture = reinterpret_cast<SDL_Texture*>(1);  // nothing sent yet
    int height = 0;
    uint64_t frame = 0;
    RenderStats stats;
    bool shortOfMemory = false;
    bool complete = true;  // the last frame drew everything its list held
    std::vector<uint32_t> key, lastKey;
};
