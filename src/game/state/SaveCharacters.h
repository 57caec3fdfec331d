#pragma once
// The character list, kept in characters.xml: base characters from the features and makeup scenes,
// and finished characters dressed for a level.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/SaveCharacter.h"

class SaveCharacters {
  public:
    static constexpr const char* DefaultFilename = "characters.xml";

    std::vector<std::shared_ptr<SaveCharacter>> BaseCharacters;
    std::vector<std::shared_ptr<SaveCharacter>> FullCharacters;

    SaveCharacters() = default;
    // A copy would share its characters with the original; take SaveCharacter copies instead.
    SaveCharacters(const SaveCharacters&) = delete;
    SaveCharacters& operator=(const SaveCharacters&) = delete;

    // characters.xml in the data folder. Save and Load throw SaveFileError; Load writes and returns an
    // empty list when the file is missing. Save refuses to replace a file that could not be read, and
    // tells the player when her characters were not kept.
    void Save() const;
    static std::shared_ptr<SaveCharacters> Load();
    // Like Load, but never throws: a damaged file is set aside and every complete character before the
    // damage is kept, in memory until the player goes on from the notice that tells her (or saves); a
    // file that can't be read is kept as it is (see SaveFileRecovery).
    static std::shared_ptr<SaveCharacters> LoadOrRecover();
    // Every complete character record of _text before the place where it stops reading; _text as it is
    // when it reads. An empty list when not one record is complete.
    static std::shared_ptr<SaveCharacters> Salvage(std::string_view _text, const std::string& _file);

    // The same for any path; a missing file is an error here.
    void SaveTo(const std::string& _path, bool _sync = true) const;
    static std::shared_ptr<SaveCharacters> LoadFrom(const std::string& _path);

    std::string ToXml() const;
    // _file is only used in error messages.
    static std::shared_ptr<SaveCharacters> FromXml(std::string_view _text, const std::string& _file);
};
