/*
 * Connects the engine to SDL: it opens a window or an off-screen surface, feeds SDL events into
 * the input queue, and draws, shows and reads back frames. PollInput empties the event queue and
 * applies the input; Draw builds the draw list and rasterizes it only when it differs from the
 * last one; Present shows the result. Two flags tie these together: `frameDrawn` says the target
 * holds pixels that can be read, and `presented` keeps one drawn frame from being shown twice.
 * Whatever may damage the screen makes the drawer forget its last frame, so that the next Draw
 * does not skip.
 */
#include "platform/sdl/SdlBackend.h"

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/sdl/AndroidServices.h"
#include "platform/sdl/SdlFont.h"
#include "platform/sdl/SystemQuit.h"
#include "platform/sdl/WebPlatform.h"
#include "platform/services/ScreenCapture.h"
#include "platform/ui/UI.h"

namespace {
using Clock = std::chrono::steady_clock;
double Since(Clock::time_point _t) {
    return std::chrono::duration<double>(Clock::now() - _t).count();
}
// Stats returns a reference, so the answer given while there is no drawer must outlive the call.
const RenderStats NoStats{};

// A phone's activity events and the desktop window's minimize and focus come to the same seam. On
// Android SDL hands the background events to this loop before it blocks the paused app.
std::optional<AppEvent> LifecycleOf(const SDL_Event& _e) {
    switch (_e.type) {
        // The "will" and "did" events both map to the same value, so one trip to the background
        // can queue Background twice.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            return AppEvent::Background;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            return AppEvent::Foreground;
        case SDL_APP_LOWMEMORY:
            return AppEvent::LowMemory;
        case SDL_WINDOWEVENT:
            switch (_e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    return AppEvent::Background;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    return AppEvent::Foreground;
                default:
                    return std::nullopt;
            }
        default:
            return std::nullopt;
    }
}
}  // namespace

SdlBackend::SdlBackend() : font(std::make_unique<SdlFont>()) {}

// The global hooks go first, as their lambdas hold `this`. Then things go in reverse order of use:
// the drawer uses the font and the renderer, and the software renderer draws into `target`, so the
// surface must outlive it.
SdlBackend::~SdlBackend() {
    // Another backend may have been set since; only this one's own registration is taken back.
    if (Engine::GetBackend() == this) Engine::SetBackend(nullptr);
    ScreenCapture::SetReader(nullptr);
    UI::SetAheadTaker(nullptr);
    if (&FontProvider::Current() == font.get()) FontProvider::SetCurrent(nullptr);
    drawer.reset();
    font.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (target) SDL_FreeSurface(target);
    if (window) SDL_DestroyWindow(window);
    // The flags must match those given to SDL_InitSubSystem in Start, because SDL counts the users
    // of each subsystem.
    if (started) SDL_QuitSubSystem(headless ? SDL_INIT_EVENTS : SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// On failure it returns false and leaves what it already made to the destructor, which checks each
// piece before letting it go.
bool SdlBackend::Start(const BackendOptions& _options) {
    headless = _options.headless;
    // A size of zero or less selects the default: 1080x1920 off-screen, 540x960 for a window.
    // Width and height fall back separately, so giving only one can change the shape.
    const int w = _options.width > 0 ? _options.width : (headless ? 1080 : 540);
    const int h = _options.height > 0 ? _options.height : (headless ? 1920 : 960);
    // Hints are set before SDL starts and before the renderer or any texture exists, since several
    // are read only at that moment. With batching on, draw calls may wait in memory until a flush,
    // which Rasterize asks for.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Touches arrive as finger events only; the mouse is touch 0 on its own.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Android's back button then arrives as a key, SDLK_AC_BACK, which HandleKey turns into
    // Escape, instead of closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    InstallSystemQuit();
    InstallAndroidServices();
    if (headless) {
        // No video device needed: the software renderer draws into memory.
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
            Log::Error(std::string("<<< Backend >>> SDL failed to start: ") + SDL_GetError());
            return false;
        }
        // Set as soon as SDL is up, so the destructor shuts the subsystem down even if the surface
        // or renderer below fails.
        started = true;
        target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    } else {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error(std::string("<<< Backend >>> SDL video failed to start: ") + SDL_GetError());
            return false;
        }
        started = true;
        window = SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                  h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window) {
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
#ifndef __EMSCRIPTEN__  // in the browser the software renderer fills only part of a high-density canvas
            if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
#endif
        }
        SDL_StopTextInput();  // on only while an input field is selected
    }
    if (!renderer) {
        Log::Error(std::string("<<< Backend >>> No renderer: ") + SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    if (font->Open(_options.fontFile)) FontProvider::SetCurrent(font.get());
    drawer = std::make_unique<SdlRenderer>(renderer, font.get());
    drawer->SetOutputKeepsPixels(headless);  // the off-screen surface holds the frame until drawn over
    // The colour may have been set before there was a drawer; SetClearColor kept it for this
    // moment.
    drawer->SetClearColor(clearColor);
    UpdateSize();
    Screen::SetSafeAreaInsets(_options.safeArea);
    ScreenCapture::SetReader(
        [this](int _x, int _y, int _w, int _h, uint8_t* _rgb) { return ReadPixels(_x, _y, _w, _h, _rgb); });
    UI::SetAheadTaker([this](const DrawList& _list) { drawer->Prepare(_list); });
    Engine::SetBackend(this);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    Log::Info(std::string("<<< Backend >>> ") + (headless ? "Headless " : "Window ") +
              std::to_string(pixelWidth) + "x" + std::to_string(pixelHeight) + " with the " +
              (info.name ? info.name : "?") + " renderer");
    return true;
}

// When the size cannot be read or is empty, the last good size stays, so the rest never works with
// a zero screen. A new size makes the drawer forget its last frame, because that frame no longer
// matches the output.
void SdlBackend::UpdateSize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) return;
    if ((w != pixelWidth || h != pixelHeight) && drawer) drawer->ForgetLast();
    pixelWidth = w;
    pixelHeight = h;
    Screen::SetSize(w, h);
}

// Scales points to pixels and flips y to count from the bottom. In a 540x960 window with 1080x1920
// pixels, the point (100, 200) becomes (200, 1520). Without a window the scale is 1.
Vec2 SdlBackend::WindowToScreen(float _x, float _y) const {
    // Mouse positions are window points; the drawable may have more pixels (high density).
    int ww = pixelWidth, wh = pixelHeight;
    if (window) SDL_GetWindowSize(window, &ww, &wh);
    const float sx = ww > 0 ? static_cast<float>(pixelWidth) / static_cast<float>(ww) : 1.f;
    const float sy = wh > 0 ? static_cast<float>(pixelHeight) / static_cast<float>(wh) : 1.f;
    return {_x * sx, static_cast<float>(pixelHeight) - _y * sy};
}

void SdlBackend::HandleEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // These two see every event, before the `realInput` check, so quitting and screen loss
        // also work while a play script supplies the input.
        HandleAppEvent(e);
        NoteScreenLoss(e);
        if (!realInput) continue;  // a play script sends its own lifecycle events
        if (const auto event = LifecycleOf(e)) {
            queue.Lifecycle(*event);
            continue;
        }
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONUP:
                HandleMouse(e);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                HandleFinger(e);
                break;
            case SDL_KEYDOWN:
                HandleKey(e);
                break;
            case SDL_TEXTINPUT:
                queue.Text(e.text.text);
                break;
            default:
                break;
        }
    }
}

void SdlBackend::HandleAppEvent(const SDL_Event& _e) {
    if (_e.type == SDL_QUIT || _e.type == SDL_APP_TERMINATING) Engine::RequestQuit();
    // LifecycleOf also reads this event as Background, which cancels the fingers again; the second
    // cancel changes nothing.
    if (_e.type == SDL_WINDOWEVENT && _e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && realInput)
        queue.CancelAll();
}

// After these events the pixels on screen may be gone although the draw list is unchanged. Without
// forgetting the last frame, Draw would find the lists equal and leave the damage showing.
void SdlBackend::NoteScreenLoss(const SDL_Event& _e) {
    const bool lost =
        _e.type == SDL_RENDER_TARGETS_RESET || _e.type == SDL_RENDER_DEVICE_RESET ||
        (_e.type == SDL_WINDOWEVENT &&
         (_e.window.event == SDL_WINDOWEVENT_EXPOSED || _e.window.event == SDL_WINDOWEVENT_SHOWN ||
          _e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || _e.window.event == SDL_WINDOWEVENT_RESTORED ||
          _e.window.event == SDL_WINDOWEVENT_MAXIMIZED));
    if (lost && drawer) drawer->ForgetLast();
    if (_e.type == SDL_RENDER_DEVICE_RESET) {
        // Every texture went with the device: pictures and text lines are made again as drawn.
        Log::Warning("<<< Backend >>> The display device was reset; pictures are uploaded again");
        if (drawer) drawer->DeviceLost();
        if (font) font->ClearCache();
    }
}

void SdlBackend::HandleMouse(const SDL_Event& _e) {
    // Touches arrive as finger events; the mouse is touch 0 on its own.
    const bool motion = _e.type == SDL_MOUSEMOTION;
    // Motion and button events lie in different members of the SDL union, so the event type
    // decides which one may be read.
    if ((motion ? _e.motion.which : _e.button.which) == SDL_TOUCH_MOUSEID) return;
    if (!motion && _e.button.button != SDL_BUTTON_LEFT) return;
    const Vec2 p = motion ? WindowToScreen(static_cast<float>(_e.motion.x), static_cast<float>(_e.motion.y))
                          : WindowToScreen(static_cast<float>(_e.button.x), static_cast<float>(_e.button.y));
    if (motion)
        queue.Move(0, p);
    else if (_e.type == SDL_MOUSEBUTTONDOWN)
        queue.Press(0, p);
    else
        queue.Release(0, p);
}

// The small id is chosen on press, kept through the moves and given up on release. Since
// FreeFingerId skips ids still in the queue, a finger pressed while the mouse holds 0 gets 1.
void SdlBackend::HandleFinger(const SDL_Event& _e) {
    // Finger ids from SDL are large and device-specific: give each finger a small id.
    auto& ids = fingerIds;
    auto it = std::find_if(ids.begin(), ids.end(), [&](auto& p) { return p.first == _e.tfinger.fingerId; });
    if (it == ids.end()) {
        // A move or release of a finger with no known press has no touch to act on and is dropped.
        if (_e.type != SDL_FINGERDOWN) return;
        ids.emplace_back(static_cast<int64_t>(_e.tfinger.fingerId), queue.FreeFingerId());
        // Fetched again because emplace_back may move the vector's storage and leave the old
        // iterator dangling.
        it = ids.end() - 1;
    }
    const int id = it->second;
    // SDL gives finger positions as fractions of the window, counted from the top: (0.25, 0.25) on
    // 1080x1920 pixels is (270, 1440) here.
    const Vec2 p{_e.tfinger.x * static_cast<float>(pixelWidth),
                 static_cast<float>(pixelHeight) * (1.f - _e.tfinger.y)};
    if (_e.type == SDL_FINGERDOWN)
        queue.Press(id, p);
    else if (_e.type == SDL_FINGERMOTION)
        queue.Move(id, p);
    else {
        queue.Release(id, p);
        ids.erase(it);
    }
}

// Escape and Return count once per press, however long they are held; Backspace and the arrows
// also take the repeats, so holding them keeps deleting or moving.
void SdlBackend::HandleKey(const SDL_Event& _e) {
    const SDL_Keycode k = _e.key.keysym.sym;
    const bool repeat = _e.key.repeat != 0;
    if ((k == SDLK_ESCAPE || k == SDLK_AC_BACK) && !repeat)
        queue.Key(KeyCode::Escape);
    else if ((k == SDLK_RETURN || k == SDLK_KP_ENTER) && !repeat)
        queue.Key(KeyCode::Return);
    else if (k == SDLK_BACKSPACE)
        queue.Key(KeyCode::Backspace);
    else if (k == SDLK_LEFT)
        queue.Key(KeyCode::Left);
    else if (k == SDLK_RIGHT)
        queue.Key(KeyCode::Right);
    else if (k == SDLK_UP)
        queue.Key(KeyCode::Up);
    else if (k == SDLK_DOWN)
        queue.Key(KeyCode::Down);
}

void SdlBackend::PollInput() {
    if (!renderer) return;
    ApplyAndroidInsets();
    HandleEvents();
    UpdateSize();
    // Comes after HandleEvents so that everything SDL had waiting belongs to this frame.
    queue.Apply();
    if (window) {
        const bool want = wantsText && wantsText();
        // SDL is told only when the wish changes; `textInputOn` remembers what it was last told.
        if (want != textInputOn) {
            textInputOn = want;
            if (want)
                SDL_StartTextInput();
            else
                SDL_StopTextInput();
#ifdef __EMSCRIPTEN__
            WebPlatform::SetKeyboardShown(want);
#endif
        }
    }
}

void SdlBackend::Draw() {
    frameDrawn = false;
    if (!renderer) return;
    // Leaves `frameDrawn` false, so a later ReadPixels still draws the screen through DrawNow.
    if (drawWanted && !drawWanted()) return;
    BuildList();
    // A still screen costs only the making of its draw list. Off-screen the target still holds the
    // frame; a window's back buffer does not, so a read draws it again.
    if (drawer->SameAsLast(list, pixelHeight) && !drawStill) {
        // Rasterize is skipped and `presented` is not cleared, so once the last frame was shown,
        // Present returns false for a still screen.
        frameDrawn = headless;
    } else {
        if (drawStill) drawer->ForgetLast();  // timing the renderer: the whole frame
        Rasterize();
    }
    // Runs after drawn and still frames alike, but not when `drawWanted` declined the frame.
    drawer->UploadAhead(AheadSeconds);
}

// Draws for a reader outside the normal frame: it asks neither `drawWanted` nor whether anything
// changed, because the caller needs the pixels now.
void SdlBackend::DrawNow() {
    if (!renderer) return;
    BuildList();
    drawer->SameAsLast(list, pixelHeight);  // what the target holds from now on
    Rasterize();
}

void SdlBackend::BuildList() {
    const auto t0 = Clock::now();
    list.Clear();
    if (builder) builder(list);
    times.buildSeconds = Since(t0);
}

// Splits the time in two: work on the list, and time inside SDL's draw calls plus the flush. If
// Execute takes 5 ms, 3 of them in draw calls, and the flush 4 ms, then submit is 2 ms and raster
// 7 ms.
void SdlBackend::Rasterize() {
    frameDrawn = true;
    ++framesDrawn;
    presented = false;
    auto t0 = Clock::now();
    drawer->Execute(list, pixelHeight);
    const double drawCalls = drawer->Stats().drawCallSeconds;
    times.submitSeconds = Since(t0) - drawCalls;
    t0 = Clock::now();
    // Sends out the batched calls while the clock runs; otherwise their cost would move into a
    // later present or read and be missing from `rasterSeconds`.
    SDL_RenderFlush(renderer);
    times.rasterSeconds = drawCalls + Since(t0);
    drawer->EvictUnused();
}

void SdlBackend::SetClearColor(Color _color) {
    clearColor = _color;
    if (drawer) drawer->SetClearColor(_color);
}

// True means a frame was really handed to SDL. Rasterize clears `presented`, so each drawn frame
// is shown at most once.
bool SdlBackend::Present() {
    // Presenting again would show a back buffer whose pixels are undefined.
    if (!renderer || presented) return false;
    presented = true;
    SDL_RenderPresent(renderer);
    // A window's back buffer holds nothing defined now: a later read draws the frame again.
    if (!headless) frameDrawn = false;
    return true;
}

// Passing no event structure leaves the event in SDL's queue for HandleEvents. Fractions of a
// millisecond are cut off: 0.0166 s waits up to 16 ms, and 0.0005 s returns at once.
void SdlBackend::WaitForEvent(double _seconds) {
    const int ms = static_cast<int>(_seconds * 1000.0);
    if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
}

// `_rgb` must hold _width * _height * 3 bytes, rows packed without padding: 15000 for 100x50. The
// rectangle is in SDL's coordinates, with y counted from the top, unlike touch positions.
bool SdlBackend::ReadPixels(int _x, int _y, int _width, int _height, uint8_t* _rgb) {
    if (!renderer) return false;
    // A reader the filter did not foresee still gets the screen as it stands.
    if (!frameDrawn) DrawNow();
    const SDL_Rect r{_x, _y, _width, _height};
    return SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_RGB24, _rgb, _width * 3) == 0;
}

const RenderStats& SdlBackend::Stats() const {
    return drawer ? drawer->Stats() : NoStats;
}

size_t SdlBackend::TextTextureBytes() const {
    return font ? font->TextureBytes() : 0;
}
