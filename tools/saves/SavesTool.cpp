// dressup-saves: reads a save file the way the game does, to show it, check it or write it back cleanly.
//   dressup-saves dump FILE           the record as one JSON object on standard output
//   dressup-saves rewrite FILE [OUT]  write it back in the game's own form (to FILE itself by default)
//   dressup-saves check FILE          exit 0 when it reads, otherwise say where and why it doesn't
//   dressup-saves make FILE BASE [FINISHED]
//                                     a list of girls to start a test or a review from: "Girl 1" up to
//                                     "Girl BASE" (the newest last), each with her own hair and skin
//   dressup-saves repeat FILE N OUT   a character list of N base and N finished characters, FILE's own
//                                     taken in turn (data folders with long lists, for benchmarks)
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "game/state/CharacterListReader.h"
#include "game/state/SaveCharacters.h"
#include "game/state/SaveFileError.h"
#include "game/state/SaveSettings.h"
#include "game/state/SaveXmlDocument.h"

namespace {
constexpr int ExitOk = 0;
constexpr int ExitFileError = 1;
constexpr int ExitUsage = 2;

void Usage(FILE* _to = stderr) {
    std::fputs(
        "usage: dressup-saves dump FILE\n"
        "       dressup-saves rewrite FILE [OUT]\n"
        "       dressup-saves check FILE\n"
        "       dressup-saves make FILE BASE [FINISHED]\n"
        "       dressup-saves repeat FILE N OUT\n",
        _to);
}

// One of the two records, chosen by the file's root element.
struct Record {
    std::shared_ptr<SaveSettings> settings;
    std::shared_ptr<SaveCharacters> characters;
};

// What was read stays until the process ends: freeing a large list one layer at a time only costs time
// on the way out.
Record& Kept() {
    static auto* kept = std::make_unique<Record>().release();
    return *kept;
}

Record& Read(const std::string& _path) {
    std::string text = SaveXmlDocument::ReadFile(_path);
    const std::string root = CharacterListReader::RootName(text, _path);
    Record& record = Kept();
    if (root == "Settings")
        record.settings = SaveSettings::FromXml(text, _path);
    else
        record.characters = SaveCharacters::FromXml(text, _path);  // names the root when it is wrong
    return record;
}

// JSON is written as it goes: a dump of a large list takes no more memory than the list itself.
class JsonOut {
  public:
    void Raw(std::string_view _text) {
        buffer += _text;
        Flush(false);
    }
    void Int(int32_t _value) { buffer += std::to_string(_value); }
    // A JSON string; broken UTF-8 (names from damaged files) shows as U+FFFD rather than failing.
    void String(std::string_view _text) {
        buffer += '"';
        for (size_t i = 0; i < _text.size();) {
            const auto c = static_cast<unsigned char>(_text[i]);
            size_t length = c < 0x80                   ? 1
                            : (c >= 0xC2 && c <= 0xDF) ? 2
                            : (c >= 0xE0 && c <= 0xEF) ? 3
                            : (c >= 0xF0 && c <= 0xF4) ? 4
                                                       : 0;
            bool valid = length > 0 && i + length <= _text.size();
            for (size_t k = 1; valid && k < length; ++k)
                valid = (static_cast<unsigned char>(_text[i + k]) & 0xC0u) == 0x80u;
            if (valid && length == 3) {
                const auto second = static_cast<unsigned char>(_text[i + 1]);
                valid = !(c == 0xE0 && second < 0xA0) && !(c == 0xED && second >= 0xA0);
            } else if (valid && length == 4) {
                const auto second = static_cast<unsigned char>(_text[i + 1]);
                valid = !(c == 0xF0 && second < 0x90) && !(c == 0xF4 && second >= 0x90);
            }
            if (!valid) {
                buffer += "\xEF\xBF\xBD";
                ++i;
                continue;
            }
            if (length > 1) {
                buffer.append(_text.substr(i, length));
            } else if (c == '"' || c == '\\') {
                buffer += '\\';
                buffer += static_cast<char>(c);
            } else if (c < 0x20) {
                char escaped[8] = {};
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                buffer += escaped;
            } else {
                buffer += static_cast<char>(c);
            }
            i += length;
        }
        buffer += '"';
    }
    // False when standard output could not take it.
    bool Flush(bool _all) {
        if (!_all && buffer.size() < 65536) return true;
        const bool ok = std::fwrite(buffer.data(), 1, buffer.size(), stdout) == buffer.size();
        failed = failed || !ok;
        buffer.clear();
        return !failed && (!_all || std::fflush(stdout) == 0);
    }

  private:
    std::string buffer;
    bool failed = false;
};

void DumpList(JsonOut& _out, const std::vector<std::shared_ptr<SaveCharacter>>& _list) {
    _out.Raw("[");
    bool first = true;
    for (const auto& character : _list) {
        if (!character) continue;
        _out.Raw(first ? "{\"Name\":" : ",{\"Name\":");
        first = false;
        _out.String(character->Name);
        _out.Raw(",\"Level\":");
        _out.Int(character->Level);
        _out.Raw(",\"Layers\":[");
        bool firstLayer = true;
        for (const auto& layer : character->Layers) {
            if (!layer) continue;
            _out.Raw(firstLayer ? "{\"ID\":" : ",{\"ID\":");
            firstLayer = false;
            _out.String(layer->ID);
            _out.Raw(",\"Index\":");
            _out.Int(layer->Index);
            _out.Raw(",\"Color\":");
            _out.Int(layer->Color);
            _out.Raw("}");
        }
        _out.Raw("]}");
    }
    _out.Raw("]");
}

int Dump(const std::string& _path) {
    Record& record = Read(_path);
    JsonOut out;
    if (record.settings) {
        out.Raw(std::string("{\"AdConsent\":") + (record.settings->AdConsent ? "true" : "false") +
                ",\"Tutorial\":" + (record.settings->Tutorial ? "true" : "false") + ",\"RateReminders\":");
        out.Int(record.settings->RateReminders);
        out.Raw("}");
    } else {
        out.Raw("{\"BaseCharacters\":");
        DumpList(out, record.characters->BaseCharacters);
        out.Raw(",\"FullCharacters\":");
        DumpList(out, record.characters->FullCharacters);
        out.Raw("}");
    }
    out.Raw("\n");
    if (!out.Flush(true)) {
        std::fprintf(stderr, "dressup-saves: can't write to standard output\n");
        return ExitFileError;
    }
    return ExitOk;
}

int Rewrite(const std::string& _path, const std::string& _out) {
    Record& record = Read(_path);
    if (record.settings)
        record.settings->SaveTo(_out);
    else
        record.characters->SaveTo(_out);
    return ExitOk;
}

// Girl i wears hairstyle i % 8 in colour i % 5 and skin tone i % 8, so neighbours look apart.
std::shared_ptr<SaveCharacter> MadeGirl(int _i, int32_t _level) {
    auto girl = std::make_shared<SaveCharacter>();
    girl->Name = "Girl " + std::to_string(_i + 1);
    girl->Level = _level;
    const int32_t skin = _i % 8, colour = _i % 5, style = _i % 8;
    for (SaveLayer layer :
         {SaveLayer("Character", skin, -1), SaveLayer("Skin Tone", skin, -1), SaveLayer("Nose", skin, 0),
          SaveLayer("Eyes", -1, _i % 4), SaveLayer("Hair", colour, style),
          SaveLayer("Hair Back", colour, style), SaveLayer("Hair Color", colour, -1)})
        girl->Layers.push_back(std::make_shared<SaveLayer>(layer));
    return girl;
}

bool Count(const char* _text, int& _out) {
    char* end = nullptr;
    const long value = std::strtol(_text, &end, 10);
    if (!end || *end || value < 0 || value > 100000) return false;
    _out = static_cast<int>(value);
    return true;
}

int Make(const std::string& _path, const char* _base, const char* _finished) {
    int base = 0, finished = 0;
    if (!Count(_base, base) || (_finished && !Count(_finished, finished))) {
        std::fprintf(stderr, "dressup-saves: the counts are whole numbers from 0 to 100000\n");
        return ExitUsage;
    }
    SaveCharacters list;
    for (int i = 0; i < base; ++i) list.BaseCharacters.push_back(MadeGirl(i, -1));
    for (int i = 0; i < finished; ++i) list.FullCharacters.push_back(MadeGirl(i, i % 7));
    list.SaveTo(_path);
    return ExitOk;
}

int Check(const std::string& _path) {
    Record& record = Read(_path);
    if (record.settings)
        std::printf("%s: settings, reads fine\n", _path.c_str());
    else
        std::printf("%s: character list with %zu base and %zu finished characters, reads fine\n",
                    _path.c_str(), record.characters->BaseCharacters.size(),
                    record.characters->FullCharacters.size());
    return ExitOk;
}
int Repeat(const std::string& _path, const std::string& _count, const std::string& _out) {
    Record& record = Read(_path);
    char* end = nullptr;
    const long count = std::strtol(_count.c_str(), &end, 10);
    if (!record.characters || end == _count.c_str() || *end != '\0' || count < 0 || count > 100000) {
        std::fprintf(stderr, "dressup-saves: repeat wants a character list and a count from 0 to 100000\n");
        return ExitUsage;
    }
    SaveCharacters many;
    const auto fill = [count](const std::vector<std::shared_ptr<SaveCharacter>>& _from,
                              std::vector<std::shared_ptr<SaveCharacter>>& _to) {
        for (long i = 0; i < count && !_from.empty(); ++i)
            _to.push_back(std::make_shared<SaveCharacter>(*_from[static_cast<size_t>(i) % _from.size()]));
    };
    fill(record.characters->BaseCharacters, many.BaseCharacters);
    fill(record.characters->FullCharacters, many.FullCharacters);
    many.SaveTo(_out);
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
        if (command == "make" && (argc == 4 || argc == 5))
            return Make(file, argv[3], argc == 5 ? argv[4] : nullptr);
        if (command == "repeat" && argc == 5) return Repeat(file, argv[3], argv[4]);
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
