#pragma once
// What a character's name may hold: up to MaxLength characters that the game's font draws. Control
// characters, line breaks and invisible formatting marks are never kept, so the name plate shows
// exactly what is stored.
#include <string>

namespace NameRules {
inline constexpr int MaxLength = 24;  // characters (code points)

// Whether _c may be part of a name (the font in use must draw it).
bool Accepts(char32_t _c);
// Whether _c is a letter or sign meant to be seen (not a control character or invisible mark), so that
// refusing it means no font here draws it.
bool Printable(char32_t _c);
// _name with every character Accepts refuses dropped (broken UTF-8 too), cut to MaxLength.
std::string Clean(const std::string& _name);
// The name as stored: cleaned, without spaces at either end ("" for a name of spaces only).
std::string Tidy(const std::string& _name);
}  // namespace NameRules
