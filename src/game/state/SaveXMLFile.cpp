/*
 * Writes and reads a document that is only a root element, so loading proves the file is
 * well-formed and carries the right root name.
 */
#include "game/state/SaveXMLFile.h"

#include "game/state/SaveXmlDocument.h"
#include "game/state/SaveXmlWriter.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Files.h"

std::string SaveXMLFile::ToXml() const {
    std::string out;
    SaveXmlWriter::BeginDocument(out, "SaveXMLFile");
    // BeginDocument leaves the root tag open; this ends it as an empty element.
    out += " />";
    return out;
}

std::shared_ptr<SaveXMLFile> SaveXMLFile::FromXml(std::string_view _text, const std::string& _file) {
    SaveXmlDocument document(_text, _file);
    // Called for its check alone: another root name throws.
    document.ExpectRoot("SaveXMLFile");
    return std::make_shared<SaveXMLFile>();
}

void SaveXMLFile::Save(const std::string& _filename) const {
    SaveXmlWriter::WriteFile(DataFolder::File(_filename), ToXml());
}

std::shared_ptr<SaveXMLFile> SaveXMLFile::Load(const std::string& _filename) {
    const std::string path = DataFolder::File(_filename);
    if (!Files::Exists(path)) return nullptr;
    return FromXml(SaveXmlDocument::ReadFile(path), path);
}
