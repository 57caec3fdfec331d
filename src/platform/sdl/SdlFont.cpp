/*
 * Measures UTF-8 text and turns it into lines of pixels in SDL textures. A text is cut into runs
 * of one font and one direction, and measuring and drawing both work from those runs. Faces are
 * opened at whole pixel sizes, with the remainder handed back as a scale. Drawn lines are cached:
 * small ones share one page texture packed in shelves, larger ones own a texture and leave by age.
 * Open has to succeed before text can be drawn; until then sizes are estimates. Even the const
 * methods open, close and reconfigure faces, so a face pointer is short-lived.
 */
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

// Set by the build when it links fontconfig: a header found for another architecture is not enough.
#ifdef DRESSUP_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace fs = std::filesystem;

namespace {
bool RightToLeft(char32_t _c) {
    return (_c >= 0x0590 && _c <= 0x08FF) || (_c >= 0xFB1D && _c <= 0xFDFF) || (_c >= 0xFE70 && _c <= 0xFEFF);
}
// Meant for letters RightToLeft accepts: U+05D0 gives "Hebr", U+0627 gives "Arab".
const char* ScriptOf(char32_t _c) {
    return _c <= 0x05FF ? "Hebr" : "Arab";
}
// Spaces and punctuation go with the letters around them.
bool Neutral(char32_t _c) {
    // Digits and control characters count as neutral too; signs outside ASCII do not.
    return _c < 0x80 && !((_c >= U'a' && _c <= U'z') || (_c >= U'A' && _c <= U'Z'));
}
// Needs _i inside the text and moves it past one character, by at least one byte, so loops over it
// end. Example: E2 82 AC has length 3; 0x2, then 0x82, then 0x20AC. Malformed bytes are not
// rejected.
char32_t NextCodePoint(std::string_view _s, size_t& _i) {
    const auto c = static_cast<unsigned char>(_s[_i]);
    const int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    // A sequence cut off by the end of the text is decoded from the bytes that are there.
    for (int k = 1; k < len && _i + static_cast<size_t>(k) < _s.size(); ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(_s[_i + static_cast<size_t>(k)]) & 0x3F);
    _i = std::min(_s.size(), _i + static_cast<size_t>(len));
    return cp;
}

// TTF_Init counts its calls, so it is called only while that count is zero.
bool EnsureTtf() {
    if (TTF_WasInit() > 0) return true;
    if (TTF_Init() != 0) {
        Log::Error(std::string("<<< Font >>> SDL_ttf failed to start: ") + TTF_GetError());
        return false;
    }
    return true;
}
}  // namespace

// Destroys textures as well as faces, so the font has to go while its renderer still exists.
SdlFont::~SdlFont() {
    ClearCache();
    for (auto& [size, face] : faces) TTF_CloseFont(face);
    for (Fallback& f : fallbacks)
        for (auto& [size, face] : f.faces) TTF_CloseFont(face);
}

std::string SdlFont::FindDefaultFont() {
    const char* preferred[] = {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
                               "/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf"};
    // The error_code forms report a missing or unreadable folder here instead of throwing.
    std::error_code ec;
    for (const char* p : preferred)
        if (fs::exists(p, ec)) return p;
    // Elsewhere under the font folders: the rounded face first, then any TrueType font.
    std::string comfortaa, dejavu, any;
    for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        if (!fs::is_directory(root, ec)) continue;
        // An error while walking ends the search of this root only; what was found so far is kept.
        for (auto it = fs::recursive_directory_iterator(root, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            const std::string file = it->path().filename().string();
            if (it->path().extension() != ".ttf") continue;
            // Starts-with test; the first hit of each kind is kept, in whatever order the folder
            // lists them.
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

// The new file is opened before the old faces are closed, so a failed call leaves the current font
// in use.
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
    // Cached lines hold pixels of the previous font under keys that do not name the font.
    ClearCache();
    for (auto& [size, face] : faces) TTF_CloseFont(face);
    faces.clear();
    // Size 32 is the one glyph checks ask for, so the probe is kept as that face.
    faces[32] = probe;
    path = file;
    return true;
}

// Returns the face of the nearest whole size from 1 to 512, and the factor that brings its
// measures to the asked size. 20.4 gives face 20 and scale 1.02; 600 gives face 512 and scale
// about 1.17.
_TTF_Font* SdlFont::Face(float _fontSize, float& _scale) const {
    const int px = std::clamp(static_cast<int>(std::lround(_fontSize)), 1, 512);
    _scale = _fontSize / static_cast<float>(px);
    if (auto it = faces.find(px); it != faces.end()) return it->second;
    if (path.empty()) return nullptr;
    if (faces.size() >= 24) {
        // Many sizes (an animated label): keep the faces bounded.
        auto victim = faces.begin();
        // Size 32 is never closed here. Callers hold a face while Runs asks for size 32; as that
        // one is still open, the request cannot evict the face they hold.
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

// Measured on the whole-size face and scaled; without a font it is 1.25 times the size, so layout
// still works.
float SdlFont::LineHeight(float _fontSize) const {
    float scale = 1;
    if (TTF_Font* f = Face(_fontSize, scale)) return static_cast<float>(TTF_FontLineSkip(f)) * scale;
    return _fontSize * 1.25f;
}

float SdlFont::TextWidth(std::string_view _text, float _fontSize) const {
    if (_text.empty()) return 0;
    float scale = 1;
    TTF_Font* f = Face(_fontSize, scale);
    // Without a font each byte counts as half the size: 10 bytes at size 20 are 100 wide.
    if (!f) return static_cast<float>(_text.size()) * _fontSize * 0.5f;
    const std::vector<Run> runs = Runs(_text);
    if (runs.size() == 1 && runs[0].face == 0 && !runs[0].rightToLeft) {
        int w = 0, h = 0;
        // A string_view need not end in a zero byte, which SDL_ttf requires.
        const std::string text(_text);
        if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
        return static_cast<float>(w) * scale;
    }
    // Must round and clamp as Face does, since scale belongs to that pixel size.
    return RunsWidth(runs, std::clamp(static_cast<int>(std::lround(_fontSize)), 1, 512)) * scale;
}

// Not a cheap test the first time: an unknown letter can load the system's font list and open a
// fallback.
bool SdlFont::HasGlyph(char32_t _codePoint) const {
    return FaceFor(_codePoint) >= 0;
}

// Gives a font file that holds the letter, or an empty string; _index picks the face inside a
// collection file.
std::string SdlFont::FindFontFor(char32_t _codePoint, int& _index) {
    _index = 0;
#ifdef DRESSUP_HAS_FONTCONFIG
    // Loaded once, on the first letter the game's font lacks; given back when the process ends.
    struct Fonts {
        FcConfig* config = FcInitLoadConfigAndFonts();
        ~Fonts() {
            if (config) FcConfigDestroy(config);
            FcFini();
        }
    };
    static const Fonts fonts;
    FcConfig* config = fonts.config;
    if (!config) return {};
    std::string found;
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* wanted = FcCharSetCreate();
    FcCharSetAddChar(wanted, static_cast<FcChar32>(_codePoint));
    FcPatternAddCharSet(pattern, FC_CHARSET, wanted);
    // fontconfig expects both substitutions before the match.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcCharSet* has = nullptr;
        FcChar8* file = nullptr;
        int index = 0;
        // The match is the closest font, not necessarily one with the letter, so its character set
        // is checked.
        if (FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
            FcCharSetHasChar(has, static_cast<FcChar32>(_codePoint)) &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
            // The file name belongs to the match, so it is copied before the match is destroyed.
            found = reinterpret_cast<const char*>(file);
            if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) _index = index;
        }
        FcPatternDestroy(match);
    }
    // The pattern keeps its own reference to the set; ours is released separately.
    FcCharSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return found;
#else
    // Android keeps its fonts in one folder; the game opens the Noto families it ships.
    static const char* const candidates[] = {
        "/system/fonts/NotoSansHebrew-Regular.ttf", "/system/fonts/NotoNaskhArabic-Regular.ttf",
        "/system/fonts/NotoSansCJK-Regular.ttc", "/system/fonts/NotoColorEmoji.ttf"};
    for (const char* file : candidates) {
        TTF_Font* probe = TTF_OpenFont(file, 32);
        if (!probe) continue;
        const bool has = TTF_GlyphIsProvided32(probe, static_cast<Uint32>(_codePoint)) != 0;
        TTF_CloseFont(probe);
        if (has) return file;
    }
    return {};
#endif
}

// Answers 0 for the game's font, k + 1 for fallbacks[k], and -1 when no font has the letter.
int SdlFont::FaceFor(char32_t _codePoint) const {
    float scale = 1;
    TTF_Font* main = Face(32, scale);
    if (!main) return -1;
    if (TTF_GlyphIsProvided32(main, static_cast<Uint32>(_codePoint)) != 0) return 0;
    // Misses are remembered as well, so a letter nobody has costs one system search rather than
    // one per frame.
    if (auto it = fallbackFor.find(_codePoint); it != fallbackFor.end()) return it->second;
    // A font already open may have it; else the system is asked once for this letter.
    int face = -1;
    for (size_t k = 0; k < fallbacks.size() && face < 0; ++k) {
        TTF_Font* f = FaceOf(static_cast<int>(k) + 1, 32, false);
        if (f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(_codePoint)) != 0)
            face = static_cast<int>(k) + 1;
    }
    if (face < 0) {
        int index = 0;
        const std::string file = FindFontFor(_codePoint, index);
        // At most 16 fallbacks are opened. The game's own file is refused, as it was already found
        // to lack the letter.
        if (!file.empty() && file != path && fallbacks.size() < 16) {
            // Face numbers are positions in this list, and fallbackFor and runs store them, so
            // entries must not move.
            fallbacks.push_back({file, index, {}});
            TTF_Font* f = FaceOf(static_cast<int>(fallbacks.size()), 32, false);
            if (f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(_codePoint)) != 0)
                face = static_cast<int>(fallbacks.size());
            else if (!f)
                Log::Warning("<<< Font >>> Cannot open " + file + ": " + TTF_GetError());
        }
    }
    fallbackFor[_codePoint] = face;
    return face;
}

// The face returned may be closed by a later call for another size, so use it before asking again.
_TTF_Font* SdlFont::FaceOf(int _face, int _px, bool _rightToLeft) const {
    TTF_Font* f = nullptr;
    if (_face <= 0) {
        float scale = 1;
        f = Face(static_cast<float>(_px), scale);
    } else {
        Fallback& fb = fallbacks[static_cast<size_t>(_face - 1)];
        if (auto it = fb.faces.find(_px); it != fb.faces.end()) {
            f = it->second;
        } else {
            // Each fallback keeps at most 8 sizes open; one is closed before the next is opened.
            if (fb.faces.size() >= 8) {
                TTF_CloseFont(fb.faces.begin()->second);
                fb.faces.erase(fb.faces.begin());
            }
            f = TTF_OpenFontIndex(fb.path.c_str(), _px, fb.index);
            // A failure is not stored, so the next call tries again.
            if (f) fb.faces[_px] = f;
        }
    }
    // Direction is a setting of the shared face, so it is set on each request; the last user may
    // have left the other one.
    if (f) TTF_SetFontDirection(f, _rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    return f;
}

std::vector<SdlFont::Run> SdlFont::Runs(std::string_view _text) const {
    // Plain ASCII (almost every text of the game) is the game's font alone.
    if (std::all_of(_text.begin(), _text.end(),
                    [](char _c) { return static_cast<unsigned char>(_c) < 0x80; }))
        return {Run{std::string(_text), 0, false}};
    // Example: "Hi " followed by Hebrew letters found in fallback 1 gives two runs, "Hi " with
    // face 0 left to right and the letters with face 1 right to left.
    std::vector<Run> runs;
    int face = 0;
    bool rtl = false;
    for (size_t i = 0; i < _text.size();) {
        const size_t start = i;
        const char32_t c = NextCodePoint(_text, i);
        int f = FaceFor(c);
        bool r = RightToLeft(c);
        // A space or sign keeps the font and direction of the letters before it when that font has it.
        if (Neutral(c) && !runs.empty()) {
            // With no run before it, a leading sign keeps its own font and left-to-right
            // direction.
            f = face;
            r = rtl;
            if (f > 0) {
                TTF_Font* ff = FaceOf(f, 32, false);
                // A sign the fallback lacks goes to the game's font, left to right, which starts a
                // new run.
                if (!ff || TTF_GlyphIsProvided32(ff, static_cast<Uint32>(c)) == 0) f = 0, r = false;
            }
        }
        // A letter no font has stays in the text and is left to the game's font.
        if (f < 0) f = 0;
        if (runs.empty() || f != face || r != rtl) runs.push_back({{}, f, r});
        // Whole characters are appended, so no run ends inside a UTF-8 sequence.
        runs.back().text.append(_text.substr(start, i - start));
        face = f;
        rtl = r;
    }
    // A line that starts in a right-to-left script reads from the right: its runs go the other way.
    size_t i = 0;
    // The first non-neutral character decides. Only the order of runs is reversed: Hebrew then
    // Latin becomes Latin then Hebrew, putting the Hebrew at the right end. Letters within a run
    // are ordered by shaping.
    for (; i < _text.size();) {
        const char32_t c = NextCodePoint(_text, i);
        if (!Neutral(c)) {
            if (RightToLeft(c)) std::reverse(runs.begin(), runs.end());
            break;
        }
    }
    return runs;
}

_TTF_Font* SdlFont::RunFace(const Run& _run, int _px) const {
    TTF_Font* f = FaceOf(_run.face, _px, _run.rightToLeft);
    // Shaped in the run's own script (the joined forms of Arabic); other runs in the common one.
    size_t k = 0;
    // The first character is enough: a neutral sign never starts a right-to-left run, so such a
    // run begins with a letter of its script. Set each time because the face is shared between
    // runs.
    if (f) TTF_SetFontScriptName(f, _run.rightToLeft ? ScriptOf(NextCodePoint(_run.text, k)) : "Zyyy");
    return f;
}

float SdlFont::RunsWidth(const std::vector<Run>& _runs, int _px) const {
    float width = 0;
    for (const Run& r : _runs) {
        TTF_Font* f = RunFace(r, _px);
        // Runs that cannot be opened or measured add no width; RenderSurface skips unusable runs
        // too.
        if (!f) continue;
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, r.text.c_str(), &w, &h) != 0) continue;
        // A bitmap font (emoji) comes at its own size: it is drawn scaled to the line.
        const int line = TTF_FontHeight(FaceOf(0, _px, false));
        width += h > line && h > 0 ? static_cast<float>(w) * static_cast<float>(line) / static_cast<float>(h)
                                   : static_cast<float>(w);
    }
    return width;
}

// The caller owns the surface; null means nothing could be drawn. Glyphs are white with alpha, so
// cached pixels carry no text colour.
SDL_Surface* SdlFont::RenderSurface(const std::string& _text, float _fontSize) const {
    float scale = 1;
    TTF_Font* main = Face(_fontSize, scale);
    if (!main) return nullptr;
    const std::vector<Run> runs = Runs(_text);
    if (runs.size() == 1 && runs[0].face == 0 && !runs[0].rightToLeft)
        return TTF_RenderUTF8_Blended(main, _text.c_str(), SDL_Color{255, 255, 255, 255});
    const int px = std::clamp(static_cast<int>(std::lround(_fontSize)), 1, 512);
    // The game's font sets the height and baseline of the whole line, whatever the other runs use.
    const int height = TTF_FontHeight(main), ascent = TTF_FontAscent(main);
    std::vector<std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>> parts;
    std::vector<SDL_Rect> places;
    int width = 0;
    for (const Run& r : runs) {
        TTF_Font* f = RunFace(r, px);
        if (!f) continue;
        SDL_Surface* part = TTF_RenderUTF8_Blended(f, r.text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!part) continue;
        SDL_Rect at{width, 0, part->w, part->h};
        if (part->h > height && part->h > 0) {
            // Too tall a part is shrunk to the line in proportion: 136 x 128 at height 24 becomes
            // 25 x 24.
            at.w = part->w * height / part->h;
            at.h = height;
        } else {
            // Lowers a run to the common baseline: ascents of 20 and 17 put it 3 pixels down. A
            // larger ascent starts at the top.
            at.y = std::max(0, ascent - TTF_FontAscent(f));
        }
        width += at.w;
        // places and parts share an index, so a skipped run must be absent from both.
        places.push_back(at);
        parts.emplace_back(part, SDL_FreeSurface);
    }
    if (width <= 0) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, 0);
    for (size_t k = 0; k < parts.size(); ++k) {
        // Copies alpha as it is. Blending onto transparent black would darken soft edges: white at
        // half alpha would turn grey.
        SDL_SetSurfaceBlendMode(parts[k].get(), SDL_BLENDMODE_NONE);
        // SDL writes the clipped rectangle back into its argument, so a copy is passed.
        SDL_Rect at = places[k];
        if (at.w != parts[k]->w || at.h != parts[k]->h)
            SDL_BlitScaled(parts[k].get(), nullptr, out, &at);
        else
            SDL_BlitSurface(parts[k].get(), nullptr, out, &at);
    }
    return out;
}

// The zero byte separates text from size, so "a1" at 2 and "a" at 12 differ. Sizes that round
// alike share a key: 19.6 and 20.4 both end in 20.
std::string SdlFont::Key(const std::string& _text, float _fontSize) {
    std::string key = _text;
    key += '\0';
    key += std::to_string(static_cast<int>(std::lround(_fontSize)));
    return key;
}

// Only looks; it does not make the line count as recently used.
bool SdlFont::IsCached(const std::string& _text, float _fontSize) const {
    return lines.count(Key(_text, _fontSize)) > 0;
}

// Fills shelves left to right and stacks new ones downwards. _x and _y are set only when it
// answers true.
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

// Forgets the page's lines but keeps its texture and the lines with their own. Old pixels need no
// clearing, since each new slot is overwritten whole, margin included.
void SdlFont::ResetPage() {
    std::erase_if(lines, [](const auto& _entry) { return _entry.second.onPage; });
    shelves.clear();
    pageBottom = 0;
}

// Only running out of memory becomes an empty line, so one huge text does not end the frame; other
// exceptions pass through.
SdlFont::Line SdlFont::Render(SDL_Renderer* _renderer, const std::string& _text, float _fontSize) {
    try {
        return RenderLine(_renderer, _text, _fontSize);
    } catch (const std::bad_alloc&) {
        Log::Error("<<< Font >>> Out of memory drawing a text of " + std::to_string(_text.size()) +
                   " bytes; skipped it");
        return {};
    }
}

// Tries the cache, then a slot on the page, then a texture of the line's own.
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
        // Only lines with their own texture are in the age list. Splicing moves the node without
        // invalidating the stored iterator.
        if (!it->second.onPage) lru.splice(lru.begin(), lru, it->second.age);
        Line line = it->second.line;
        // Sizes sharing a key share pixels, not scale: 19.6 draws them at 0.98, 20.4 at 1.02.
        line.scale = scale;
        return line;
    }
    // Freed on every way out, an allocation failure below included.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> held(RenderSurface(_text, _fontSize),
                                                              SDL_FreeSurface);
    SDL_Surface* surface = held.get();
    if (!surface) return {};
    Line line;
    line.width = surface->w;
    line.height = surface->h;
    line.scale = scale;
    // A transparent pixel around each line keeps filtering from bleeding a neighbour in.
    const int w = line.width + 2, h = line.height + 2;
    // Lines taller than an eighth of the page get their own texture, so a few big ones cannot use
    // it up.
    if (w <= PageSize && h <= PageSize / 8) {
        if (!page) {
            // A new static texture has undefined content, so it is filled with transparent pixels.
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
            // Cannot fail on an empty page, as the size was checked above.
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
                // Points past the margin, at the text itself.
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
    // Also reached when the page could not be made or the pixels could not be converted.
    line.texture = SDL_CreateTextureFromSurface(_renderer, surface);
    line.textureWidth = line.width;
    line.textureHeight = line.height;
    held.reset();
    if (!line.texture) return {};
    SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
    const size_t bytes = static_cast<size_t>(line.width) * line.height * 4;
    // Drops the longest unused lines until the new one fits. A line above the limit on its own
    // empties the list and is still kept. The page is not counted.
    while (!lru.empty() && cachedBytes + bytes > cacheLimit) {
        // Each key in the age list has an entry in lines, so the result is used unchecked; both
        // must be changed together.
        auto victim = lines.find(lru.back());
        cachedBytes -= static_cast<size_t>(victim->second.line.width) * victim->second.line.height * 4;
        SDL_DestroyTexture(victim->second.line.texture);
        lines.erase(victim);
        lru.pop_back();
    }
    // The texture is kept only once both the age list and the cache hold it.
    bool aged = false;
    try {
        // The key is copied here and moved into the map afterwards; the other order would store an
        // empty key in the list.
        lru.push_front(key);
        aged = true;
        Entry e;
        e.line = line;
        e.age = lru.begin();
        lines.emplace(std::move(key), e);
    } catch (...) {
        // Undoes the half-finished insertion, then lets Render turn a failed allocation into an
        // empty line.
        if (aged) lru.pop_front();
        SDL_DestroyTexture(line.texture);
        throw;
    }
    // Counted only after both containers hold the line, so the total matches what eviction later
    // subtracts.
    cachedBytes += bytes;
    return line;
}

// Lines on the page share its texture, so that one is destroyed once, after the entries. Leaves
// everything ready for another font or renderer.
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
