#pragma once

#include <QByteArray>
#include <QString>
#include <array>

// The character sets a panel's texts may come in (the forms' character-set lists): the bytes
// of a cell shown as text of the chosen set and typed text turned back into those bytes. Cells,
// data files and side tables keep the bytes themselves, as Windows-1252 text, one character per
// byte; only what is shown and typed goes through the set.
namespace orv::core {

struct CharSet {
    const char* caption;  // as the lists show it
    int number;           // the Windows character-set number stored in the settings
    const char* codePage; // the converter's name
    bool rightToLeft;     // Hebrew and Arabic texts are aligned to the right
};

// The twelve sets in list order, "Western European" first.
const std::array<CharSet, 12>& charSets();

// The set of a number; an unknown number is "Western European".
const CharSet& charSet(int number);

// Bytes to text of the set; bytes that make no character of the set show as U+FFFD.
QString decodeBytes(int number, const QByteArray& bytes);
// Text of the set to bytes; false (and `bytes` untouched) when the set lacks a character.
bool encodeText(int number, const QString& text, QByteArray* bytes);

// The length of the longest start of `bytes`, at most `max` bytes, that ends where a character
// of the set ends: a cut there splits no double-byte character.
qsizetype cutAtCharacter(int number, const QByteArray& bytes, qsizetype max);

// The same for a cell, which holds its bytes as Windows-1252 text.
QString decodeCell(int number, const QString& cell);
bool encodeCell(int number, const QString& text, QString* cell);

} // namespace orv::core
