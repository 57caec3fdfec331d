#include "platform/sdl/WebPlatform.h"

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>

#include <sys/stat.h>
#include <cstdio>
#include <cstring>

#include "platform/core/Screen.h"
#include "platform/services/FilePicker.h"
#include "platform/services/Files.h"
#include "platform/services/GalleryService.h"

// The page's script reaches the arguments as $0, $1...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

namespace {
struct Loop {
    std::function<bool()> frame;
    std::function<int()> end;
    bool running = false;
    std::string lastPhoto;
};
Loop& L() {
    static Loop loop;
    return loop;
}

void AfterFrame() {
    // A photo the game just saved goes to the player: the page shares it or downloads it.
    const std::string& photo = GalleryService::LastSavedPath();
    if (photo.empty() || photo == L().lastPhoto) return;
    L().lastPhoto = photo;
    EM_ASM(
        {
            if (Module.dressupHandOver) Module.dressupHandOver(UTF8ToString($0));
        },
        photo.c_str());
}

bool RunOneFrame() {
    if (!L().running) return false;
    if (L().frame()) {
        AfterFrame();
        return true;
    }
    L().running = false;
    emscripten_cancel_main_loop();
    const int status = L().end ? L().end() : 0;
    EM_ASM(
        {
            if (Module.dressupEnded) Module.dressupEnded($0);
        },
        status);
    return false;
}

void Tick(void*) {
    RunOneFrame();
}

void PushKey(SDL_Keycode _key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = _key;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
}

void PushApp(Uint32 _type) {
    SDL_Event e{};
    e.type = _type;
    SDL_PushEvent(&e);
}
}  // namespace

// Called by the page.
extern "C" {
void dressup_audio_helpers();  // cmake/web/sdl-helpers.js

// The browser's back button or Android's back gesture. The frame runs at once, so the page knows
// whether the game went on (it keeps a history entry) or quit (the page is left).
EMSCRIPTEN_KEEPALIVE int dressup_back() {
    PushKey(SDLK_AC_BACK);
    return RunOneFrame() ? 1 : 0;
}
// The page was hidden (the frame runs now: a hidden page gets no animation frames) or shown.
EMSCRIPTEN_KEEPALIVE void dressup_visible(int _visible) {
    if (_visible) {
        PushApp(SDL_APP_DIDENTERFOREGROUND);
        return;
    }
    PushApp(SDL_APP_DIDENTERBACKGROUND);
    RunOneFrame();
}
// What the on-screen keyboard typed, as UTF-8.
EMSCRIPTEN_KEEPALIVE void dressup_text(const char* _text) {
    const size_t length = std::strlen(_text);
    size_t at = 0;
    while (at < length) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        size_t n = std::min(length - at, sizeof e.text.text - 1);
        // Never split a character.
        while (n > 0 && at + n < length && (static_cast<unsigned char>(_text[at + n]) & 0xc0) == 0x80) --n;
        if (n == 0) break;
        std::memcpy(e.text.text, _text + at, n);
        SDL_PushEvent(&e);
        at += n;
    }
}
// Keys the keyboard's text field takes from SDL: 1 erase, 2 done.
EMSCRIPTEN_KEEPALIVE void dressup_key(int _key) {
    PushKey(_key == 1 ? SDLK_BACKSPACE : SDLK_RETURN);
}
// The file the player picked with the browser's picker, which the page wrote at _path (at most the
// limit it was armed with, and one byte more).
EMSCRIPTEN_KEEPALIVE void dressup_picked(const char* _path, const char* _name, size_t _limit) {
    FilePicker::Picked picked;
    picked.name = _name;
    struct stat info {};
    std::string data;
    if (::stat(_path, &info) == 0 && static_cast<uint64_t>(info.st_size) > _limit)
        picked.error = "it is too large to be one of our photos";
    else if (const Files::Result read = Files::ReadAll(_path, data, _limit); !read)
        picked.error = "it cannot be read (" + read.Error + ")";
    else
        picked.bytes.assign(data.begin(), data.end());
    std::remove(_path);
    FilePicker::Deliver(std::move(picked));
}
// The screen's safe-area insets, in pixels.
EMSCRIPTEN_KEEPALIVE void dressup_safe_area(float _left, float _top, float _right, float _bottom) {
    Screen::SetSafeAreaInsets(Insets{_left, _top, _right, _bottom});
}
}

namespace WebPlatform {
void RunFrameLoop(std::function<bool()> _frame, std::function<int()> _end) {
    L().frame = std::move(_frame);
    L().end = std::move(_end);
    L().running = true;
    dressup_audio_helpers();
    // 0: the browser's animation callback paces the frames.
    emscripten_set_main_loop_arg(Tick, nullptr, 0, 0);
}

void SetKeyboardShown(bool _shown) {
    EM_ASM(
        {
            if (Module.dressupKeyboard) Module.dressupKeyboard($0);
        },
        _shown ? 1 : 0);
}

void ArmFilePicker(const Rect* _bounds, size_t _limit) {
    // The page wants canvas pixels from the top-left.
    const Rect r = _bounds ? *_bounds : Rect();
    EM_ASM(
        {
            if (Module.dressupArmPicker) Module.dressupArmPicker($0, $1, $2, $3, $4);
        },
        r.x, _bounds ? static_cast<float>(Screen::Height()) - r.y - r.height : 0.f, r.width, r.height,
        static_cast<double>(_limit));
}

bool ContentStillComing(const std::string& _pathStart) {
    // clang-format off
    return EM_ASM_INT({
        return Module.dressupComing ? (Module.dressupComing(UTF8ToString($0)) ? 1 : 0) : 0;
    }, _pathStart.c_str()) != 0;
    // clang-format on
}

bool OpenLink(const std::string& _url) {
    // Opened without a way back to the game's page; the browser says nothing of whether it opened.
    // clang-format off
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, _url.c_str());
    // clang-format on
    return true;
}
}  // namespace WebPlatform
#endif
