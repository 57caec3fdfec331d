#pragma once
// Replays a DrawList on an SDL renderer: pictures become textures (cached by picture identity and
// uploaded again when the picture changes), quads of one texture are sent as one geometry batch,
// clips become clip rectangles, text lines come from the font's line cache. A frame redraws only the
// areas where it differs from the last one: in a window the frame is kept in a texture of its own (the
// screen's back buffer holds nothing defined after it is shown) and copied to the screen.
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <unordered_set>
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
    int uploads = 0;          // pictures uploaded this frame by drawing them
    int uploadedAhead = 0;    // pictures whose upload ahead was finished this frame
    int bandsAhead = 0;       // slices of rows uploaded ahead this frame
    int areas = 0;            // areas redrawn (the whole screen counts as one)
    int64_t pixels = 0;       // pixels redrawn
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
    // Queues the pictures of _list that have no texture yet, to be uploaded before they are drawn.
    void Prepare(const DrawList& _list);
    // Uploads queued pictures a band of rows at a time until _seconds are spent (at least one band);
    // true when none is left. A picture drawn before its turn is uploaded whole as it is drawn.
    bool UploadAhead(double _seconds);
    static constexpr int AheadBandBytes = 256 << 10;
    // Frees the textures of pictures that are gone, and of pictures not drawn for this many frames
    // unless they let their pixels go (the texture is then their only copy).
    // A scratch picture not needed for ScratchIdleFrames drawn frames goes too.
    void EvictUnused(uint64_t _frames = 300);
    static constexpr uint64_t ScratchIdleFrames = 60;
    // Bytes the scratch pictures of partial redraws hold now.
    size_t ScratchBytes() const;
    size_t TextureCount() const { return textures.size(); }
    // Bytes of picture data the textures hold, now and at most since the start.
    size_t TextureBytes() const { return textureBytes; }
    size_t PeakTextureBytes() const { return peakTextureBytes; }
    // The display device was reset and its textures are gone: every picture is uploaded again when
    // next drawn, the released ones read again from their files first.
    void DeviceLost();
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
        size_t bytes = 0;
        bool unreadable = false;  // released pixels that could not be read again
        int rowsReady = 0;        // uploaded ahead so far, of version aheadVersion
        uint64_t aheadVersion = 0;
    };
    static bool Current(const Texture& _t, const Picture& _picture);
    // A texture of the picture's size for _t and the picture's pixels at hand; false: none to be had.
    bool MakeReady(Texture& _t, const Picture& _picture);
    // The texture holds the whole picture now (whose pixels go if it is upload-only).
    void Finish(Texture& _t, const Picture& _picture);
    // Uploads the next band of _picture ahead; true when nothing of it is left to do.
    bool UploadBand(const Picture& _picture);
    SDL_Texture* TextureFor(const Picture& _picture);
    void Forget(uint64_t _id);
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
    size_t textureBytes = 0, peakTextureBytes = 0;
    std::unordered_map<uint64_t, Texture> textures;
    struct Ahead {
        const Picture* picture;  // read only while alive holds
        uint64_t id;
        std::weak_ptr<const void> alive;
    };
    std::deque<Ahead> ahead;
    std::unordered_set<uint64_t> queued;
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
        uint64_t lastFrame = 0;
    };
    std::vector<ScratchTexture> scratch;
};
