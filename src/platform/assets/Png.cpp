#include "platform/assets/Png.h"

#include <png.h>
#ifdef DRESSUP_HAS_LIBDEFLATE
#include <libdeflate.h>
#endif

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

namespace {
void SetError(std::string* _error, const std::string& _message) {
    if (_error) *_error = _message;
}

uint32_t Word(const uint8_t* _at) {
    return (uint32_t{_at[0]} << 24) | (uint32_t{_at[1]} << 16) | (uint32_t{_at[2]} << 8) | uint32_t{_at[3]};
}

// libpng takes a chunk's length from its header and makes room for it before reading it: a few bytes
// that claim two gigabytes would make it ask for them. Every chunk must fit in what the file holds.
bool ChunksFit(const uint8_t* _data, size_t _size, std::string* _error) {
    size_t at = 8;
    while (at < _size) {
        // Without its length and type a cut-off chunk is libpng's to name; with them, libpng would
        // make room for the claimed length before finding the file too short.
        if (_size - at < 8) break;
        const uint32_t length = Word(_data + at);
        if (length > 0x7fffffffu || _size - at < 12 || length > _size - at - 12) {
            SetError(_error, "PNG data: a chunk claims " + std::to_string(length) +
                                 " bytes, more than the file holds");
            return false;
        }
        if (std::memcmp(_data + at + 4, "IEND", 4) == 0) break;
        at += 12 + static_cast<size_t>(length);
    }
    return true;
}

#ifdef DRESSUP_HAS_LIBDEFLATE
template <class T>
T Load(const uint8_t* _at) {
    T v{};
    std::memcpy(&v, _at, sizeof v);
    return v;
}
// Adds every byte of _a to the same byte of _b, each wrapping on its own.
template <class T>
T AddBytes(T _a, T _b) {
    constexpr T high = static_cast<T>(0x8080808080808080ull);
    return static_cast<T>(((_a & ~high) + (_b & ~high)) ^ ((_a ^ _b) & high));
}

// Undoes the row filters of 8-bit RGBA rows in place: row y's filtered bytes start y + 1 bytes after
// where its pixels go (each row carries a filter byte), so every byte is read before it is written over.
bool Unfilter(uint8_t* _buffer, size_t _width, size_t _height) {
    const size_t rowBytes = _width * 4;
    const uint8_t* previous = nullptr;
    for (size_t y = 0; y < _height; ++y) {
        const uint8_t* in = _buffer + y * (rowBytes + 1);
        const uint8_t filter = *in++;
        uint8_t* out = _buffer + y * rowBytes;
        switch (filter) {
            case 0:
                std::memmove(out, in, rowBytes);
                break;
            case 1: {  // sub: a pixel at a time
                uint32_t left = 0;
                for (size_t i = 0; i < rowBytes; i += 4) {
                    left = AddBytes(Load<uint32_t>(in + i), left);
                    std::memcpy(out + i, &left, 4);
                }
                break;
            }
            case 2:  // up: eight bytes at a time, then what is left
                if (!previous) {
                    std::memmove(out, in, rowBytes);
                    break;
                }
                for (size_t i = 0; i < rowBytes; i += 8) {
                    if (rowBytes - i < 8) {
                        for (; i < rowBytes; ++i) out[i] = static_cast<uint8_t>(in[i] + previous[i]);
                        break;
                    }
                    const uint64_t sum = AddBytes(Load<uint64_t>(in + i), Load<uint64_t>(previous + i));
                    std::memcpy(out + i, &sum, 8);
                }
                break;
            case 3:  // average
                for (size_t i = 0; i < rowBytes; ++i) {
                    const unsigned left = i >= 4 ? out[i - 4] : 0, up = previous ? previous[i] : 0;
                    out[i] = static_cast<uint8_t>(in[i] + ((left + up) >> 1));
                }
                break;
            case 4:  // paeth
                for (size_t i = 0; i < rowBytes; ++i) {
                    const int a = i >= 4 ? out[i - 4] : 0, b = previous ? previous[i] : 0,
                              c = i >= 4 && previous ? previous[i - 4] : 0;
                    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
                    out[i] = static_cast<uint8_t>(in[i] + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c));
                }
                break;
            default:
                return false;
        }
        previous = out;
    }
    return true;
}

// The game's own atlases are plain 8-bit RGBA: their compressed rows are inflated in one go (several
// times faster than zlib's stream, which held up the first frame) and unfiltered here. Anything
// else, and anything damaged, is left to libpng, which decodes or refuses it in its own words.
PicturePtr DecodePlainRgba(const uint8_t* _data, size_t _size) {
    if (_size < 33 || Word(_data + 8) != 13 || std::memcmp(_data + 12, "IHDR", 4) != 0) return nullptr;
    const uint32_t width = Word(_data + 16), height = Word(_data + 20);
    // 8 bits, RGBA, the one compression and filter method, not interlaced.
    if (width == 0 || height == 0 || width > 16384 || height > 16384 ||
        std::memcmp(_data + 24, "\x08\x06\x00\x00\x00", 5) != 0)
        return nullptr;
    std::vector<uint8_t> compressed;
    bool ended = false;
    for (size_t at = 8; at + 12 <= _size && !ended;) {
        const uint32_t length = Word(_data + at);
        if (length > _size - at - 12) return nullptr;
        const uint8_t* type = _data + at + 4;
        const uint8_t* body = type + 4;
        if (libdeflate_crc32(0, type, length + 4) != Word(body + length)) return nullptr;
        if (std::memcmp(type, "IDAT", 4) == 0)
            compressed.insert(compressed.end(), body, body + length);
        else if (std::memcmp(type, "IEND", 4) == 0)
            ended = true;
        else if (std::memcmp(type, "IHDR", 4) != 0 && std::memcmp(type, "tEXt", 4) != 0 &&
                 std::memcmp(type, "zTXt", 4) != 0 && std::memcmp(type, "iTXt", 4) != 0 &&
                 std::memcmp(type, "tIME", 4) != 0 && std::memcmp(type, "pHYs", 4) != 0)
            return nullptr;  // a chunk that may change the colours (gamma, profile, ...)
        at += 12 + static_cast<size_t>(length);
    }
    if (!ended || compressed.empty()) return nullptr;
    auto picture = std::make_shared<Picture>(0, 0);
    const size_t filtered = static_cast<size_t>(height) * (static_cast<size_t>(width) * 4 + 1);
    picture->pixels.resize(filtered);
    libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
    if (!inflater) return nullptr;
    const libdeflate_result inflated = libdeflate_zlib_decompress(
        inflater, compressed.data(), compressed.size(), picture->pixels.data(), filtered, nullptr);
    libdeflate_free_decompressor(inflater);
    if (inflated != LIBDEFLATE_SUCCESS || !Unfilter(picture->pixels.data(), width, height)) return nullptr;
    picture->pixels.resize(filtered - height);
    picture->width = static_cast<int>(width);
    picture->height = static_cast<int>(height);
    return picture;
}
#endif
}  // namespace

namespace Png {
PicturePtr Decode(const uint8_t* _data, size_t _size, std::string* _error) {
    if (!_data || _size < 8 || png_sig_cmp(_data, 0, 8) != 0) {
        SetError(_error, "not a PNG file");
        return nullptr;
    }
    if (!ChunksFit(_data, _size, _error)) return nullptr;
#ifdef DRESSUP_HAS_LIBDEFLATE
    if (PicturePtr plain = DecodePlainRgba(_data, _size)) return plain;
#endif
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, _data, _size)) {
        SetError(_error, std::string("PNG header: ") + image.message);
        return nullptr;
    }
    // Guard against absurd sizes from damaged headers before allocating.
    if (image.width == 0 || image.height == 0 || image.width > 16384 || image.height > 16384) {
        SetError(_error, "PNG size out of range: " + std::to_string(image.width) + " x " +
                             std::to_string(image.height));
        png_image_free(&image);
        return nullptr;
    }
    image.format = PNG_FORMAT_RGBA;
    auto picture = std::make_shared<Picture>(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, picture->pixels.data(), 0, nullptr)) {
        SetError(_error, std::string("PNG data: ") + image.message);
        png_image_free(&image);
        return nullptr;
    }
    return picture;
}

bool Encode(const Picture& _picture, std::vector<uint8_t>& _out, std::string* _error) {
    return Encode(_picture, _out, EncodeOptions{}, _error);
}

bool Encode(const Picture& _picture, std::vector<uint8_t>& _out, const EncodeOptions& _options,
            std::string* _error) {
    _out.clear();
    if (_picture.width <= 0 || _picture.height <= 0 ||
        _picture.pixels.size() <
            static_cast<size_t>(_picture.width) * _picture.height * _picture.BytesPerPixel()) {
        SetError(_error, "picture has no pixels to encode");
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        SetError(_error, "PNG encode: out of memory");
        return false;
    }
    // libpng reports errors by jumping back here; nothing with a destructor is made after this point.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        _out.clear();
        SetError(_error, "PNG encode failed");
        return false;
    }
    // Compressed photos are rarely above a third of the raw size: one reserve covers most.
    _out.reserve(_picture.pixels.size() / 3);
    png_set_write_fn(
        png, &_out,
        [](png_structp _png, png_bytep _data, png_size_t _size) {
            auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(_png));
            try {
                out->insert(out->end(), _data, _data + _size);
            } catch (...) {
                png_error(_png, "out of memory");  // no exception may cross libpng
            }
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(_picture.width),
                 static_cast<png_uint_32>(_picture.height), 8,
                 _picture.format == PixelFormat::RGBA32 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, _options.level);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, _options.filters);
    png_write_info(png, info);
    for (int y = 0; y < _picture.height; ++y) png_write_row(png, _picture.Row(y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool Save(const Picture& _picture, const std::string& _filePath, std::string* _error) {
    std::vector<uint8_t> bytes;
    if (!Encode(_picture, bytes, _error)) return false;
    const std::string temp = _filePath + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            SetError(_error, "cannot write " + temp);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, _filePath, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        SetError(_error, "cannot rename to " + _filePath);
        return false;
    }
    return true;
}

bool ReadSize(const uint8_t* _data, size_t _size, int& _width, int& _height) {
    // The signature, then the IHDR chunk: length (4 bytes), "IHDR", width and height (big-endian).
    if (!_data || _size < 24 || png_sig_cmp(_data, 0, 8) != 0 || std::memcmp(_data + 12, "IHDR", 4) != 0)
        return false;
    const uint32_t w = Word(_data + 16), h = Word(_data + 20);
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return false;
    _width = static_cast<int>(w);
    _height = static_cast<int>(h);
    return true;
}

namespace {
struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t at;
};

void ReadFromMemory(png_structp _png, png_bytep _out, png_size_t _count) {
    auto* r = static_cast<MemoryReader*>(png_get_io_ptr(_png));
    if (_count > r->size - r->at) png_error(_png, "the file ends too early");
    std::memcpy(_out, r->data + r->at, _count);
    r->at += _count;
}

void OnError(png_structp _png, png_const_charp _message) {
    auto* why = static_cast<std::string*>(png_get_error_ptr(_png));
    if (why) *why = _message;
    png_longjmp(_png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Row by row into the box sums of a small picture; everything libpng touches lives here, behind one
// pointer that setjmp cannot spoil.
struct SmallDecode {
    MemoryReader reader{};
    std::string why;
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::vector<uint8_t> row;
    std::vector<uint32_t> sums;  // one row of the small picture, 4 channels
    std::vector<uint32_t> counts;
    PicturePtr out;
    bool interlaced = false;
    ~SmallDecode() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

bool RunSmallDecode(SmallDecode& _d, int _width) {
    if (setjmp(png_jmpbuf(_d.png))) return false;
    png_set_read_fn(_d.png, &_d.reader, ReadFromMemory);
    png_read_info(_d.png, _d.info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, colour = 0, interlace = 0;
    png_get_IHDR(_d.png, _d.info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
    if (interlace != PNG_INTERLACE_NONE) {
        _d.interlaced = true;
        return false;
    }
    png_set_expand(_d.png);
    png_set_strip_16(_d.png);
    png_set_gray_to_rgb(_d.png);
    png_set_add_alpha(_d.png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(_d.png, _d.info);
    const int ow = std::max(1, std::min(_width, static_cast<int>(w)));
    const int oh = std::max(1, static_cast<int>(static_cast<uint64_t>(h) * static_cast<uint64_t>(ow) / w));
    _d.out = std::make_shared<Picture>(ow, oh);
    _d.row.assign(static_cast<size_t>(w) * 4, 0);
    _d.sums.assign(static_cast<size_t>(ow) * 4, 0);
    _d.counts.assign(static_cast<size_t>(ow), 0);
    for (png_uint_32 y = 0; y < h; ++y) {
        png_read_row(_d.png, _d.row.data(), nullptr);
        const int ty = static_cast<int>(static_cast<uint64_t>(y) * static_cast<uint64_t>(oh) / h);
        for (png_uint_32 x = 0; x < w; ++x) {
            const size_t tx = static_cast<size_t>(static_cast<uint64_t>(x) * static_cast<uint64_t>(ow) / w);
            for (size_t c = 0; c < 4; ++c) _d.sums[tx * 4 + c] += _d.row[x * 4 + c];
            ++_d.counts[tx];
        }
        const bool last = y + 1 == h || static_cast<int>(static_cast<uint64_t>(y + 1) *
                                                         static_cast<uint64_t>(oh) / h) != ty;
        if (!last) continue;
        uint8_t* dst = _d.out->Row(std::min(ty, oh - 1));
        for (size_t tx = 0; tx < static_cast<size_t>(ow); ++tx)
            for (size_t c = 0; c < 4; ++c)
                dst[tx * 4 + c] =
                    static_cast<uint8_t>(_d.counts[tx] ? _d.sums[tx * 4 + c] / _d.counts[tx] : 0);
        std::fill(_d.sums.begin(), _d.sums.end(), 0u);
        std::fill(_d.counts.begin(), _d.counts.end(), 0u);
    }
    png_read_end(_d.png, nullptr);
    return true;
}
}  // namespace

PicturePtr DecodeSmall(const uint8_t* _data, size_t _size, int _width, std::string* _error) {
    if (!_data || _size < 8 || png_sig_cmp(_data, 0, 8) != 0) {
        SetError(_error, "not a PNG file");
        return nullptr;
    }
    if (!ChunksFit(_data, _size, _error)) return nullptr;
    auto d = std::make_unique<SmallDecode>();
    d->reader = {_data, _size, 0};
    d->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d->why, OnError, OnWarning);
    if (d->png) d->info = png_create_info_struct(d->png);
    if (!d->png || !d->info) {
        SetError(_error, "out of memory");
        return nullptr;
    }
    if (RunSmallDecode(*d, std::max(1, _width))) return d->out;
    if (!d->interlaced) {
        SetError(_error, "PNG data: " + d->why);
        return nullptr;
    }
    // Interlaced rows come in passes over the whole picture: decode it whole, then make it small.
    PicturePtr whole = Decode(_data, _size, _error);
    if (!whole || whole->width <= _width) return whole;
    const int w = std::max(1, _width);
    const int h = std::max(1, static_cast<int>(static_cast<int64_t>(whole->height) * w / whole->width));
    auto out = std::make_shared<Picture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* src = whole->Row(static_cast<int>(static_cast<int64_t>(y) * whole->height / h)) +
                                 static_cast<size_t>(static_cast<int64_t>(x) * whole->width / w) * 4;
            std::memcpy(out->Row(y) + static_cast<size_t>(x) * 4, src, 4);
        }
    return out;
}
}  // namespace Png
