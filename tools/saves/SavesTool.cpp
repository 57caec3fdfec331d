// dressup-saves: reads a save file the way the game does, to show it, check it or write it back cleanly.
//   dressup-saves dump FILE           the record as one JSON object on standard output
//   dressup-saves rewrite FILE [OUT]  write it back in the game's own form (to FILE itself by default)
//   dressup-saves check FILE          exit 0 when it reads, otherwise say where and why it doesn't
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "game/state/SaveCharacters.h"
#include "game/state/SaveFileError.h"
#include "game/state/SaveSettings.h"
#include "game/state/SaveXmlDocument.h"

namespace {
constexpr int ExitOk = 0;
constexpr int ExitFileError = 1;
constexpr int ExitUsage = 2;

using Json = nlohmann::ordered_json;

void Usage(FILE* _to = stderr) {
    std::fputs(
        "usage: dressup-saves dump FILE\n"
        "       dressup-saves rewrite FILE [OUT]\n"
        "       dressup-saves check FILE\n",
        _to);
}

// One of the two records, chosen by the file's root element.
struct Record {
    std::shared_ptr<SaveSettings> settings;
    std::shared_ptr<SaveCharacters> characters;
};

Record Read(const std::string& _path) {
    std::string text = SaveXmlDocument::ReadFile(_path);
    std::string root;
    {
        SaveXmlDocument document(text, _path);
        root = document.Root().name();
        if (root != "Settings" && root != "CharacterCollection")
            document.Fail(document.Root().name(),
                          "the root element is <" + root + ">, expected <Settings> or <CharacterCollection>");
    }
    Record record;
    if (root == "Settings")
        record.settings = SaveSettings::FromXml(text, _path);
    else
        record.characters = SaveCharacters::FromXml(text, _path);
    return record;
}

Json CharactersJson(const std::vector<std::shared_ptr<SaveCharacter>>& _list) {
    Json list = Json::array();
    for (const auto& character : _list) {
        if (!character) continue;
        Json layers = Json::array();
        for (const auto& layer : character->Layers)
            if (layer)
                layers.push_back(Json{{"ID", layer->ID}, {"Index", layer->Index}, {"Color", layer->Color}});
        list.push_back(
            Json{{"Name", character->Name}, {"Level", character->Level}, {"Layers", std::move(layers)}});
    }
    return list;
}

int Dump(const std::string& _path) {
    Record record = Read(_path);
    Json out;
    if (record.settings) {
        out = Json{{"AdConsent", record.settings->AdConsent},
                   {"Tutorial", record.settings->Tutorial},
                   {"RateReminders", record.settings->RateReminders}};
    } else {
        out = Json{{"BaseCharacters", CharactersJson(record.characters->BaseCharacters)},
                   {"FullCharacters", CharactersJson(record.characters->FullCharacters)}};
    }
    // Names from damaged files may hold broken UTF-8; show U+FFFD rather than fail.
    std::string text = out.dump(-1, ' ', false, Json::error_handler_t::replace);
    text += '\n';
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "dressup-saves: can't write to standard output\n");
        return ExitFileError;
    }
    return ExitOk;
}

int Rewrite(const std::string& _path, const std::string& _out) {
    Record record = Read(_path);
    if (record.settings)
        record.settings->SaveTo(_out);
    else
        record.characters->SaveTo(_out);
    return ExitOk;
}

int Check(const std::string& _path) {
    Record record = Read(_path);
    if (record.settings)
        std::printf("%s: settings, reads fine\n", _path.c_str());
    else
        std::printf("%s: character list with %zu base and %zu finished characters, reads fine\n",
                    _path.c_str(), record.characters->BaseCharacters.size(),
                    record.characters->FullCharacters.size());
    return ExitOk;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        Usage(stdout);
        return ExitOk;
    }
    if (argc < 3) {
        Usage();
        return ExitUsage;
    }
    const std::string_view command = argv[1];
    const std::string file = argv[2];
    try {
        if (command == "dump" && argc == 3) return Dump(file);
        if (command == "check" && argc == 3) return Check(file);
        if (command == "rewrite" && (argc == 3 || argc == 4))
            return Rewrite(file, argc == 4 ? argv[3] : file);
    } catch (const SaveFileError& error) {
        std::fprintf(stderr, "dressup-saves: %s\n", error.what());
        return ExitFileError;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "dressup-saves: %s: %s\n", file.c_str(), error.what());
        return ExitFileError;
    }
    Usage();
    return ExitUsage;
}
