/*
 * Turns the settings record into a small XML document and back, and ties both to one file in the
 * data folder. Writing runs from ToXml through SaveTo to the XML writer; reading runs from
 * ReadFile into FromXml, which checks the root's name before it parses any value. Save asks
 * SaveFileRecovery first, but SaveTo does not, which lets the recovery code write defaults for a
 * held file that has since gone missing.
 */
#include "game/state/SaveSettings.h"

#include "game/state/SaveFileRecovery.h"
#include "game/state/SaveXmlDocument.h"
#include "game/state/SaveXmlWriter.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Files.h"

std::shared_ptr<SaveSettings> SaveSettings::DefaultSettings() {
    auto settings = std::make_shared<SaveSettings>();
    settings->AdConsent = true;
    settings->Tutorial = true;
    settings->RateReminders = 2;
    return settings;
}

std::string SaveSettings::ToXml() const {
    std::string out;
    out.reserve(300);
    SaveXmlWriter::BeginDocument(out, "Settings");
    // BeginDocument leaves the root tag open, so this piece starts by closing it.
    out += ">\n  <AdConsent>";
    SaveXmlWriter::AppendBool(out, AdConsent);
    out += "</AdConsent>\n  <Tutorial>";
    SaveXmlWriter::AppendBool(out, Tutorial);
    out += "</Tutorial>\n  <RateReminders>";
    SaveXmlWriter::AppendInt(out, RateReminders);
    out += "</RateReminders>\n</Settings>";
    return out;
}

std::shared_ptr<SaveSettings> SaveSettings::FromXml(std::string_view _text, const std::string& _file) {
    SaveXmlDocument document(_text, _file);
    auto settings = std::make_shared<SaveSettings>();
    bool anyValue = false;
    for (pugi::xml_node child : document.ExpectRoot("Settings").children()) {
        if (child.type() != pugi::node_element) continue;
        std::string_view name = child.name();
        if (name == "AdConsent")
            settings->AdConsent = document.Bool(child);
        else if (name == "Tutorial")
            settings->Tutorial = document.Bool(child);
        else if (name == "RateReminders")
            settings->RateReminders = document.Int(child);
        else
            continue;
        // Reached only for a known element. A file with just RateReminders 5 loads as 5 with both
        // flags false, while an empty Settings element gives true, true and 2.
        anyValue = true;
    }
    // A settings file that holds none of our values says nothing about the player: the game's defaults,
    // not "tutorial seen, no reminders". A file with some of them keeps the rest as they always read.
    return anyValue ? settings : DefaultSettings();
}

void SaveSettings::SaveTo(const std::string& _path, bool _sync) const {
    SaveXmlWriter::WriteFile(_path, ToXml(), _sync);
}

std::shared_ptr<SaveSettings> SaveSettings::LoadFrom(const std::string& _path) {
    return FromXml(SaveXmlDocument::ReadFile(_path), _path);
}

void SaveSettings::Save() const {
    const std::string path = DataFolder::File(DefaultFilename);
    // Must come before SaveTo, which would replace a held file without asking.
    SaveFileRecovery::RefuseIfHeld(path);
    SaveTo(path);
}

std::shared_ptr<SaveSettings> SaveSettings::Load() {
    const std::string path = DataFolder::File(DefaultFilename);
    if (!Files::Exists(path)) {
        auto settings = DefaultSettings();
        settings->SaveTo(path);
        return settings;
    }
    return LoadFrom(path);
}

std::shared_ptr<SaveSettings> SaveSettings::LoadOrRecover() {
    // No player message and no salvage are passed, so a bad settings file is only logged.
    return SaveFileRecovery::Load<SaveSettings>(DataFolder::File(DefaultFilename), &DefaultSettings,
                                                "the default settings");
}
