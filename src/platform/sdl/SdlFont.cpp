#include "platform/sdl/SdlFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <vector>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace {
bool EnsureTtf() {
    if (TTF_WasInit() > 0) return true;
    if (TTF_Init() != 0) {
        Log::Error(std::string("<<< Font >>> SDL_ttf failed to start: ") + TTF_GetError());
        return false;
    }
    return true;
}
}  // namespace

SdlFont::~SdlFont() {
    ClearCache();
    for (auto& [size, face] : faces) TTF_CloseFont(face);
}

std::string SdlFont::FindDefaultFont() {
    const char* preferred[] = {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
                               "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf"};
    std::error_code ec;
    for (const char* p : preferred)
        if (fs::exists(p, ec)) return p;
    // Elsewhere under the font folders: the rounded face first, then any TrueType font.
    std::string comfortaa, dejavu, any;
    for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        if (!fs::is_directory(root, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(root, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            const std::string file = it->path().filename().string();
            if (it->path().extension() != ".ttf") continue;
            if (comfortaa.empty() && file.rfind("Comfortaa", 0) == 0) comfortaa = it->path().string();
            if (dejavu.empty() && file == "DejaVuSans.ttf") dejavu = it->path().string();
            if (any.empty()) any = it->path().string();
        }
    }
    if (!comfortaa.empty()) return comfortaa;
    const std::string fallback = !dejavu.empty() ? dejavu : any;
    if (!fallback.empty())
        Log::Warning("<<< Font >>> The rounded font (fonts-comfortaa) is not installed; using " + fallback);
    return fallback;
}

bool SdlFont::Open(const std::string& _path) {
    if (!EnsureTtf()) return false;
    const std::string file = _path.empty() ? FindDefaultFont() : _path;
    if (file.empty()) {
        Log::Error("<<< Font >>> No TrueType font found; text is measured but not drawn");
        return false;
    }
    TTF_Font* probe = TTF_OpenFont(file.c_str(), 32);
    if (!probe) {
        Log::Error("<<< Font >>> Cannot open " + file + ": " + TTF_GetError());
        return false;
    }
    ClearCache();
    for (auto& [size, face] : faces) TTF_CloseFont(face);
    faces.clear();
    faces[32] = probe;
    path = file;
    return true;
}

_TTF_Font* SdlFont::Face(float _fontSize, float& _scale) const {
    const int px = std::clamp(static_cast<int>(std::lround(_fontSize)), 1, 512);
    _scale = _fontSize / static_cast<float>(px);
    if (auto it = faces.find(px); it != faces.end()) return it->second;
    if (path.empty()) return nullptr;
    if (faces.size() >= 24) {
        // Many sizes (an animated label): keep the faces bounded.
        auto victim = faces.begin();
        if (victim->first == 32) ++victim;
        TTF_CloseFont(victim->second);
        faces.erase(victim);
    }
    TTF_Font* face = TTF_OpenFont(path.c_str(), px);
    if (!face) return nullptr;
    TTF_SetFontHinting(face, TTF_HINTING_LIGHT);
    faces[px] = face;
    return face;
}

float SdlFont::LineHeight(float _fontSize) const {
    float scale = 1;
    if (TTF_Font* f = Face(_fontSize, scale)) return static_cast<float>(TTF_FontLineSkip(f)) * scale;
    return _fontSize * 1.25f;
}

float SdlFont::TextWidth(std::string_view _text, float _fontSize) const {
    if (_text.empty()) return 0;
    float scale = 1;
    TTF_Font* f = Face(_fontSize, scale);
    if (!f) return static_cast<float>(_text.size()) * _fontSize * 0.5f;
    int w = 0, h = 0;
    const std::string text(_text);
    if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w) * scale;
}

bool SdlFont::HasGlyph(char32_t _codePoint) const {
    float scale = 1;
    TTF_Font* f = Face(32, scale);
    return f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(_codePoint)) != 0;
}

std::string SdlFont::Key(const std::string& _text, float _fontSize) {
    std::string key = _text;
    key += '\0';
    key += std::to_string(static_cast<int>(std::lround(_fontSize)));
    return key;
}

bool SdlFont::IsCached(const std::string& _text, float _fontSize) const {
    return lines.count(Key(_text, _fontSize)) > 0;
}

bool SdlFont::PlaceOnPage(int _width, int _height, int& _x, int& _y) {
    for (Shelf& shelf : shelves)
        if (_height <= shelf.height && _height * 4 >= shelf.height * 3 && shelf.x + _width <= PageSize) {
            _x = shelf.x;
            _y = shelf.y;
            shelf.x += _width;
            return true;
        }
    if (pageBottom + _height > PageSize) return false;
    shelves.push_back({pageBottom, _height, _width});
    _x = 0;
    _y = pageBottom;
    pageBottom += _height;
    return true;
}

void SdlFont::ResetPage() {
    std::erase_if(lines, [](const auto& _entry) { return _entry.second.onPage; });
    shelves.clear();
    pageBottom = 0;
}

SdlFont::Line SdlFont::Render(SDL_Renderer* _renderer, const std::string& _text, float _fontSize) {
    try {
        return RenderLine(_renderer, _text, _fontSize);
    } catch (const std::bad_alloc&) {
        Log::Error("<<< Font >>> Out of memory drawing a text of " + std::to_string(_text.size()) +
                   " bytes; skipped it");
        return {};
    }
}

SdlFont::Line SdlFont::RenderLine(SDL_Renderer* _renderer, const std::string& _text, float _fontSize) {
    if (_renderer != renderer) {
        ClearCache();  // textures belong to one renderer
        renderer = _renderer;
    }
    float scale = 1;
    TTF_Font* f = Face(_fontSize, scale);
    if (!f || _text.empty()) return {};
    std::string key = Key(_text, _fontSize);
    if (auto it = lines.find(key); it != lines.end()) {
        if (!it->second.onPage) lru.splice(lru.begin(), lru, it->second.age);
        Line line = it->second.line;
        line.scale = scale;
        return line;
    }
    // Freed on every way out, an allocation failure below included.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> held(
        TTF_RenderUTF8_Blended(f, _text.c_str(), SDL_Color{255, 255, 255, 255}), SDL_FreeSurface);
    SDL_Surface* surface = held.get();
    if (!surface) return {};
    Line line;
    line.width = surface->w;
    line.height = surface->h;
    line.scale = scale;
    // A transparent pixel around each line keeps filtering from bleeding a neighbour in.
    const int w = line.width + 2, h = line.height + 2;
    if (w <= PageSize && h <= PageSize / 8) {
        if (!page) {
            const std::vector<uint32_t> clear(static_cast<size_t>(PageSize) * PageSize, 0);
            page = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, PageSize,
                                     PageSize);
            if (page) {
                SDL_SetTextureBlendMode(page, SDL_BLENDMODE_BLEND);
                SDL_UpdateTexture(page, nullptr, clear.data(), PageSize * 4);
            }
        }
        int x = 0, y = 0;
        if (page && !PlaceOnPage(w, h, x, y)) {
            ResetPage();
            PlaceOnPage(w, h, x, y);
        }
        if (page) {
            std::vector<uint32_t> pixels(static_cast<size_t>(w) * h, 0);
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
            if (argb) {
                for (int row = 0; row < line.height; ++row)
                    std::memcpy(
                        &pixels[static_cast<size_t>(row + 1) * w + 1],
                        static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(row) * argb->pitch,
                        static_cast<size_t>(line.width) * 4);
                SDL_FreeSurface(argb);
                const SDL_Rect slot{x, y, w, h};
                SDL_UpdateTexture(page, &slot, pixels.data(), w * 4);
                line.texture = page;
                line.x = x + 1;
                line.y = y + 1;
                line.textureWidth = line.textureHeight = PageSize;
                Entry e;
                e.line = line;
                e.onPage = true;
                lines.emplace(std::move(key), e);  // on failure the slot is only lost until the page resets
                return line;
            }
        }
    }
    line.texture = SDL_CreateTextureFromSurface(_renderer, surface);
    line.textureWidth = line.width;
    line.textureHeight = line.height;
    held.reset();
    if (!line.texture) return {};
    SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
    const size_t bytes = static_cast<size_t>(line.width) * line.height * 4;
    while (!lru.empty() && cachedBytes + bytes > cacheLimit) {
        auto victim = lines.find(lru.back());
        cachedBytes -= static_cast<size_t>(victim->second.line.width) * victim->second.line.height * 4;
        SDL_DestroyTexture(victim->second.line.texture);
        lines.erase(victim);
        lru.pop_back();
    }
    // The texture is kept only once both the age list and the cache hold it.
    bool aged = false;
    try {
        lru.push_front(key);
        aged = true;
        Entry e;
        e.line = line;
        e.age = lru.begin();
        lines.emplace(std::move(key), e);
    } catch (...) {
        if (aged) lru.pop_front();
        SDL_DestroyTexture(line.texture);
        throw;
    }
    cachedBytes += bytes;
    return line;
}

void SdlFont::ClearCache() {
    for (auto& [key, entry] : lines)
        if (!entry.onPage) SDL_DestroyTexture(entry.line.texture);
    lines.clear();
    lru.clear();
    cachedBytes = 0;
    if (page) SDL_DestroyTexture(page);
    page = nullptr;
    shelves.clear();
    pageBottom = 0;
}
