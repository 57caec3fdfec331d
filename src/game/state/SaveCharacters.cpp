#include "game/state/SaveCharacters.h"

#include "game/state/SaveFileRecovery.h"
#include "game/state/SaveXmlDocument.h"
#include "game/state/SaveXmlWriter.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Files.h"

namespace {
using CharacterList = std::vector<std::shared_ptr<SaveCharacter>>;

void WriteList(std::string& _out, const CharacterList& _list, std::string_view _wrapper, std::string_view _item) {
    _out += "\n  <";
    _out += _wrapper;
    if (_list.empty()) {
        _out += " />";
        return;
    }
    _out += '>';
    for (const auto& character : _list) {
        if (!character) continue;
        _out += "\n    <";
        _out += _item;
        SaveXmlWriter::AppendAttribute(_out, "Name", character->Name);
        SaveXmlWriter::AppendAttribute(_out, "Level", character->Level);
        if (character->Layers.empty()) {
            _out += ">\n      <Layers />";
        } else {
            _out += ">\n      <Layers>";
            for (const auto& layer : character->Layers) {
                if (!layer) continue;
                _out += "\n        <Layer";
                SaveXmlWriter::AppendAttribute(_out, "ID", layer->ID);
                SaveXmlWriter::AppendAttribute(_out, "Index", layer->Index);
                SaveXmlWriter::AppendAttribute(_out, "Color", layer->Color);
                _out += " />";
            }
            _out += "\n      </Layers>";
        }
        _out += "\n    </";
        _out += _item;
        _out += '>';
    }
    _out += "\n  </";
    _out += _wrapper;
    _out += '>';
}

std::shared_ptr<SaveLayer> ReadLayer(const SaveXmlDocument& _document, pugi::xml_node _element) {
    auto layer = std::make_shared<SaveLayer>();
    for (pugi::xml_attribute attribute : _element.attributes()) {
        std::string_view name = attribute.name();
        if (name == "ID") layer->ID = attribute.value();
        else if (name == "Index") layer->Index = _document.Int(attribute);
        else if (name == "Color") layer->Color = _document.Int(attribute);
    }
    return layer;
}

std::shared_ptr<SaveCharacter> ReadCharacter(const SaveXmlDocument& _document, pugi::xml_node _element) {
    auto character = std::make_shared<SaveCharacter>();
    for (pugi::xml_attribute attribute : _element.attributes()) {
        std::string_view name = attribute.name();
        if (name == "Name") character->Name = attribute.value();
        else if (name == "Level") character->Level = _document.Int(attribute);
    }
    for (pugi::xml_node child : _element.children()) {
        if (child.type() != pugi::node_element || std::string_view(child.name()) != "Layers") continue;
        for (pugi::xml_node item : child.children()) {
            if (item.type() == pugi::node_element && std::string_view(item.name()) == "Layer")
                character->Layers.push_back(ReadLayer(_document, item));
        }
    }
    return character;
}

void ReadList(const SaveXmlDocument& _document, pugi::xml_node _wrapper, std::string_view _item, CharacterList& _list) {
    for (pugi::xml_node item : _wrapper.children()) {
        if (item.type() == pugi::node_element && item.name() == _item) _list.push_back(ReadCharacter(_document, item));
    }
}
}  // namespace

std::string SaveCharacters::ToXml() const {
    size_t layers = 0;
    for (const auto* list : {&BaseCharacters, &FullCharacters})
        for (const auto& character : *list)
            if (character) layers += character->Layers.size();
    std::string out;
    out.reserve(300 + (BaseCharacters.size() + FullCharacters.size()) * 120 + layers * 64);
    SaveXmlWriter::BeginDocument(out, "CharacterCollection");
    out += '>';
    WriteList(out, BaseCharacters, "BaseCharacters", "BaseCharacter");
    WriteList(out, FullCharacters, "Characters", "Character");
    out += "\n</CharacterCollection>";
    return out;
}

std::shared_ptr<SaveCharacters> SaveCharacters::FromXml(std::string_view _text, const std::string& _file) {
    SaveXmlDocument document(_text, _file);
    auto characters = std::make_shared<SaveCharacters>();
    for (pugi::xml_node child : document.ExpectRoot("CharacterCollection").children()) {
        if (child.type() != pugi::node_element) continue;
        std::string_view name = child.name();
        if (name == "BaseCharacters") ReadList(document, child, "BaseCharacter", characters->BaseCharacters);
        else if (name == "Characters") ReadList(document, child, "Character", characters->FullCharacters);
    }
    return characters;
}

void SaveCharacters::SaveTo(const std::string& _path, bool _sync) const {
    SaveXmlWriter::WriteFile(_path, ToXml(), _sync);
}

std::shared_ptr<SaveCharacters> SaveCharacters::LoadFrom(const std::string& _path) {
    return FromXml(SaveXmlDocument::ReadFile(_path), _path);
}

void SaveCharacters::Save() const { SaveTo(DataFolder::File(DefaultFilename)); }

std::shared_ptr<SaveCharacters> SaveCharacters::Load() {
    const std::string path = DataFolder::File(DefaultFilename);
    if (!Files::Exists(path)) {
        auto characters = std::make_shared<SaveCharacters>();
        characters->SaveTo(path);
        return characters;
    }
    return LoadFrom(path);
}

std::shared_ptr<SaveCharacters> SaveCharacters::LoadOrRecover() {
    return SaveFileRecovery::Load<SaveCharacters>(
        DataFolder::File(DefaultFilename), [] { return std::make_shared<SaveCharacters>(); },
        "an empty character list");
}
