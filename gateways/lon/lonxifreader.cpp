/*
 * Turns the lines of an XIF file into import-list entries with a three-state reader. CargaXif
 * reads the file's text and hands its lines to readXif. readXif takes the version from the first
 * line. It then waits for a VAR record, takes the next line as that record's flags, and takes the
 * next line with an asterisk after its first character as the type. SeparaCampos fills two field
 * arrays that last across records, and each known type is looked up in the SNVT table, whose
 * consecutive rows with that number give one entry each. Unknown and user-defined types give
 * warning entries; types 92 and 93 give nothing unless asked for.
 */
#include "gateways/lon/lonxifreader.h"

#include "core/ansi.h"
#include "core/text.h"
#include "gateways/lon/lonsnvttable.h"

#include <cmath>

namespace orv::gw::lon {

namespace {

// A single blank fills every cell an entry leaves empty.
const QString kBlank = QStringLiteral(" ");

// A field read as a number: its leading number rounded, 0 when there is none.
std::int64_t numberAt(const QString& text)
{
    return core::roundHalfEven(core::leadingNumber(text));
}

// A warning entry has no index or access, but it keeps the variable's name so the list shows which
// variable it concerns.
XifEntry showNotice(const QString& snvt, const QString& textValue, const QString& variable)
{
    return {snvt, textValue, kBlank, kBlank, variable};
}

// The version as the list shows it: the whole number with "##.0##", so 4 reads "4.0".
QString versionText(std::int64_t v)
{
    return QString::number(v) + QStringLiteral(".0");
}

// Whether a value fits a signed 16-bit number; a version, index, array size or type outside this
// range is not taken as it stands.
bool cabe16(std::int64_t v)
{
    return v >= -32768 && v <= 32767;
}

// The reader waits for a VAR line, then for the line after it, then for the type line.
enum class Estado { EsperaVar, EsperaFlags, EsperaTipo };

} // namespace

double VersionXif(QStringView linea)
{
    const QLatin1String keyValue("XIF Version");
    const qsizetype at = linea.indexOf(keyValue);
    if (at < 0)
        return 0;
    // The number is read from just after the key, so "XIF Version 4.1" gives 4.1.
    return core::numberOfText(linea.mid(at + keyValue.size()));
}

void SeparaCampos(QString& linea, CamposXif& campos)
{
    // Without a blank, both the line and the fields are left as they were, so the fields keep the
    // previous line's values.
    if (!linea.contains(QLatin1Char(' ')))
        return;
    // Splitting at each single blank means two blanks in a row give an empty field, which moves
    // every later field up one place.
    const QStringList parts = linea.split(QLatin1Char(' '));
    // Part i of the split goes to element i + 1; element 0 is never written.
    for (qsizetype i = 0; i < parts.size() && i < 20; ++i)
        campos[static_cast<std::size_t>(i + 1)] = parts[i];
    linea.clear();
}

std::vector<XifEntry> readXif(const QString& fileName, const QStringList& textLines, const SnvtTable& tbl, bool nodeObjectVars)
{
    std::vector<XifEntry> out;
    out.push_back({kBlank, QStringLiteral("<<") + fileName + QStringLiteral(">>\""), kBlank, kBlank, kBlank});
    if (textLines.isEmpty())
        return out;
    const double wasRead = VersionXif(textLines.front());
    // Rounding comes before the zero test, so a version such as 0.4 reads as 0 and the file ends
    // after its header.
    const std::int64_t version = core::roundHalfEven(wasRead);
    if (version == 0)
        return out;
    // A version no 16-bit whole number holds cannot be converted: the line is told as unreadable
    // and, as after any failed conversion, the entries so far are all the file gives.
    if (!std::isfinite(wasRead) || !cabe16(version)) {
        out.push_back({kBlank, QStringLiteral("XIF Version unreadable"), kBlank, kBlank, kBlank});
        return out;
    }
    out.push_back({kBlank, QStringLiteral("XIF Version ") + versionText(version), kBlank, kBlank, kBlank});

    // The two field arrays live for the whole file: a short line leaves the fields of an
    // earlier one in place.
    CamposXif a;
    CamposXif b;
    Estado state = Estado::EsperaVar;
    std::int64_t itemIndex = 0;
    std::int64_t sizeValue = 0;
    std::int64_t addr = 0;
    std::int64_t configuracion = 0;
    for (qsizetype n = 1; n < textLines.size(); ++n) {
        QString textLine = core::trimBlanks(textLines[n]);
        if (textLine.isEmpty() || textLine.startsWith(QLatin1Char('*')) || textLine.startsWith(QLatin1Char('#')))
            continue;
        switch (state) {
        case Estado::EsperaVar:
            if (!textLine.startsWith(QLatin1String("VAR")))
                break;
            SeparaCampos(textLine, a);
            // Field 2 is the variable's name, field 3 its index and field 6 its array size, where
            // 0 means a single variable.
            itemIndex = numberAt(a[3]);
            sizeValue = numberAt(a[6]);
            // Index and array size are 16-bit numbers: a record with others is passed over.
            if (!cabe16(itemIndex) || !cabe16(sizeValue))
                break;
            state = Estado::EsperaFlags;
            break;
        case Estado::EsperaFlags:
            // The line right after a VAR record, whatever it holds, is taken as its flags line.
            SeparaCampos(textLine, b);
            // A nonzero field 4 marks the variable R and zero marks it W; a nonzero field 13 turns
            // a type-0 notice into the UCPT one.
            addr = numberAt(b[4]);
            configuracion = numberAt(b[13]);
            state = Estado::EsperaTipo;
            break;
        case Estado::EsperaTipo: {
            // The search starts after the first character; a line without a later asterisk leaves
            // the reader still waiting for the type.
            const qsizetype star = textLine.indexOf(QLatin1Char('*'), 1);
            if (star < 0)
                break;
            // The state resets before any skip, so every exit below goes on to look for the next
            // VAR record.
            state = Estado::EsperaVar;
            const std::int64_t type = numberAt(textLine.left(star));
            const QString& variable = a[2];
            if (!nodeObjectVars && (type == 92 || type == 93))
                break;
            if (type == 0) {
                out.push_back(
                    configuracion != 0
                        ? showNotice(QStringLiteral("!!!"),
                                     QStringLiteral("!! UCPT defined found see inside the XIF file to configure !!!"), variable)
                        : showNotice(QStringLiteral("!!!"),
                                     QStringLiteral("!! UNVT defined found see inside the XIF file to configure !!!"), variable));
                break;
            }
            // A type outside 16 bits is never looked up and counts as unknown, just like a table
            // miss (index 0).
            const int k0 = cabe16(type) ? tbl.IndiceNumeroSNVT(static_cast<int>(type)) : 0;
            if (k0 == 0) {
                out.push_back(showNotice(QStringLiteral("!! ") + QString::number(type) + QStringLiteral(" !!"),
                                         QStringLiteral("!! SNVT not defined in file Lon.snvt !!!"), variable));
                break;
            }
            // An array lists each element; a single variable once.
            std::int64_t idx = itemIndex;
            // For an array, j runs from 1 to size and each element takes the next index: index 10
            // with size 3 gives indexes 10, 11 and 12 and names ending _1, _2 and _3. A single
            // variable runs once with j 0, and a negative size gives no entries.
            for (std::int64_t j = sizeValue != 0 ? 1 : 0; j <= sizeValue; ++j) {
                // Only the rows from k0 on that share the type number are taken; the walk stops at
                // the first row of another type or past NumSNVT.
                for (int k = k0; k <= tbl.NumSNVT() && tbl.TablaSNVT(k).Indice == type; ++k) {
                    const RegSNVT& r = tbl.TablaSNVT(k);
                    if (!r.Importable)
                        continue;
                    QString descriptionText = variable;
                    const qsizetype pointEntry = r.Nombre.indexOf(QLatin1Char('.'));
                    // With filter 0, the row name from its first dot onward is appended: variable
                    // "nvoA" and row "x.y" give "nvoA.y".
                    if (r.Filtro == 0 && pointEntry >= 0)
                        descriptionText += r.Nombre.mid(pointEntry);
                    if (sizeValue != 0)
                        descriptionText += QLatin1Char('_') + QString::number(j);
                    out.push_back({QString::number(type), r.Nombre, QString::number(idx),
                                   addr != 0 ? QStringLiteral("R") : QStringLiteral("W"), descriptionText});
                }
                if (sizeValue != 0)
                    ++idx;
            }
            break;
        }
        }
    }
    return out;
}

std::vector<XifEntry> readXifText(const QString& fileName, const QString& textValue, const SnvtTable& tbl, bool nodeObjectVars)
{
    return readXif(fileName, core::splitLines(textValue), tbl, nodeObjectVars);
}

XifLoad CargaXif(const QString& carpeta, const QString& fichero, const SnvtTable& tbl, bool nodeObjectVars,
                 std::vector<XifEntry>& lista, double* version)
{
    // The file is read as ANSI text; if that fails, the function returns before lista is touched.
    const core::AnsiText textValue = core::readAnsiText(carpeta + fichero);
    if (!textValue.ok)
        return XifLoad::Unreadable;
    const QStringList textLines = core::splitLines(textValue.text);
    const std::vector<XifEntry> entryList = readXif(fichero, textLines, tbl, nodeObjectVars);
    // Entries are appended after those already in the list, so several files build one list.
    lista.insert(lista.end(), entryList.begin(), entryList.end());
    const QStringView first = textLines.isEmpty() ? QStringView() : QStringView(textLines.front());
    if (version)
        *version = first.isEmpty() ? 0 : VersionXif(first);
    // A version entry follows the header whenever the first line gives a version the reader takes.
    if (entryList.size() > 1)
        return XifLoad::Listed;
    // When only the header was listed, a first line that contains the key marks a version that
    // rounded to 0; any other first line marks a file that is not XIF.
    return first.contains(QLatin1String("XIF Version")) ? XifLoad::VersionZero : XifLoad::NotXif;
}

} // namespace orv::gw::lon
