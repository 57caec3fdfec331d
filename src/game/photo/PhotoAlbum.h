#pragma once
// The game's album in the gallery: its file names, the photos in it and reading one of them safely.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/services/Clock.h"

namespace PhotoAlbum {
// "Pictures/" followed by the product name.
std::string AlbumName();
// "yyyy-MM-dd HH-mm-ss.png" of the given local time.
std::string FileNameFor(const DateTime& _time);
// The album's folder on this device (inside the Pictures folder).
std::string Folder();

struct Entry {
    std::string fileName;  // a plain name inside the album folder
    int64_t modified = 0;  // for ordering
};
// The album's PNG files, newest first (by time, then by name). Links and anything but regular
// files are left out.
std::vector<Entry> List();

// Largest photo we read back; a full-screen photo of a big tablet is a few megabytes.
inline constexpr size_t MaxPhotoBytes = 32u * 1024 * 1024;
// Reads a photo of the album by its plain file name. Refuses names with folder parts, links (the
// last part is opened without following links and the folder must not be one), files that are not
// regular or are larger than MaxPhotoBytes. False with _error set on refusal.
bool Read(const std::string& _fileName, std::vector<uint8_t>& _bytes, std::string& _error);
}  // namespace PhotoAlbum
