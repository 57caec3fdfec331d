#pragma once
// The loading the game's scenes use: never stops the game on a bad save file. A damaged file is moved
// aside under a fresh name (never deleted or overwritten), the reason is logged, and the game goes on
// with the default record, which is written in its place.
#include <memory>
#include <string>

#include "game/state/SaveFileError.h"
#include "platform/core/Log.h"
#include "platform/services/Files.h"

namespace SaveFileRecovery {
// Record needs static LoadFrom(path), SaveTo(path) and a _makeDefault callable; _what names the default
// in the log ("the default settings").
template <class Record, class MakeDefault>
std::shared_ptr<Record> Load(const std::string& _path, MakeDefault _makeDefault, const std::string& _what) {
    auto writeDefault = [&](const std::shared_ptr<Record>& _record) {
        try {
            _record->SaveTo(_path);
        } catch (const SaveFileError& error) {
            Log::Error(std::string("<<< Saves >>> Can't write ") + _what + ": " + error.what());
        }
    };
    if (!Files::Exists(_path)) {
        std::shared_ptr<Record> record = _makeDefault();
        writeDefault(record);
        return record;
    }
    try {
        return Record::LoadFrom(_path);
    } catch (const SaveFileError& error) {
        std::shared_ptr<Record> record = _makeDefault();
        std::string aside;
        Files::Result moved = Files::MoveAside(_path, "damaged", aside);
        if (moved) {
            Log::Error(std::string("<<< Saves >>> Can't read ") + error.what() + "; kept the file as " +
                       aside + " and going on with " + _what);
            writeDefault(record);
        } else {
            // Left where it is; nothing is written over it here.
            Log::Error(std::string("<<< Saves >>> Can't read ") + error.what() +
                       "; can't set it aside either (" + moved.Error + "); going on with " + _what);
        }
        return record;
    } catch (const std::exception& error) {
        Log::Error(std::string("<<< Saves >>> Can't read ") + _path + ": " + error.what() +
                   "; going on with " + _what);
        return _makeDefault();
    }
}
}  // namespace SaveFileRecovery
