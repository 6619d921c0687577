/*
 * Checks that the Atersa settings load their defaults, read stored keys, save in a fixed layout
 * and read back what they save. The fixture stores a key text for the Atersa project and parses it
 * through the shared services' settings. It can also point the project at a second configuration
 * name so that save writes a file of its own, whose raw text is then compared.
 */
#include "../common/gatewayfilefixture.h"
#include "core/settings.h"
#include "gateways/atersa/atersasettings.h"

using namespace orv;
using gw::atersa::AtersaSettings;

namespace {

class AtersaSettingsFile : public test::GatewayFileFixture {
protected:
    AtersaSettings load(const QByteArray& keys)
    {
        // Each test starts from exactly the key text it passes. Keys placed before the section
        // header also reach the Modbus side, as the Gateway key shows in the second test.
        storeKeys(QStringLiteral("Atersa"), keys);
        return AtersaSettings::load(env.services().settings);
    }
    // Saved into a file of its own, as its text.
    QByteArray saved(const AtersaSettings& a)
    {
        // Switching the configuration name makes save write Saved.ini, not the file load read, so
        // the returned text holds only what save wrote. Later loads through the same settings read
        // that file back.
        env.services().project.FicheroConfProyecto = QStringLiteral("Saved");
        // EXPECT is used because gtest's ASSERT cannot sit in a function that returns a value; a
        // failed save is reported and the file is read anyway.
        EXPECT_TRUE(a.save(env.services().settings));
        return test::readAll(projectFile(QStringLiteral("Saved.ini")));
    }
};

TEST_F(AtersaSettingsFile, AProjectWithoutTheSectionOpensOnTheDefaults)
{
    // An empty key text means no Atersa section at all.
    const AtersaSettings a = load({});
    EXPECT_EQ(a.rs485, 0);
    EXPECT_EQ(a.baudios, 0);
    EXPECT_EQ(a.bits, 0);
    EXPECT_EQ(a.parityIndex, 0);
    EXPECT_EQ(a.timeout, QStringLiteral("1000"));
    EXPECT_EQ(a.timeoutInterframe, QStringLiteral("500"));
    // Device numbers run from 1 to 99, stored at indexes 0 to 98.
    for (int n = 1; n <= 99; ++n) {
        const gw::atersa::AtersaDevice& d = a.devices[static_cast<std::size_t>(n - 1)];
        EXPECT_EQ(d.name, QStringLiteral("Device %1").arg(n));
        EXPECT_EQ(d.type, QStringLiteral("CICLO"));
        EXPECT_FALSE(d.active);
    }
    EXPECT_TRUE(a.activeDevices().empty());
    EXPECT_EQ(a.side.timeout, QStringLiteral("30"));
}

TEST_F(AtersaSettingsFile, StoredValuesReadAsTheFormShowsThem)
{
    // Leading numbers are read: "1 (RS485)" gives 1, "12.5x" gives 12, Bits=3 and Paridad=-1 fall
    // back to the first item. Any nonzero activation counts, so 7 and -1 are active and 0.4 is
    // not.
    const AtersaSettings a = load("Gateway=192.168.001.010\r\n"
                                  "[Atersa]\r\nRS485=1 (RS485)\r\nBaudios=5\r\nBits=3\r\nParidad=-1\r\n"
                                  "TimeoutPolling=40000\r\nTimeoutInterframe=12.5x\r\n"
                                  "D3-Active=7\r\nD3-Name=Roof unit\r\nD3-Type=met\r\nD4-Active=0.4\r\nD98-Active=-1\r\n"
                                  "D5-Type=\r\n");
    EXPECT_EQ(a.rs485, 1);
    EXPECT_EQ(a.baudios, 5);
    EXPECT_EQ(a.bits, 0) << "a position outside the list shows the first item";
    EXPECT_EQ(a.parityIndex, 0);
    EXPECT_EQ(a.timeout, QStringLiteral("40000")) << "shown unchanged until the field is left";
    EXPECT_EQ(a.timeoutInterframe, QStringLiteral("12"));
    EXPECT_EQ(a.devices[2].name, QStringLiteral("Roof unit"));
    EXPECT_EQ(a.devices[2].type, QStringLiteral("met")) << "any text is kept";
    EXPECT_EQ(a.devices[4].type, QString()) << "an empty entry is not the default";
    // Active devices come back as 1-based numbers in ascending order.
    EXPECT_EQ(a.activeDevices(), (std::vector<int>{3, 98}));
    EXPECT_EQ(a.side.gateway, QStringLiteral("192.168.001.010"));
}

TEST_F(AtersaSettingsFile, SavesItsSectionFirstWithEveryDeviceThenTheModbusSide)
{
    AtersaSettings a = load("Slave=7\r\nGateway=192.168.001.010\r\n");
    a.rs485 = 1;
    a.baudios = 3;
    a.parityIndex = 1;
    a.timeout = QStringLiteral("250ms");
    a.timeoutInterframe = QStringLiteral("none");
    a.devices[1].active = true;
    a.devices[1].type = QStringLiteral("XYZ");
    // Each of the carriage return and the line feed is saved as a space, which keeps the name on
    // one line.
    a.devices[1].name = QStringLiteral("Line\r\none");
    const QByteArray text = saved(a);
    // The time-out text "250ms" is saved as its leading number 250, and "none", which has none, as
    // 0.
    EXPECT_TRUE(text.startsWith("[Atersa]\r\nRS485=1 (RS485)\r\nBaudios=3 (9600)\r\nBits=0 (8)\r\n"
                                "Paridad=1 (even-1stop)\r\nTimeoutPolling=250\r\nTimeoutInterframe=0\r\nNDevs=99\r\n"
                                "D1-Active=0\r\nD1-Type=CICLO\r\nD1-Name=Device 1\r\n"
                                "D2-Active=1\r\nD2-Type=XYZ\r\nD2-Name=Line  one\r\n"
                                "D3-Active=0\r\n"))
        << text.left(400).toStdString();
    EXPECT_TRUE(text.contains("\r\nD99-Name=Device 99\r\n[MODBUS]\r\nRS_TCP=1 (ModBus TCP)\r\n"));
    EXPECT_TRUE(text.contains("\r\nGateway=192.168.001.010\r\n"));
    EXPECT_TRUE(text.contains("\r\ntmoutKeepAlive_sec=30\r\n"));
    EXPECT_TRUE(text.endsWith("\r\nSlave=7\r\n")) << "the hidden slave number travels";
    // 1 section header + 7 section keys + 3 keys for each of the 99 devices + the Modbus header +
    // 11 Modbus keys = 317 line ends.
    EXPECT_EQ(text.count("\r\n"), 1 + 7 + 3 * 99 + 1 + 11);
}

TEST_F(AtersaSettingsFile, WhatIsSavedReadsBackTheSame)
{
    AtersaSettings a = load({});
    // Every seventh device, 1, 8, … 99, gives 15 devices, with types taken in turn from the first
    // four.
    for (int n = 1; n <= 99; n += 7) {
        gw::atersa::AtersaDevice& d = a.devices[static_cast<std::size_t>(n - 1)];
        d.active = true;
        d.type = gw::atersa::deviceTypes()[n % 4];
        d.name = QString(254, QLatin1Char(static_cast<char>('a' + n % 26))); // the longest name the form takes
    }
    a.baudios = 4;
    saved(a);
    const AtersaSettings back = AtersaSettings::load(env.services().settings);
    // Whole entry lists are compared, so every key must survive the round trip, including the
    // 254-character names.
    EXPECT_EQ(back.entries(), a.entries());
    EXPECT_EQ(gw::modbusSideEntries(gw::atersa::atersaModbusParams(), back.side),
              gw::modbusSideEntries(gw::atersa::atersaModbusParams(), a.side));
}

} // namespace
