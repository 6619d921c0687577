/*
 * Holds a fixed table of twelve character sets and converts between text of a set and the raw
 * bytes that cells keep as Windows-1252 text. Every function finds its set through charSet, so an
 * unknown number behaves as set 0, Western European. Set 0 goes through fromAnsi and toAnsi
 * instead of a QStringDecoder. The cell functions wrap the byte functions: a cell's characters are
 * turned back into bytes with toAnsi, and bytes are stored into a cell with fromAnsi.
 */
#include "core/charset.h"

#include "core/ansi.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace orv::core {

const std::array<CharSet, 12>& charSets()
{
    // Built once on the first call; the order here is the order in which the lists show the sets.
    static const std::array<CharSet, 12> sets = {{
        {"Western European", 0, "windows-1252", false},
        {"Eastern Europe", 238, "windows-1250", false},
        {"Hebrew", 177, "windows-1255", true},
        {"Russian", 204, "windows-1251", false},
        {"Greek", 161, "windows-1253", false},
        {"Turkish", 162, "windows-1254", false},
        {"Baltic", 186, "windows-1257", false},
        {"Arabic", 178, "windows-1256", true},
        {"Japanese", 128, "Shift_JIS", false},
        {"Simplified Chinese", 134, "GBK", false},
        {"Traditional Chinese", 136, "Big5", false},
        {"Korean", 129, "CP949", false},
    }};
    return sets;
}

const CharSet& charSet(int number)
{
    for (const CharSet& set : charSets()) {
        if (set.number == number)
            return set;
    }
    // The fallback for any number not in the table.
    return charSets().front();
}

QString decodeBytes(int number, const QByteArray& bytes)
{
    const CharSet& set = charSet(number);
    // Western European is the cells' own form: every byte keeps its character.
    if (set.number == 0)
        return fromAnsi(bytes);
    QStringDecoder decoder(set.codePage);
    // When the named codec is unavailable, the bytes are shown as Windows-1252, the same as set 0.
    if (!decoder.isValid())
        return fromAnsi(bytes);
    return decoder.decode(bytes);
}

bool encodeText(int number, const QString& text, QByteArray* bytes)
{
    const CharSet& set = charSet(number);
    QByteArray out;
    if (set.number == 0) {
        out = toAnsi(text);
        // The round trip rejects characters the code page lacks: toAnsi turns a CJK character into
        // '?', which decodes back differently.
        if (fromAnsi(out) != text)
            return false;
    } else {
        QStringEncoder encoder(set.codePage, QStringConverter::Flag::Stateless);
        if (!encoder.isValid())
            return false;
        out = encoder.encode(text);
        // Besides encoder errors, the decoded bytes must equal the text exactly, so any
        // substitution made while encoding fails the call and leaves `bytes` untouched.
        if (encoder.hasError() || decodeBytes(number, out) != text)
            return false;
    }
    *bytes = std::move(out);
    return true;
}

qsizetype cutAtCharacter(int number, const QByteArray& bytes, qsizetype max)
{
    if (bytes.size() <= max)
        return bytes.size();
    if (max <= 0)
        return 0;
    const CharSet& set = charSet(number);
    QStringDecoder decoder(set.codePage);
    // In set 0, or without a codec, every byte is a whole character, so `max` is always a valid
    // cut.
    if (set.number == 0 || !decoder.isValid())
        return max;
    // Fed one byte at a time, the decoder gives nothing while a character is still open.
    qsizetype cut = 0;
    // Example for a double-byte set with max 3 and bytes lead, trail, lead, trail: byte 1
    // completes a character, so cut becomes 2. Byte 2 only opens a character, so cut stays 2.
    for (qsizetype i = 0; i < max; ++i) {
        const QString piece = decoder.decode(QByteArrayView(bytes.constData() + i, 1));
        if (!piece.isEmpty())
            cut = i + 1;
    }
    return cut;
}

QString decodeCell(int number, const QString& cell)
{
    // For set 0 the cell's characters already are the text.
    return charSet(number).number == 0 ? cell : decodeBytes(number, toAnsi(cell));
}

bool encodeCell(int number, const QString& text, QString* cell)
{
    QByteArray bytes;
    if (!encodeText(number, text, &bytes))
        return false;
    *cell = fromAnsi(bytes);
    return true;
}

} // namespace orv::core
