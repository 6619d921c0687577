#pragma once

#include "core/gridmodel.h"
#include "core/services.h"
#include "gateways/knx/knxsettings.h"
#include "gateways/knx/knxtable.h"
#include "testenv.h"

#include <QStringList>
#include <cstdint>
#include <initializer_list>

// A KNX project in a temporary folder: its table over a plain grid model (built as the form
// builds it) and its settings as an empty KNX.ini gives them.
namespace orv::test {

struct KnxProject {
    TestEnv env;
    core::GridModel grid;
    core::Columnas gridColumns;
    bool changed = false;
    gw::knx::KnxTable table{grid, gridColumns, changed, env.services().language};
    gw::knx::KnxSettings settings;

    explicit KnxProject(int firmware = 0, int capacity = 0)
    {
        core::ProjectState& p = env.services().project;
        p.PathProyecto = env.dir();
        p.FicheroConfProyecto = QStringLiteral("KNX");
        p.ProtocoloActual = gw::knx::kKnx;
        table.ConfigGrid();
        table.setFirmware(*gw::knx::knxFirmware(firmware));
        table.setCapacity(gw::knx::knxCapacity(capacity));
        settings = gw::knx::KnxSettings::load(env.services().settings);
    }

    // Cells of columns 1..14 of the fixed row 1.
    void setFixed(const QStringList& cells) { put(1, cells); }
    // Appends a row with the cells of columns 1..14.
    int add(const QStringList& cells)
    {
        const int r = grid.Rows();
        grid.setRows(r + 1);
        grid.setText(r, 0, QString::number(r));
        put(r, cells);
        return r;
    }

private:
    void put(int r, const QStringList& cells)
    {
        for (int c = 0; c < cells.size(); ++c)
            grid.setText(r, c + 1, cells[c]);
    }
};

// Little-endian pieces of an expected file, written out by hand.
inline QByteArray le16(int v)
{
    const auto u = static_cast<std::uint16_t>(v);
    QByteArray b(2, '\0');
    b[0] = static_cast<char>(u & 0xFF);
    b[1] = static_cast<char>(u >> 8);
    return b;
}
inline QByteArray le32(std::int64_t v)
{
    const auto u = static_cast<std::uint32_t>(v);
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    return b;
}
inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b.append(static_cast<char>(v));
    return b;
}

// Firmware 2 with every branch of the gateway file: two rows without a group address, a group
// above 32767, a listen-only group whose listeners differ in EIS, three bit points on one
// register, a 32-bit point, U and U2, an active communication-error point, every frame value off
// its default, hidden timings below their minima and an inactivity time-out above its bound.
// For a project made with KnxProject(2, 1).
inline void fillFirmware2(KnxProject& p)
{
    p.setFixed({"0-Error com. KNX", "Error com. KNX", "", "", "", "", "", "", "", "1-16 bits unsigned", "50", "", "0-R", "1-Si"});
    p.add({"1-Data", "no group A", "5 - Float (16 bit)", "", "2/0/5", "", "W", "", "", "2-16 bits signed", "10", "", "0-R",
           "1-Si"});
    p.add({"1-Data", "no group B", "9 - Float IEEE (32 bit)", "", "2/0/5", "", "W", "", "", "5-32 bits unsigned", "20", "", "0-R",
           "1-Si"});
    p.add({"1-Data", "high", "1 - Switching (1 bit)", "16/0/0", "", "R", "W", "T", "", "1-16 bits unsigned", "30", "", "1-RW",
           "1-Si"});
    p.add({"1-Data", "bit 0", "1 - Switching (1 bit)", "1/0/1", "", "", "W", "", "U", "4-16 bits digitals", "100", "0", "0-R",
           "1-Si"});
    p.add({"1-Data", "bit 1", "1 - Switching (1 bit)", "1/0/2", "3/0/1", "", "W", "", "U2", "4-16 bits digitals", "100", "1",
           "0-R", "1-Si"});
    p.add({"1-Data", "bit 7", "1 - Switching (1 bit)", "1/0/3", "", "", "W", "", "", "4-16 bits digitals", "100", "7", "0-R",
           "1-Si"});
    p.add({"1-Data", "inactive", "1 - Switching (1 bit)", "1/0/1", "", "", "W", "", "", "1-16 bits unsigned", "30", "", "0-R",
           "0-No"});

    gw::knx::KnxSettings& s = p.settings;
    s.side.ip = QStringLiteral("10.1.2.3");
    s.side.netMask = QStringLiteral("255.255.0.0");
    s.side.gateway = QStringLiteral("10.1.2.254");
    s.side.port = QStringLiteral("5020");
    s.side.nagle = 3;
    s.side.otherTimeout = QStringLiteral("70000");
    s.side.timeout = QStringLiteral("45");
    s.side.mode = 2;
    s.side.rtu.front() = {1, 4, 0, 2, QStringLiteral("17")};
    s.DetecChangeWriteMB = false;
    s.BitAccessMB = true;
    s.tS_ChekEIB = QStringLiteral("2");
    s.tMS_WaitUpdate = QStringLiteral("10");
    s.tMS_WaitInConect = QStringLiteral("500");
    s.UpdateOnResetoErrEIB = true;
    s.PhyAdd = QStringLiteral("1.2.3");
    s.tS_DelayUpdateBus = QStringLiteral("12");
    s.ByteOrder32 = 2;
}

// Its content, worked out by hand, dated 2024/01/02 03:04:05.
inline QByteArray firmware2Content()
{
    const auto text16 = [](const char* text) {
        const QByteArray t(text);
        return t + '\0' + QByteArray(15 - t.size(), ' ');
    };
    QByteArray head("QUENDERLIN-RUZ--KNX-V.3.0 2024/01/02 03:04:05");
    head += QByteArray(62 - head.size(), ' ') + "\r\n";
    // Records in group order: the two rows without a group, 1/0/1..1/0/3, the listen-only
    // 2/0/5 and 3/0/1, then 16/0/0 (32768) last.
    const auto record = [](int group, int registerNo, int start, int num, int flags, int eis, int updateGroup, int bit) {
        return le16(group) + le16(registerNo) + le16(start) + bytes({num, flags, eis, 0}) + le16(updateGroup) + bytes({bit});
    };
    return head + QByteArray(64, ' ') + text16("10.1.2.3") + text16("255.255.0.0") + text16("10.1.2.254") + le32(5020)
           + bytes({1}) + le32(65535) + bytes({0, 1}) + le32(19200) + bytes({0, 2, 17, 0}) + le32(45)
           + bytes({3, 1, ' '})
           // own part
           + le32(5) + le32(50) + le32(100) + le32(100) + le32(100) + le32(6000) + bytes({1}) + le32(0x1203) + bytes({1})
           + le16(50) + bytes({9, 2}) + QByteArray(11, ' ') + le16(2) + le16(8) + record(0, 10, -1, 0, 4, 5, 0, 0)
           + record(0, 20, -1, 0, 4, 9, 0, 0) + record(2049, 100, -1, 0, 5, 1, 2049, 0) + record(2050, 100, -1, 0, 5, 1, 6145, 1)
           + record(2051, 100, -1, 0, 4, 1, 2051, 7) + record(4101, -1, 0, 2, 4, 5, 0, 0) + record(6145, -1, 2, 1, 4, 1, 0, 0)
           + record(32768, 30, -1, 0, 14, 1, 32768, 0) + le16(3) + le16(0) + le16(1)
           + le16(3) // the two listeners of 2/0/5, the one of 3/0/1
           + le16(8) // points: the 32-bit one counts two
           + le16(5) + le16(9) + le16(0x2000) + le16(19) + le16(0x5001) + le16(29) + le16(0x9007) + le16(49) + le16(0x1000)
           + le16(99) + le16(0x4002);
}

} // namespace orv::test
