// Reads and writes settings files made of arbitrary bytes: no read may fail or return more
// than 254 characters, a read of the file parsed once answers as a single read does, and a
// written key must read back with every other line kept.
#include "core/ansi.h"
#include "core/inifile.h"
#include "fuzzsupport.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace orv::core;

namespace {

// A section, key or value as a caller passes it: one line of Windows-1252 text.
QString oneLine(FuzzedDataProvider& in, std::size_t maxLength)
{
    QString s = fromAnsi(QByteArray::fromStdString(in.ConsumeRandomLengthString(maxLength)));
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    return s;
}

// Reads every "key=value" line of the file under the section it stands in, singly and from
// the file parsed once.
void readEveryKey(const IniFile& ini, const IniValues& values, const QStringList& lines)
{
    QString section;
    int probes = 0;
    for (const QString& line : lines) {
        const QString t = line.trimmed();
        if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
            section = t.mid(1, t.size() - 2);
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = line.left(eq);
        const QString single = ini.read(section, key, QStringLiteral("def"));
        FUZZ_CHECK(single.size() <= IniFile::kMaxValue);
        FUZZ_CHECK(values.read(section, key, QStringLiteral("def")) == single);
        FUZZ_CHECK(values.readInt(section, key, -1) == ini.readInt(section, key, -1));
        if (++probes == 8) // every read goes to the file: keep big inputs fast
            break;
    }
}

// The lines after a write: the old ones with the entry replacing one of them, inserted among
// them, or appended under a new section header.
bool keepsOtherLines(const QStringList& before, const QStringList& after, const QString& entry, const QString& header)
{
    if (after == before + QStringList{header, entry})
        return true;
    for (qsizetype i = 0; i < after.size(); ++i) {
        if (after[i] != entry)
            continue;
        QStringList rest = after;
        rest.removeAt(i);
        if (rest == before)
            return true;
        if (after.size() == before.size()) {
            QStringList replaced = before;
            replaced[i] = entry;
            if (replaced == after)
                return true;
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const QString section = oneLine(in, 40);
    QString key = oneLine(in, 40);
    key.remove(QLatin1Char('=')); // a key never holds "="
    key.remove(QLatin1Char('[')); // nor opens like a section header
    const QString value = oneLine(in, 400);
    const std::vector<std::uint8_t> rest = in.ConsumeRemainingBytes<std::uint8_t>();
    const QByteArray bytes(reinterpret_cast<const char*>(rest.data()), static_cast<qsizetype>(rest.size()));

    static const QString path = orv::fuzz::scratchPath(QStringLiteral("Fuzz.ini"));
    orv::fuzz::writeFile(path, bytes);
    const IniFile ini(path);
    const QStringList before = splitLines(fromAnsi(bytes));

    // The file parsed once answers every read below as a single read of the file does.
    const IniValues values = ini.values();
    const QString single = ini.read(section, key, QString(300, QLatin1Char('d')));
    FUZZ_CHECK(single.size() <= IniFile::kMaxValue);
    FUZZ_CHECK(values.read(section, key, QString(300, QLatin1Char('d'))) == single);
    FUZZ_CHECK(values.readInt(section, key, 7) == ini.readInt(section, key, 7));
    readEveryKey(ini, values, before);

    FUZZ_CHECK(ini.write(section, key, value).isEmpty());
    FUZZ_CHECK(ini.read(section, key, QStringLiteral("\x01missing")) == value.trimmed().left(IniFile::kMaxValue));

    QFile written(path);
    FUZZ_CHECK(written.open(QIODevice::ReadOnly));
    const QStringList after = splitLines(fromAnsi(written.readAll()));
    const QString entry = key.trimmed() + QLatin1Char('=') + value;
    const QString header = QLatin1Char('[') + section.trimmed() + QLatin1Char(']');
    FUZZ_CHECK(keepsOtherLines(before, after, entry, header));
    return 0;
}
