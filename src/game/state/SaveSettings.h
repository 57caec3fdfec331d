#pragma once
// The settings record, kept in settings.xml.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class SaveSettings {
  public:
    static constexpr const char* DefaultFilename = "settings.xml";

    bool AdConsent = false;
    bool Tutorial = false;  // the level-select tutorial is still to be shown
    int32_t RateReminders = 0;

    // Consent on, tutorial on, two rate reminders.
    static std::shared_ptr<SaveSettings> DefaultSettings();

    // settings.xml in the data folder. Save and Load throw SaveFileError; Load writes and returns the
    // default settings when the file is missing. Save refuses to replace a file that could not be read.
    void Save() const;
    static std::shared_ptr<SaveSettings> Load();
    // Like Load, but never throws: a damaged file is set aside and the default settings are used; a file
    // that can't be read is kept as it is (see SaveFileRecovery).
    static std::shared_ptr<SaveSettings> LoadOrRecover();

    // The same for any path; a missing file is an error here.
    void SaveTo(const std::string& _path, bool _sync = true) const;
    static std::shared_ptr<SaveSettings> LoadFrom(const std::string& _path);

    std::string ToXml() const;
    // _file is only used in error messages.
    static std::shared_ptr<SaveSettings> FromXml(std::string_view _text, const std::string& _file);
};
