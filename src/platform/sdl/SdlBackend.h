#pragma once
// The SDL backend: a resizable window, or SDL's software renderer drawing into an off-screen surface
// (headless); both run the same drawing code. Polls input into an InputQueue, draws the interface's
// DrawList, keeps the frame readable until Present so a capture at the end of a frame sees it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/core/Screen.h"
#include "platform/sdl/InputQueue.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/DrawList.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
class SdlFont;

struct BackendOptions {
    bool headless = false;
    int width = 0;  // 0: 540 x 960 window, 1080 x 1920 headless
    int height = 0;
    std::string title = "Dress Up Studio";
    Insets safeArea;       // on the desktop: what --safe-area says; a phone reports its own
    std::string fontFile;  // empty: the rounded font installed on the system; a phone packs its own
};

struct FrameTimes {
    double buildSeconds = 0;   // making the draw list
    double submitSeconds = 0;  // turning it into renderer commands (our side of the calls)
    double rasterSeconds = 0;  // the renderer drawing them (inside SDL's calls and the flush)
};

class SdlBackend : public Backend {
  public:
    SdlBackend();
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool Start(const BackendOptions& _options);

    void PollInput() override;
    // A frame that would show the same pixels as the last one drawn is not drawn again. Pictures to
    // come (UI::UploadAhead) are uploaded after it for up to AheadSeconds.
    static constexpr double AheadSeconds = 0.0015;
    void Draw() override;
    // Shows the frame drawn since the last call (window); the frame stays readable until this call.
    // False when there was no new frame to show.
    bool Present();
    // Frames drawn since the start (a still screen draws none).
    int64_t FramesDrawn() const { return framesDrawn; }
    // Sleeps until an event arrives or _seconds have passed; the event stays queued for PollInput.
    void WaitForEvent(double _seconds);

    // Where touches and keys come from. Ignoring the real input lets a play script act alone.
    InputQueue& Queue() { return queue; }
    void SetRealInputEnabled(bool _enabled) { realInput = _enabled; }
    // Whether typing goes to the game (on-screen keyboard on a phone); asked once a frame.
    void SetTextInputQuery(std::function<bool()> _wantsText) { wantsText = std::move(_wantsText); }
    // What to draw: fills the list each frame.
    void SetDrawListBuilder(std::function<void(DrawList&)> _builder) { builder = std::move(_builder); }
    void SetClearColor(Color _color);
    // Headless runs need not draw a frame nobody reads: with a filter, a frame is drawn only when it
    // answers true, or when pixels are read back from a frame that was skipped.
    void SetDrawFilter(std::function<bool()> _wanted) { drawWanted = std::move(_wanted); }
    // Draws a frame even when it shows the same pixels as the last (timing the renderer).
    void SetDrawStillFrames(bool _draw) { drawStill = _draw; }

    // Screen rectangle (from the top-left) as packed RGB rows.
    bool ReadPixels(int _x, int _y, int _width, int _height, uint8_t* _rgb);
    const RenderStats& Stats() const;
    // Bytes of picture data the renderer's textures hold, now and at most since the start.
    size_t TextureBytes() const { return drawer ? drawer->TextureBytes() : 0; }
    size_t PeakTextureBytes() const { return drawer ? drawer->PeakTextureBytes() : 0; }
    size_t TextTextureBytes() const;
    const FrameTimes& Times() const { return times; }
    SdlFont& Font() { return *font; }

  private:
    void HandleEvents();
    // Window and renderer events after which the pixels on screen may be lost.
    void NoteScreenLoss(const union SDL_Event& _event);
    void HandleAppEvent(const union SDL_Event& _event);
    void HandleMouse(const union SDL_Event& _event);
    void HandleFinger(const union SDL_Event& _event);
    void HandleKey(const union SDL_Event& _event);
    void UpdateSize();
    Vec2 WindowToScreen(float _x, float _y) const;

    bool headless = false;
    bool started = false;
    bool realInput = true;
    bool textInputOn = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* target = nullptr;
    std::unique_ptr<SdlFont> font;
    std::unique_ptr<SdlRenderer> drawer;
    InputQueue queue;
    std::vector<std::pair<int64_t, int>> fingerIds;  // SDL finger -> our small id
    DrawList list;
    std::function<void(DrawList&)> builder;
    std::function<bool()> drawWanted;
    bool frameDrawn = false;
    bool presented = true;  // nothing drawn since the last present
    int64_t framesDrawn = 0;
    bool drawStill = false;
    // Draws the frame whatever was on screen; Rasterize draws the list already made.
    void DrawNow();
    void BuildList();
    void Rasterize();
    std::function<bool()> wantsText;
    Color clearColor = Color::Hex(0xf4eef8);
    int pixelWidth = 0, pixelHeight = 0;
    FrameTimes times;
};
