#pragma once
// A sound clip. The audio backend decodes it; without an audio device the clip still knows its length.
#include <memory>
#include <string>

class AudioClip {
  public:
    std::string name;
    std::string filePath;          // the file it came from
    float length = 0;              // seconds
    std::shared_ptr<void> native;  // backend data, may be empty (no audio device)
    bool streamed = false;         // native is read from the file as it plays (long music), not decoded
};
using AudioClipPtr = std::shared_ptr<AudioClip>;
