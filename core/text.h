#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

// Number and blank handling shared by every reader of stored or typed text.
namespace orv::core {

// The leading decimal number of a text: leading blanks skipped, an optional sign,
// digits with an optional "." fraction and exponent; 0 when the text does not begin
// with one. A "," ends the number: callers that accept it convert it first.
double leadingNumber(QStringView text);
// The same over received bytes, each read as its Latin-1 character.
double leadingNumber(QByteArrayView text);

// leadingNumber(), or, for a text that begins (after blanks) with "&H", the hexadecimal number
// of the digits that follow ("&H1F" 31, "&hff" 255, "&H" or "&HG" 0): the numbers of the
// types whose texts may be written either way. Other readers stay decimal.
double leadingNumberOrHex(QStringView text);

// Rounds to the nearest integer, halves to the even neighbour (12.5 -> 12, 13.5 -> 14).
// Values beyond the 64-bit range saturate.
std::int64_t roundHalfEven(double value);

// leadingNumber() rounded half to even and clamped into the 32-bit range.
int leadingInt(QStringView text);

// leadingNumber() rounded half to even for a 16-bit field; 0 when it does not fit.
int leadingInt16(QStringView text);

// The decimal digits a text begins with, as a whole number: leading blanks skipped, then, when
// `sign` is set, an optional "+" or "-"; reading stops at the first other character ("1.5" 1,
// "-3x" -3 with a sign and 0 without, no digits 0). Saturates at the 32-bit range.
int leadingDigits(QStringView text, bool sign);

// The number a text spells from its start with every blank in it skipped: an optional sign,
// digits, a decimal point and an exponent ("3 0" reads 30, "- 1 . 5" -1.5); 0 when it begins
// with no number.
double numberOfText(QStringView text);

// The number a whole text spells: blanks around it, an optional sign, digits with an optional
// "." fraction, nothing else ("05" 5, " -2.5 " -2.5); nullopt for any other text, an empty one
// included.
std::optional<double> wholeTextNumber(QStringView text);
// Trims blanks (U+0020) only; tabs and other white space stay.
QString trimBlanks(QStringView text);
// Whether a text is nothing but blanks (U+0020), or empty: trimBlanks(text).isEmpty() without a copy.
bool isBlank(QStringView text);

// "3 (9600)": the list index stored in front of a list value.
inline int listIndex(QStringView stored)
{
    return leadingInt(stored);
}

// "3 (9600)": how a list choice is stored (index, blank, shown text in parentheses).
QString listValue(int index, const QString& shown);

// "1" for a set flag, "0" for a cleared one: how a flag is stored.
QString flagText(bool on);

} // namespace orv::core
