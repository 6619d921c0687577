/*
 * Builds each test's program folder in a temporary directory, with services wired to scripted
 * dialogs and a fixed clock, and adds file helpers shared by the tests.
 */
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <cctype>

namespace orv::test {

// dialogs and clock are members constructed before m_services and destroyed after it, so the
// services can use both for their whole life; the fixed time keeps time-stamped output the same on
// every run.
TestEnv::TestEnv(bool withLanguage) : clock(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)))
{
    core::AppInfo info;
    info.programDir = m_dir.path();
    m_services = std::make_unique<core::Services>(info, dialogs, clock);
    m_services->protocols.CargaProtocolos();
    m_services->protocols.setNombreProtocolo0(QStringLiteral("MODBUS"));
    if (withLanguage) {
        // QFile::copy does not overwrite an existing file, so a later copy in chooseLanguage
        // leaves this one in place.
        QFile::copy(QDir(resourcesDir()).filePath(QStringLiteral("Orvanta.LNG")), path(QStringLiteral("Orvanta.LNG")));
        m_services->language.CargaIdioma(m_services->settings);
    }
}

void TestEnv::chooseLanguage(int index)
{
    QFile::copy(QDir(resourcesDir()).filePath(QStringLiteral("Orvanta.LNG")), path(QStringLiteral("Orvanta.LNG")));
    // The choice is saved before CargaIdioma so the load picks it up.
    m_services->settings.EscribeIniApp(QStringLiteral("Configuracion"), QStringLiteral("Language"), QString::number(index));
    m_services->language.CargaIdioma(m_services->settings);
}

void TestEnv::layOutProgramFolder() const
{
    QFile::copy(QDir(resourcesDir()).filePath(QStringLiteral("Orvanta.LNG")), path(QStringLiteral("Orvanta.LNG")));
    QDir(m_dir.path()).mkdir(QStringLiteral("TemplatesMB"));
}

QString TestEnv::path(const QString& name) const
{
    return QDir(m_dir.path()).filePath(name);
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // An unreadable file reads as empty, the same as an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // A file that cannot be opened is left unwritten without notice.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QByteArray patchedGatewayFile(QByteArray file, int at, const char* hex)
{
    const QByteArray bytes = QByteArray::fromHex(hex);
    file.replace(4 + at, bytes.size(), bytes);
    // Bytes from offset 4 on are summed in 32 bits and stored little-endian in bytes 0 to 3:
    // content 01 02 03 04 gives 0A 00 00 00.
    std::uint32_t sum = 0;
    for (qsizetype i = 4; i < file.size(); ++i)
        sum += static_cast<unsigned char>(file[i]);
    for (int i = 0; i < 4; ++i)
        file[i] = static_cast<char>((sum >> (8 * i)) & 0xFF);
    return file;
}

std::string caseName(const char* text)
{
    std::string n = text;
    for (char& ch : n) {
        // The cast keeps chars above 127 from reaching isalnum as negative values.
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    }
    return n;
}

QString resourcesDir()
{
    return QStringLiteral(ORVANTA_SOURCE_DIR "/resources");
}

} // namespace orv::test
