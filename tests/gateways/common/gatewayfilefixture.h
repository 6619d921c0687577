#pragma once

#include "core/framefile.h"
#include "core/services.h"
#include "testenv.h"

#include <QDir>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <span>
#include <utility>
#include <vector>

// A project folder in a test program folder: a type's settings stored as its form keeps them,
// and its gateway files written there.
namespace orv::test {

class GatewayFileFixture : public ::testing::Test {
protected:
    TestEnv env;

    void SetUp() override
    {
        QDir(env.dir()).mkdir(QStringLiteral("proj"));
        env.services().project.PathProyecto = env.path(QStringLiteral("proj"));
    }
    QString projectFile(const QString& name) const { return QDir(env.path(QStringLiteral("proj"))).filePath(name); }

    // The type's settings file holding `lines` in [MODBUS], chosen as the open configuration's.
    void storeKeys(const QString& type, const QByteArray& lines)
    {
        env.services().project.FicheroConfProyecto = type;
        writeAll(projectFile(type + QStringLiteral(".ini")), "[MODBUS]\r\n" + lines);
    }

    // The finished file as written to disk.
    QByteArray generate(const QString& type, const core::FrameBytes& content)
    {
        const core::GeneratedFile f = core::writeGatewayFile(env.services(), env.services().project.PathProyecto, type, content);
        EXPECT_TRUE(f.ok) << f.error.toStdString();
        return readAll(f.path);
    }
};

// A finished gateway file from its content: the 32-bit sum of the content's bytes in front,
// little-endian.
inline QByteArray finishedFile(const QByteArray& content)
{
    std::uint32_t sum = 0;
    for (const char c : content)
        sum += static_cast<unsigned char>(c);
    QByteArray front(4, '\0');
    for (int i = 0; i < 4; ++i)
        front[i] = static_cast<char>((sum >> (8 * i)) & 0xFF);
    return front + content;
}

// BloqueModbus with ModoModbus and the keep-alive time-out, at the defaults of the
// air-conditioning gateways found at 192.168.100.246: port 502, keep-alive 30 s, TCP, RS232 at
// 9600 baud, none-1stop, slave 1 (66 bytes).
inline QByteArray keepAliveBlockAt246()
{
    return QByteArray::fromHex("31 39 32 2E 31 36 38 2E 31 30 30 2E 32 34 36 00" // IP 192.168.100.246
                               "32 35 35 2E 32 35 35 2E 32 35 35 2E 30 00 20 20" // mask
                               "00 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20" // no router
                               "F6 01 00 00"                                     // port 502
                               "00"                                              // Nagle
                               "1E 00 00 00"                                     // keep-alive 30 s
                               "02"                                              // ModoModbus: TCP
                               "00"                                              // RS232
                               "80 25 00 00"                                     // 9600 baud
                               "00"                                              // data bits
                               "00"                                              // none-1stop
                               "01");                                            // slave 1
}

// Stored keys and the bytes they change in a type's file.
struct FileChange {
    const char* name;
    const char* keys;                               // settings file lines
    std::vector<std::pair<int, const char*>> bytes; // content offset, the bytes there
};

// Each case's file equals `defaults` with its bytes changed and the sum made again.
inline void expectChanges(const QByteArray& defaults, std::span<const FileChange> cases,
                          const std::function<QByteArray(const QByteArray& keys)>& file)
{
    for (const FileChange& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray expected = defaults;
        for (const auto& [at, hex] : c.bytes)
            expected = patchedGatewayFile(expected, at, hex);
        EXPECT_EQ(file(c.keys).toHex(' '), expected.toHex(' '));
    }
}

} // namespace orv::test
