#pragma once
// The interface font through SDL_ttf: metrics for layout and cached line textures for drawing.
// Sizes are screen pixels; a font face is opened per whole pixel size and scaled for fractions.
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/ui/Font.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct _TTF_Font;

class SdlFont : public FontProvider {
  public:
    SdlFont() = default;
    ~SdlFont() override;
    SdlFont(const SdlFont&) = delete;
    SdlFont& operator=(const SdlFont&) = delete;

    // Opens _path, or when empty the game's rounded font (any other TrueType font with a warning).
    bool Open(const std::string& _path = {});
    bool IsOpen() const { return !path.empty(); }
    const std::string& Path() const { return path; }
    // The font file used when none is named.
    static std::string FindDefaultFont();

    float LineHeight(float _fontSize) const override;
    float TextWidth(std::string_view _text, float _fontSize) const override;
    bool HasGlyph(char32_t _codePoint) const override;

    struct Line {
        SDL_Texture* texture = nullptr;
        int x = 0, y = 0;           // the line's pixels in the texture
        int width = 0, height = 0;  // texture pixels
        int textureWidth = 0, textureHeight = 0;
        float scale = 1;  // screen pixels per texture pixel
    };
    // White pixels of the line for _renderer (tinted when drawn), cached by text and size. Lines share
    // one page texture so a run of labels draws as one batch; very long lines get their own texture.
    // Out of memory, the text is skipped (an empty line) with a line in the log.
    Line Render(SDL_Renderer* _renderer, const std::string& _text, float _fontSize);
    bool IsCached(const std::string& _text, float _fontSize) const;
    void ClearCache();
    size_t CachedLines() const { return lines.size(); }
    // Bytes of the line textures: the shared page and the lines of their own.
    size_t TextureBytes() const {
        return (page ? static_cast<size_t>(PageSize) * PageSize * 4 : 0) + cachedBytes;
    }
    static constexpr int PageSize = 2048;

    // The fonts of the system that draw what the game's font lacks (Arabic, Hebrew, Chinese, Japanese,
    // emoji): found through fontconfig on the desktop, in the system font folder on Android.
    static std::string FindFontFor(char32_t _codePoint, int& _index);

  private:
    Line RenderLine(SDL_Renderer* _renderer, const std::string& _text, float _fontSize);
    _TTF_Font* Face(float _fontSize, float& _scale) const;

    // A stretch of a line drawn with one font in one direction. Face 0 is the game's font, k the
    // fallback k - 1; -1: no font draws it.
    struct Run {
        std::string text;
        int face = 0;
        bool rightToLeft = false;
    };
    std::vector<Run> Runs(std::string_view _text) const;
    int FaceFor(char32_t _codePoint) const;
    _TTF_Font* FaceOf(int _face, int _px, bool _rightToLeft) const;
    _TTF_Font* RunFace(const Run& _run, int _px) const;
    // The line's pixels; the caller frees them. Runs of several fonts are drawn one by one and set
    // side by side in their visual order.
    SDL_Surface* RenderSurface(const std::string& _text, float _fontSize) const;
    float RunsWidth(const std::vector<Run>& _runs, int _px) const;

    struct Fallback {
        std::string path;
        int index = 0;
        std::map<int, _TTF_Font*> faces;
    };
    mutable std::vector<Fallback> fallbacks;
    mutable std::unordered_map<char32_t, int> fallbackFor;  // code point to face (see Run)

    std::string path;
    mutable std::map<int, _TTF_Font*> faces;
    struct Entry {
        Line line;
        bool onPage = false;
        std::list<std::string>::iterator age;  // own-texture lines only
    };
    static std::string Key(const std::string& _text, float _fontSize);
    bool PlaceOnPage(int _width, int _height, int& _x, int& _y);
    void ResetPage();

    std::unordered_map<std::string, Entry> lines;
    std::list<std::string> lru;  // own-texture lines, front: most recently drawn
    SDL_Renderer* renderer = nullptr;
    size_t cachedBytes = 0;
    size_t cacheLimit = 48u << 20;
    // The shared page: rows ("shelves") filled left to right; when full it starts over.
    SDL_Texture* page = nullptr;
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };
    std::vector<Shelf> shelves;
    int pageBottom = 0;
};
