#pragma once
// The length in seconds of a sound file's bytes, read from its headers (no decoding).
#include <string>

namespace AudioLength {
// A RIFF WAVE file, from its "fmt " and "data" chunks; 0 with _error set when it is not one.
float Wav(const std::string& _bytes, std::string& _error);
// An Ogg Vorbis file: the last page's granule position over the sample rate; 0 when unknown.
float Ogg(const std::string& _bytes);
}  // namespace AudioLength
