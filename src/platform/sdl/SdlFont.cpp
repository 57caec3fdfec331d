#include "platform/sdl/SdlFont.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace {
bool EnsureTtf() {
    if (TTF_WasInit() > 0) return true;
    if (TTF_Init() != 0) {
        Log::Error(std::string("<Font> SDL_ttf failed to start: ") + TTF_GetError());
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
        Log::Warning("<Font> The rounded font (fonts-comfortaa) is not installed; using " + fallback);
    return fallback;
}

bool SdlFont::Open(const std::string& _path) {
    if (!EnsureTtf()) return false;
    const std::string file = _path.empty() ? FindDefaultFont() : _path;
    if (file.empty()) {
        Log::Error("<Font> No TrueType font found; text is measured but not drawn");
        return false;
    }
    TTF_Font* probe = TTF_OpenFont(file.c_str(), 32);
    if (!probe) {
        Log::Error("<Font> Cannot open " + file + ": " + TTF_GetError());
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

SdlFont::Line SdlFont::Render(SDL_Renderer* _renderer, const std::string& _text, float _fontSize) {
    if (_renderer != renderer) {
        ClearCache();  // textures belong to one renderer
        renderer = _renderer;
    }
    float scale = 1;
    TTF_Font* f = Face(_fontSize, scale);
    if (!f || _text.empty()) return {};
    std::string key = _text;
    key += '\0';
    key += std::to_string(static_cast<int>(std::lround(_fontSize)));
    if (auto it = lines.find(key); it != lines.end()) {
        lru.splice(lru.begin(), lru, it->second.age);
        Line line = it->second.line;
        line.scale = scale;
        return line;
    }
    SDL_Surface* surface = TTF_RenderUTF8_Blended(f, _text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return {};
    Line line;
    line.texture = SDL_CreateTextureFromSurface(_renderer, surface);
    line.width = surface->w;
    line.height = surface->h;
    line.scale = scale;
    SDL_FreeSurface(surface);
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
    lru.push_front(key);
    lines.emplace(std::move(key), Entry{line, lru.begin()});
    cachedBytes += bytes;
    return line;
}

void SdlFont::ClearCache() {
    for (auto& [key, entry] : lines) SDL_DestroyTexture(entry.line.texture);
    lines.clear();
    lru.clear();
    cachedBytes = 0;
}
