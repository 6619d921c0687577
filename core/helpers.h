#pragma once

#include <QObject>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <span>

// Small shared routines of the forms, the gateway-file writers and the main window:
// addresses, text reshaping, hexadecimal bytes, pair sorting, folder check and short waits.
namespace orv::core {

class Services;

// --- IPv4 addresses -------------------------------------------------------------------------

// The four fields of a dotted address as plain decimal numbers ("192.168.001.010" ->
// "192.168.1.10"), ignoring anything after the fourth field; empty when a field is missing,
// blank, negative or above 255. A field's value is its leading number after blanks ("10a"
// reads 10, "a" reads 0); a field of any length is read without overflow.
QString NormalizaIP(QStringView text);

// True exactly when the text is already in its NormalizaIP form (never for the empty text).
bool EsIPValida(QStringView text);

// True when NormalizaIP reads the address the text spells and only writes it anew: each of four
// fields a whole number, with leading zeros, a sign or blanks around it at most. False where it
// would make another address of it (a field such as "10a" or "a" read by its leading number, a
// field after the fourth dropped) or none.
bool addressReadAsWritten(QStringView text);

// --- Text -----------------------------------------------------------------------------------

// Every occurrence of `find` replaced, scanning left to right; a replacement is never
// scanned again. An empty `find` leaves the text as it is.
QString Reemplaza(const QString& text, const QString& find, const QString& replacement);

// The first "," becomes "." (numbers typed with a decimal comma); returns the changed text.
QString ComaAPunto(QString& text);

// Returns the part before the first "," and leaves in `text` what follows it; without a
// comma returns the whole text and leaves `text` empty.
QString ExtraeCampoComa(QString& text);

// Reverses the characters inside each consecutive group of n (the last may be shorter).
// An n below 1 leaves the text unchanged.
QString InvierteGrupos(QStringView text, int n);

// Reverses the order of the text's units for right-to-left fonts: a run of characters that
// are neither blanks nor of code 128 or above is one unit and keeps its order; each blank
// and each character of code 128 or above is a unit by itself.
QString InvierteOrdenPalabras(QStringView text);

// Reads hexadecimal pairs from the end of the text, last pair first, one character per pair
// whose Windows-1252 byte is the pair's value; an odd first digit is ignored. A pair that
// is not hexadecimal reads as its leading hexadecimal digit, or 0.
QString HexABytesInvertido(QStringView hex);

// --- Collections ----------------------------------------------------------------------------

// A row number with the key it is sorted by.
struct OrderPair {
    std::int32_t gridRow = 0;
    std::int32_t keyValue = 0;
};

// Sorts pairs by ascending key; equal keys keep their order.
void OrdenaPares(std::span<OrderPair> pares);

// True when the keyed collection holds a non-empty text under the key (QHash or QMap of
// QString to QString).
template <typename Collection> bool ExisteEnColeccion(const Collection& collection, const QString& key)
{
    const auto it = collection.constFind(key);
    return it != collection.constEnd() && !it.value().isEmpty();
}

// --- Files ----------------------------------------------------------------------------------

// True when a file or folder of that path exists; otherwise shows the critical box
// "Erroralacc", CR, path, captioned with the program's title, and returns false.
bool ExisteDirectorio(Services& services, const QString& path);

// --- Waiting --------------------------------------------------------------------------------

// Runs `then` once at least `seconds` have passed, from the event loop, without a nested
// loop: the caller returns at once and carries on in `then`. Nothing runs when `context`
// is destroyed first.
void Espera(double seconds, const QObject* context, std::function<void()> then);

} // namespace orv::core
