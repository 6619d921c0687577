#pragma once

#include "core/gridmodel.h"
#include "gateways/cerberus/cerberuspoints.h"
#include "testenv.h"

#include <QByteArray>
#include <QStringList>
#include <array>
#include <initializer_list>

// A W configuration worked out by hand and the gateway file it makes: the grid, then the
// content the writer must produce for it with every setting at its default.
namespace orv::test::cerberusgolden {

// A points-grid row: CSX, sector, DMS, ADF, description, AddMB, E/S, A/D, Activa.
using Fila = std::array<const char*, 9>;

// Adds a row below the others holding the cells of columns 1 to 9.
inline void appendRow(core::GridModel& grid, const QStringList& cells)
{
    const int r = grid.Rows();
    grid.setRows(r + 1);
    grid.setText(r, 0, QString::number(r));
    for (int c = 0; c < static_cast<int>(cells.size()); ++c)
        grid.setText(r, c + 1, cells[c]);
}

inline void appendRow(core::GridModel& grid, const Fila& f)
{
    QStringList cells;
    for (const char* cell : f)
        cells << QString::fromLatin1(cell);
    appendRow(grid, cells);
}

inline core::GridModel gridOf(std::initializer_list<Fila> rows)
{
    core::GridModel grid(1, gw::cerberus::kColumnCount);
    for (const Fila& f : rows)
        appendRow(grid, f);
    return grid;
}

constexpr Fila kErrorCom8{"1 Comunication error with Cerberus", "-", "-", "-", "Comms", "8", "0-Ent", "0-Ana", "1-Si"};
constexpr Fila kSync9{"2 Force synchronization of registers", "-", "-", "-", "Sync", "9", "1-Sal", "0-Ana", "1-Si"};

// The bytes of a finished file: the sum of the content in front.
inline QByteArray finished(const QByteArray& content)
{
    return test::patchedGatewayFile(QByteArray(4, '\0') + content, 0, "");
}

// Header, filler and Modbus block of every key at its default (TCP only), up to offset 194;
// the clock of the tests stands at 2026/03/04 05:06:07.
inline QByteArray frameHead(const char* version)
{
    return QByteArray("QUENDERLIN-RUZ-CERBERUSMK7022") + version + " 2026/03/04 05:06:07" + QByteArray(7, ' ') + "\r\n"
           + QByteArray(64, ' ')
           + QByteArray::fromHex("31 39 32 2E 31 36 38 2E 30 2E 31 00 20 20 20 20" // 192.168.0.1
                                 "32 35 35 2E 32 35 35 2E 32 35 35 2E 30 00 20 20" // 255.255.255.0
                                 "00 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20" // no router
                                 "F6 01 00 00"                                     // port 502
                                 "00"                                              // Nagle off
                                 "1E 00 00 00"                                     // inactivity 30 s
                                 "01"                                              // Modbus TCP only
                                 "00"                                              // RS232
                                 "B0 04 00 00"                                     // 1200 baud
                                 "00"                                              // data bits
                                 "00"                                              // none-1stop
                                 "01");                                            // slave 1
}

// Offsets 201..214 at the defaults: 600 baud, 8 bits, no parity, no pause, time-out 0, then
// the communication-error register and 3 blanks.
inline QByteArray panelLine(const char* errorRegister)
{
    return QByteArray::fromHex(QByteArray("58 02 00 00 00 00 00 00 00") + errorRegister) + "   ";
}

inline QByteArray statesW()
{
    return QByteArray::fromHex("0F 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E"
                               "09 64 65 66 67 68 69 6A 6B 6C");
}

inline QByteArray statesPlain()
{
    return QByteArray::fromHex("12 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11");
}

// The seven clock records and their registers 0..6, kind 2, writable.
inline QByteArray clockRecords()
{
    return QByteArray(7 * 6, '\0');
}
inline QByteArray clockRegisters()
{
    return QByteArray::fromHex("00 00 00 A0 01 00 01 A0 02 00 02 A0 03 00 03 A0 04 00 04 A0 05 00 05 A0 06 00 06 A0");
}

// Both fixed rows, station A/12 with its elements out of order, station B/3 and an inactive row.
inline core::GridModel goldenGridW()
{
    return gridOf({
        kErrorCom8,
        kSync9,
        {"1501 ELEM. DS11-I Interactive sensor", "A", "12", "0010", "p1", "20", "0-Ent", "1-Dig", "1-Si"},
        {"1502 ELEM. DS11-I Manual call point", "A", "12", "0002", "p2", "21", "1-Sal", "1-Dig", "1-Si"},
        {"1508 ELEM. DS11-A Analog plus", "A", "12", "0005", "p3", "22", "2-E/S", "1-Dig", "1-Si"},
        {"1601 ZONE. Single logic", "B", "3", "0001", "z", "30", "0-Ent", "1-Dig", "1-Si"},
        {"1501 ELEM. DS11-I Interactive sensor", "C", "5", "0001", "off", "40", "0-Ent", "1-Dig", "0-No"},
    });
}

// Its content (the checksum not in front) at the clock of the tests.
inline QByteArray goldenContentW()
{
    return frameHead("-V.2.0") + QByteArray::fromHex("02") + QByteArray(6, ' ') + panelLine("07 00") + statesW()
           + QByteArray::fromHex("02 00"                // two stations
                                 "57 0C 00 08 00 0A 00" // W (sector A), DMS 12, records 8..10
                                 "4C 03 00 0B 00 0B 00" // L (sector B), DMS 3, record 11
                                 "0C 00")               // 12 point records
           + clockRecords()
           + QByteArray::fromHex("08 00 65 00 00 00" // synchronisation, register 8, code 101
                                 "14 00 14 02 00 00" // A/12 0002: register 20, code 20
                                 "15 00 16 05 00 00" // A/12 0005: register 21, code 22
                                 "13 00 13 10 00 00" // A/12 0010: register 19, code 19
                                 "1D 00 0B 01 00 01" // B/3 0001: register 29, code 11, station 1
                                 "0D 00")            // 13 registers
           + clockRegisters()
           + QByteArray::fromHex("07 00 00 20"   // communication error: kind 2, read only
                                 "08 00 07 A0"   // synchronisation, written: record 7
                                 "13 00 0A 20"   // 0010 read only: record 10
                                 "14 00 08 A0"   // 0002 "1-Sal": record 8
                                 "15 00 09 A0"   // 0005 "2-E/S": record 9
                                 "1D 00 0B 20"); // B/3: record 11
}

} // namespace orv::test::cerberusgolden
