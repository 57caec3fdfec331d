#pragma once
// Replays a DrawList on an SDL renderer: pictures become textures (cached by picture identity and
// uploaded again when the picture changes), quads of one texture are sent as one geometry batch,
// clips become clip rectangles, text lines come from the font's line cache. A frame redraws only the
// areas where it differs from the last one: in a window the frame is kept in a texture of its own (the
// screen's back buffer holds nothing defined after it is shown) and copied to the screen.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/sdl/DrawnFrame.h"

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
    int areas = 0;            // areas redrawn (the whole screen counts as one)
    int64_t pixels = 0;       // pixels redrawn
    // Seconds inside SDL's drawing calls: the software renderer draws at once (it does not batch), so
    // this is its rasterizing; with a batching renderer most of the work moves to the flush.
    double drawCallSeconds = 0;
};

class SdlRenderer {
  public:
    // _releasePixels: the renderer's textures keep a copy of their own (the software renderer), so
    // the pixels of upload-only pictures can go once uploaded.
    explicit SdlRenderer(SDL_Renderer* _renderer, SdlFont* _font, bool _releasePixels = false)
        : renderer(_renderer), font(_font), releasePixels(_releasePixels) {}
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // _height: target height in pixels, for turning y-up positions into rows. Draws the areas where
    // _list differs from the frame last drawn, or all of it. Short of memory, the frame (or what is
    // left of it) is skipped with a line in the log, and the game goes on.
    void Execute(const DrawList& _list, int _height);
    // What the screen shows where nothing is drawn.
    void SetClearColor(Color _color);
    // Off-screen the output keeps its pixels from frame to frame: no texture of its own is needed.
    void SetOutputKeepsPixels(bool _keeps) { outputKeepsPixels = _keeps; }
    // Scratch memory a frame needs beyond what is held: this many screens plus a margin.
    static constexpr size_t ScratchScreens = 4;
    static constexpr size_t ScratchExtraBytes = size_t{8} << 20;
    const RenderStats& Stats() const { return stats; }
    // Frees the textures of pictures that are gone, and of pictures not drawn for this many frames
    // unless they let their pixels go (the texture is then their only copy).
    void EvictUnused(uint64_t _frames = 300);
    size_t TextureCount() const { return textures.size(); }
    // True when _list would put the same pixels on screen as the frame last drawn: the same pictures
    // at the same versions, the same positions once snapped as Execute snaps them, the same 8-bit
    // colours, texts and clips. The next Execute of _list uses what this call worked out.
    bool SameAsLast(const DrawList& _list, int _height);
    // The next frame is drawn whole (the screen's pixels were lost or never drawn).
    void ForgetLast() { shown.Forget(); }
    // The renderer's textures were lost with its device: the frame's own texture is made again.
    void DropTarget();

  private:
    void Record(const DrawList& _list, int _height);
    struct Texture {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        int width = 0, height = 0;
        uint64_t lastFrame = 0;
        std::weak_ptr<const void> picture;
        bool onlyCopy = false;
    };
    SDL_Texture* TextureFor(const Picture& _picture);
    void Replay(const DrawList& _list);
    // Clears _area and draws the items of the frame recorded last that touch it, clipped to it.
    void ReplayArea(const DrawList& _list, const PixelRect& _area);
    void Clear(const PixelRect* _area);
    // The texture the frame is kept in (made or remade at the output's size), or null to draw on the
    // screen itself.
    SDL_Texture* Target(int _width, int _height);
    bool HasRoomToDraw() const;
    // Logs when drawing starts and stops being skipped for lack of memory (not every frame).
    void NoteMemory(bool _short, const char* _what);
    void Flush();
    struct Vertex {
        float x, y;
        uint8_t r, g, b, a;
        float u, v;
    };
    struct Quad {
        SDL_Texture* texture = nullptr;
        Vertex corners[4]{};  // bottom-left, bottom-right, top-right, top-left of the source
    };
    // The quad a command draws; false when it draws nothing.
    bool PictureQuad(const struct DrawCommand& _command, Quad& _quad);
    bool TextQuad(const struct DrawCommand& _command, Quad& _quad);
    void Draw(const struct DrawCommand& _command);
    void Push(const Quad& _quad);
    bool CutWhereScaled(const Quad& _quad, const PixelRect& _full, const PixelRect& _clip) const;
    void DrawScaledWhole(const Quad& _quad, const PixelRect& _full, const PixelRect& _clip);
    SDL_Texture* Scratch(uint32_t _format, int _width, int _height);
    void SetClip(bool _clipped, Rect _clip);
    void SetClipPixels(const PixelRect& _clip);

    SDL_Renderer* renderer;
    SdlFont* font;
    bool releasePixels = false;
    std::unordered_map<uint64_t, Texture> textures;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    SDL_Texture* batchTexture = nullptr;
    SDL_Texture* boundTexture = reinterpret_cast<SDL_Texture*>(1);  // nothing sent yet
    int height = 0;
    uint64_t frame = 0;
    RenderStats stats;
    bool shortOfMemory = false;
    bool complete = true;  // the last frame drew everything its list held
    bool outputKeepsPixels = false;
    Color clearColor = Color::Black();
    DrawnFrame shown, next;  // what the kept frame holds; the list passed to SameAsLast
    bool nextRecorded = false;
    SDL_Texture* target = nullptr;
    int targetWidth = 0, targetHeight = 0;
    bool targetFailed = false;           // no texture to keep the frame in: every frame is drawn whole
    SDL_Texture* frameTarget = nullptr;  // what this frame draws into (null: the screen)
    int software = -1;                   // SDL's software renderer (unknown until the first frame)
    struct ScratchTexture {
        SDL_Texture* texture = nullptr;
        uint32_t format = 0;
        int width = 0, height = 0;
    };
    std::vector<ScratchTexture> scratch;
};
