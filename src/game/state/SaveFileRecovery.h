#pragma once
// The loading the game's scenes use: never stops the game on a bad save file.
// - A file that was read whole and does not parse is damaged: it is moved aside under a fresh name (never
//   deleted or overwritten), the reason is logged, and the default record is written in its place. When
//   part of it could be salvaged, it is copied aside instead and stays in place until the salvaged
//   record is written over it.
// - A file that could not be read at all (an I/O error, too large, not a regular file, memory running
//   out, anything unexpected) may still hold her characters: it stays where it is, untouched, the game
//   goes on with the default record in memory, and saves to that file are refused until it loads.
#include <exception>
#include <functional>
#include <memory>
#include <new>
#include <string>

#include "game/state/SaveFileError.h"
#include "game/state/SaveProblem.h"
#include "platform/core/Log.h"
#include "platform/services/Files.h"

namespace SaveFileRecovery {
// Files that could not be read; nothing is written over them until a load of them succeeds.
void Hold(const std::string& _path, const std::string& _reason);
void Release(const std::string& _path);
bool Held(const std::string& _path);
void ReleaseAll();
// Throws SaveFileError (NotWritten) when _path is held.
void RefuseIfHeld(const std::string& _path);

// Record needs static LoadFrom(path), SaveTo(path) and a _makeDefault callable; _what names the default
// in the log ("the default settings"). _tellPlayer, when given, is what she reads if the file can't be
// read. _salvage, when given, makes the record from a damaged file before it is set aside (nothing:
// the default); a salvaged record is not written here.
template <class Record, class MakeDefault>
std::shared_ptr<Record> Load(const std::string& _path, MakeDefault _makeDefault, const std::string& _what,
                             const char* _tellPlayer = nullptr,
                             std::function<std::shared_ptr<Record>()> _salvage = nullptr) {
    auto writeDefault = [&](const std::shared_ptr<Record>& _record) {
        try {
            _record->SaveTo(_path);
        } catch (const SaveFileError& error) {
            Log::Error(std::string("<<< Saves >>> Can't write ") + _what + ": " + error.what());
        }
    };
    auto keepUnread = [&](const std::string& _reason) {
        Hold(_path, _reason);
        Log::Error("<<< Saves >>> Can't read " + _reason + "; left it as it is, going on with " + _what +
                   ", and nothing will be saved over it until it reads");
        if (_tellPlayer) SaveProblem::Tell(_tellPlayer);
        return _makeDefault();
    };
    if (!Files::Exists(_path)) {
        std::shared_ptr<Record> record = _makeDefault();
        writeDefault(record);
        Release(_path);
        return record;
    }
    try {
        std::shared_ptr<Record> record = Record::LoadFrom(_path);
        Release(_path);
        return record;
    } catch (const SaveFileError& error) {
        if (error.What() != SaveFileError::Kind::Damaged) return keepUnread(error.what());
        std::shared_ptr<Record> record = _salvage ? _salvage() : nullptr;
        const bool salvaged = record != nullptr;
        if (!salvaged) record = _makeDefault();
        std::string aside;
        // A salvaged record is written only once she goes on; until then the damaged file stays where
        // it is (a copy aside), so a start that ends before that salvages it again and tells her again.
        Files::Result moved =
            salvaged ? Files::CopyAside(_path, "damaged", aside) : Files::MoveAside(_path, "damaged", aside);
        if (moved) {
            Log::Error(std::string("<<< Saves >>> Can't read ") + error.what() + "; kept the file as " +
                       aside + " and going on with " + _what);
            Release(_path);
            if (!salvaged) writeDefault(record);
        } else {
            // Left where it is; nothing is written over it.
            Hold(_path, moved.Error);
            Log::Error(std::string("<<< Saves >>> Can't read ") + error.what() +
                       "; can't set it aside either (" + moved.Error + "); going on with " + _what);
        }
        return record;
    } catch (const std::bad_alloc&) {
        return keepUnread(_path + ": out of memory while reading it");
    } catch (const std::exception& error) {
        return keepUnread(_path + ": " + error.what());
    } catch (...) {
        return keepUnread(_path + ": an unexpected error");
    }
}
}  // namespace SaveFileRecovery
