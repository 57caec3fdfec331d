#pragma once
// Small integer and float settings by key ("music", "sound", "Age"), kept in preferences.json in the data
// folder. Read from disk on first use; written only by Save().
#include <cstddef>
#include <string>

class PreferenceStore {
  public:
    static constexpr const char* DefaultFilename = "preferences.json";
    // A handful of numbers: anything bigger or deeper is not ours and is refused unparsed (and kept).
    static constexpr size_t MaxFileBytes = 256 * 1024;
    static constexpr size_t MaxNesting = 16;

    static bool HasKey(const std::string& _key);
    // The stored value, or _default when the key is missing or holds the other kind of number.
    static int GetInt(const std::string& _key, int _default = 0);
    static float GetFloat(const std::string& _key, float _default = 0.f);
    static void SetInt(const std::string& _key, int _value);
    // Non-finite values are refused (they could not be written back).
    static void SetFloat(const std::string& _key, float _value);
    // Writes every key atomically; false (and an error in the log) when the file could not be written.
    static bool Save();
    // Forgets what is in memory, so the next use reads the file again.
    static void Reset();
};
