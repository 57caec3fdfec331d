#pragma once
// A CPU-side picture (8 bits per channel). The renderer uploads it to a texture on first use and again
// whenever its version changes.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum class PixelFormat { RGBA32, RGB24 };

class Picture {
  public:
    Picture(int _width, int _height, PixelFormat _format = PixelFormat::RGBA32)
        : width(_width),
          height(_height),
          format(_format),
          pixels(static_cast<size_t>(_width) * _height * (_format == PixelFormat::RGBA32 ? 4 : 3), 0) {}

    std::string name;
    int width = 0;
    int height = 0;
    PixelFormat format = PixelFormat::RGBA32;
    std::vector<uint8_t> pixels;  // rows top to bottom

    int BytesPerPixel() const { return format == PixelFormat::RGBA32 ? 4 : 3; }
    uint8_t* Row(int _y) { return pixels.data() + static_cast<size_t>(_y) * width * BytesPerPixel(); }
    const uint8_t* Row(int _y) const {
        return pixels.data() + static_cast<size_t>(_y) * width * BytesPerPixel();
    }
    // Pixels nobody reads on the CPU once a texture holds them (sprite atlases): the renderer lets
    // them go after the upload. If the textures are lost with the display device, the picture is
    // read again from sourceFile (the file it was decoded from).
    bool uploadOnly = false;
    std::string sourceFile;
    void ReleasePixels() {
        std::vector<uint8_t>().swap(pixels);
        released = true;
    }
    bool PixelsReleased() const { return released; }
    // Puts back the released pixels, read again; false (nothing changed) unless they fit the picture.
    bool RestorePixels(std::vector<uint8_t>&& _pixels) {
        if (_pixels.size() != static_cast<size_t>(width) * height * BytesPerPixel()) return false;
        pixels = std::move(_pixels);
        released = false;
        return true;
    }
    // Expires with the picture, so a cache keyed by Id can tell a picture that is gone.
    std::weak_ptr<const void> Lifetime() const { return alive; }

    // Call after changing pixels so the renderer uploads them again.
    void MarkChanged() { ++version; }
    uint64_t Version() const { return version; }
    // Identity for texture caches (never reused in a process).
    uint64_t Id() const { return id; }

  private:
    static uint64_t NextId() {
        static std::atomic<uint64_t> next{1};  // pictures are decoded on loading threads too
        return next++;
    }
    uint64_t version = 1;
    uint64_t id = NextId();
    bool released = false;
    std::shared_ptr<const void> alive = std::make_shared<char>();
};
using PicturePtr = std::shared_ptr<Picture>;
