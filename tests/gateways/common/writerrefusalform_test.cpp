#include "gateways/dali/daliform.h"
#include "gateways/iec/iecform.h"
#include "gateways/iec/iecportpanel.h"
#include "okrefusal.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Points the writers of the point-table types need to write a file at all.
const orv::test::DataRows cerberusRow{"3\t1502\tA\t1\t0002\tCall\t8\t0-Ent\t1-Dig\t1-Si\t\r\n"};
const orv::test::DataRows knxPoint{
    "2\t1-Data\tLight\t1 - Switching (1 bit)\t1/1/1\t\t\tW\tT\t\t1-16 bits unsigned\t1\t\t1-RW\t1-Si\t\r\n"};
const orv::test::DataRows fidelioPoint{"2\t1-CheckIn1Out0\tRoom 101\t101\t1-16 bits unsigned\t2\t0-R\t1\t\r\n"};
const orv::test::DataRows lonPoints{
    "1\t\t-2\t[Error hard]\t\t\t\t\t\t\t\t\tError hard\t1-16 bits unsigned\t100\t0-R\t1-Si\t\r\n"
    "2\t1\t-1\t[Error]\t\t\t\t\t\t\t\t\tError\t1-16 bits unsigned\t101\t0-R\t1-Si\t\r\n"
    "3\t1\t105\tSNVT_temp_p\t4\t0\t2-16bit sig\t1\t0\t0\t0\tR\tTemp\t2-16 bits signed\t1\t0-R\t1-Si\t\r\n"};

// What the gateway file's writer refuses of a hand-edited settings file OK refuses before the
// save question: a byte or a 16-bit time beyond its field, a negative time the gateway would
// read with its sign as a long wait, a port no gateway listens on, a list choice no list has.
// Where a field shows the value, the box gives the range the field keeps when it is left (what
// the user types from the box then stays as typed); a value no field shows is said to be mended
// in the settings file.
TEST(WriterRefusalForm, WhatTheWriterRefusesIsRefusedBeforeSaving)
{
    const orv::test::DataRows mbusRow{"1\t0\t0-Error\t0\tError\t1-1 bit\t1\t0-Ent\t0-Ana\t1-Si\t\r\n"};
    const orv::test::DataRows edpRow{"3\t0-Data\t1\t12\t5\t5-D\t\tSmoke\t10\t2\t1\t\r\n"};
    const orv::test::DataRows esserRow{"7\t0-Data\t12\t4\t0-D\tSmoke\t10\t2-E/S\t0-Ana\t1-Si\t\r\n"};
    const orv::test::DataRows fidelioRow{"2\t1-CheckIn1Out0\tRoom 101\t101\t1-16 bits unsigned\t2\t0-R\t1\t\r\n"};
    const orv::test::DataRows algorinetRow{"7\t21-Zone/Device\t1\t12\t-\tZone 12\t7\t2-E/S\t0-Ana\t1-Si\t\r\n"};
    const orv::test::DataRows algorexRow{"2\t1-Element\t5\t0\t1\t2\tHall\t10\t0-Ent\t0-Ana\t1-Si\t\r\n"};
    const orv::test::OkRefusalCase cases[] = {
        {"KNX: a negative delay after a bus reset",
         47,
         {{"KNX", "tS_DelayUpdateBus", "-1"}},
         "KNX",
         "tS_DelayUpdateBus",
         "%KEIB46",
         "-1",
         "(0..9)",
         nullptr,
         nullptr,
         true,
         nullptr,
         knxPoint},
        {"LON: the gateway's own subnet of 999",
         60,
         {{"LON", "NDevs", "1"}, {"LON", "D1-On", "1"}, {"LON", "D1-NId", "0001A2B3C4D5"}, {"LON", "Subnet", "999"}},
         "LON",
         "Subnet",
         "Subnet",
         "999",
         "(0..255)",
         nullptr,
         nullptr,
         true,
         nullptr,
         lonPoints},
        {"Samsung: a MIM of 300 on a ticked unit",
         81,
         {{"Samsung", "D1-Active", "1"}, {"Samsung", "D1-MIM", "300"}},
         "Samsung",
         "D1-MIM",
         "MIM",
         "300",
         "(0..15)",
         nullptr,
         nullptr,
         true,
         "IU-1"},
        {"Samsung: a negative delay between polls",
         81,
         {{"Samsung", "D1-Active", "1"}, {"Samsung", "DelayBetweenPolls_ms", "-5"}},
         "Samsung",
         "DelayBetweenPolls_ms",
         "Delay between Tx (milisec)",
         "-5",
         "(100..5000)"},
        {"Samsung NASA: an outdoor unit of 300",
         93,
         {{"SamNASA", "D1-Active", "1"}, {"SamNASA", "D1-OU", "300"}},
         "SamNASA",
         "D1-OU",
         "OU",
         "300",
         "(0..15)",
         nullptr,
         nullptr,
         true,
         "IU-1"},
        {"Notifier: a panel of 300",
         35,
         {{"NotifierID3000", "Panel", "300"}},
         "NotifierID3000",
         "Panel",
         "%KCentral",
         "300",
         "(0..125)"},
        {"Notifier: a negative polling time-out",
         35,
         {{"NotifierID3000", "TimeoutPolling", "-5"}},
         "NotifierID3000",
         "TimeoutPolling",
         "Timeout polling",
         "-5",
         "(100..30000)"},
        {"MHI: a baud rate no list has is refused before it is saved as no choice",
         89,
         {{"MHI", "D1-Active", "1"}, {"MHI", "Baudios", "9"}},
         "MHI",
         "Baudios",
         "%KBaudios",
         "Baudios=9",
         nullptr,
         "%KValorSinCampo",
         nullptr,
         false},
        {"EVSE: a Modbus slave of 300, which no field shows",
         90,
         {{"MODBUS", "Slave", "300"}},
         "MODBUS",
         "Slave",
         nullptr,
         "300",
         nullptr,
         "%KValorSinCampo",
         nullptr,
         false},
        {"Panasonic: a Modbus TCP port of 70000",
         92,
         {{"Panasonic", "D1-Active", "1"}, {"MODBUS", "Port", "70000"}},
         "MODBUS",
         "Port",
         "Port",
         "70000",
         "(1..65535)"},
        {"Panasonic: a negative polling time-out",
         92,
         {{"Panasonic", "D1-Active", "1"}, {"Panasonic", "TimeoutPolling", "-5"}},
         "Panasonic",
         "TimeoutPolling",
         "Timeout response",
         "-5",
         "(500..10000)"},
        {"Panasonic: a negative initial tracking time, which no field shows",
         92,
         {{"Panasonic", "D1-Active", "1"}, {"Panasonic", "TmInitialTrackingms", "-5"}},
         "Panasonic",
         "TmInitialTrackingms",
         nullptr,
         "-5",
         "(0..32767)",
         "%KValorSinCampo",
         nullptr,
         false},
        {"G50: a connection time beyond 16 bits, which no field shows",
         39,
         {{"MitsubishiG50", "D1-Active", "1"}, {"MitsubishiG50", "TmConnectG50_s", "40000"}},
         "MitsubishiG50",
         "TmConnectG50_s",
         nullptr,
         "40000",
         nullptr,
         "%KValorSinCampo",
         nullptr,
         false},
        {"SIA: repetitions beyond a byte, which no field shows",
         53,
         {{"SIA", "Reps", "300"}},
         "SIA",
         "Reps",
         nullptr,
         "300",
         "(0..255)",
         "%KValorSinCampo",
         nullptr,
         false},
        {"Ziton: a four-digit panel number",
         54,
         {{"ZitonZP3", "NCentral", "1000"}},
         "ZitonZP3",
         "NCentral",
         "QNDR ID",
         "1000",
         "(1..999)"},
        {"M-Bus: a negative SND_UD1 time-out",
         22,
         {{"MBus", "TimeoutUD1", "-7"}},
         "MBus",
         "TimeoutUD1",
         "Timeout SND_UD1",
         "-7",
         "(1000..30000)",
         nullptr,
         nullptr,
         true,
         nullptr,
         mbusRow},
        {"M-Bus: a SND_NKE time-out beyond 16 bits",
         22,
         {{"MBus", "TimeoutNKE", "40000"}},
         "MBus",
         "TimeoutNKE",
         "Timeout SND_NKE",
         "40000",
         "(1000..30000)",
         nullptr,
         nullptr,
         true,
         nullptr,
         mbusRow},
        {"Atersa: a negative response time-out",
         88,
         {{"Atersa", "D1-Active", "1"}, {"Atersa", "TimeoutPolling", "-5"}},
         "Atersa",
         "TimeoutPolling",
         "Timeout response",
         "-5",
         "(100..10000)",
         nullptr,
         nullptr,
         true,
         nullptr,
         {}},
        {"Cerberus W: a negative panel time-out",
         16,
         {{"CerberusMK7022", "TimeoutErrCom_ms", "-5"}},
         "CerberusMK7022",
         "TimeoutErrCom_ms",
         "Timeout error com.",
         "-5",
         "(100..30000)",
         nullptr,
         nullptr,
         true,
         nullptr,
         {cerberusRow.rows, true, nullptr}},
        {"Cerberus plain: a panel time-out of 99999 is refused before the generation",
         16,
         {{"CerberusMK7022", "TimeoutErrCom_ms", "99999"}},
         "CerberusMK7022",
         "TimeoutErrCom_ms",
         "Timeout error com.",
         "99999",
         "(100..30000)",
         nullptr,
         nullptr,
         true,
         nullptr,
         {cerberusRow.rows, false, "RUZ.1.0"}},
        {"EDP: a negative transmission delay",
         91,
         {{"EDP", "TxDelay", "-5"}},
         "EDP",
         "TxDelay",
         "Transmition Delay",
         "-5",
         "(1..100)",
         nullptr,
         nullptr,
         true,
         nullptr,
         edpRow},
        {"Esser: an error time-out of 99999",
         30,
         {{"Esser", "TimeoutError", "99999"}},
         "Esser",
         "TimeoutError",
         "Timeout Error",
         "99999",
         "(8..120)",
         nullptr,
         nullptr,
         true,
         nullptr,
         esserRow},
        {"Esser: a negative status time-out",
         30,
         {{"Esser", "TimeoutStatus", "-5"}},
         "Esser",
         "TimeoutStatus",
         "Timeout Status",
         "-5",
         "(8..120)",
         nullptr,
         nullptr,
         true,
         nullptr,
         esserRow},
        {"Fidelio: a negative check interval",
         13,
         {{"Fidelio", "TmoutCheckActive_sec", "-5"}},
         "Fidelio",
         "TmoutCheckActive_sec",
         "Timeout check Active",
         "-5",
         "(10..3600)",
         nullptr,
         nullptr,
         true,
         nullptr,
         fidelioRow},
        {"Algorinet: a negative response time-out",
         33,
         {{"Algorinet", "TimeoutResponse_ms", "-5"}},
         "Algorinet",
         "TimeoutResponse_ms",
         "Timeout err. com.",
         "-5",
         "(100..30000)",
         nullptr,
         nullptr,
         true,
         nullptr,
         algorinetRow},
        {"FC330A: a zone address beyond its byte, which no field shows",
         59,
         {{"FC330A", "FrZoneAddress", "256"}},
         "FC330A",
         "FrZoneAddress",
         nullptr,
         "256",
         "(0..255)",
         "%KValorSinCampo",
         nullptr,
         false},
        {"Algorex printer port: a negative time-out no field shows",
         63,
         {{"AlgorexPrn", "TimeoutErrCom_ms", "-5"}},
         "AlgorexPrn",
         "TimeoutErrCom_ms",
         nullptr,
         "-5",
         "(0..32767)",
         "%KValorSinCampo",
         nullptr,
         false,
         nullptr,
         algorexRow},
    };
    for (const orv::test::OkRefusalCase& c : cases)
        orv::test::expectOkRefuses(c);
}

// The box names the value refused and the range to type instead: the range the field showing
// the value keeps, as far as the file stores it, in whole numbers; for a list, that the stored
// text is in none of its entries.
TEST(WriterRefusalForm, TheBoxGivesTheRangeTheFieldKeeps)
{
    const orv::test::OkRefusalCase cases[] = {
        {"Cerberus: 99999 beside the 100..30000 the field keeps, not the 16 bits the file stores",
         16,
         {{"CerberusMK7022", "TimeoutErrCom_ms", "99999"}},
         "CerberusMK7022",
         "TimeoutErrCom_ms",
         "Timeout error com.",
         "99999 (100..30000)",
         "(100..30000)",
         nullptr,
         "(0..32767)",
         true,
         nullptr,
         {cerberusRow.rows, false, "RUZ.1.0"}},
        {"Panasonic: a cool set point of 5000 gets the degrees the field keeps between its neighbours",
         92,
         {{"Panasonic", "D1-Active", "1"}, {"Panasonic", "OCS", "5000"}},
         "Panasonic",
         "OCS",
         "Occupancy Cool Setpoint (OCS)",
         "5000 (22..25)",
         "(22..25)",
         nullptr,
         "(-32768..32767)"},
        {"Panasonic: an adaptor of 200 gets the 0..15 of its field, not the doubled byte",
         92,
         {{"Panasonic", "D1-Active", "1"}, {"Panasonic", "AddAdaptor", "200"}},
         "Panasonic",
         "AddAdaptor",
         "Adaptor Address",
         "200 (0..15)",
         "(0..15)",
         nullptr,
         "(0..255)"},
        {"G50: a polling time of 3000000 s, in whole numbers",
         39,
         {{"MitsubishiG50", "D1-Active", "1"}, {"MitsubishiG50", "TmPolling_s", "3000000"}},
         "MitsubishiG50",
         "TmPolling_s",
         "Timeout polling",
         "3000000 (1..600)",
         "(1..600)",
         nullptr,
         "e+"},
        {"Ziton: a negative time-out, in whole numbers",
         54,
         {{"ZitonZP3", "TimeoutErrCom_s", "-5"}},
         "ZitonZP3",
         "TimeoutErrCom_s",
         "%KA74",
         "-5 (1..600)",
         "(1..600)",
         nullptr,
         "e+"},
        {"LON: a poll period beyond 32 bits, its bound whole",
         60,
         {{"LON", "NDevs", "1"}, {"LON", "D1-On", "1"}, {"LON", "D1-NId", "0001A2B3C4D5"}, {"LON", "TimeoutPoll", "99999999999"}},
         "LON",
         "TimeoutPoll",
         "Poll period:",
         "99999999999 (0..2147483647)",
         "(0..2147483647)",
         nullptr,
         "e+",
         true,
         nullptr,
         lonPoints},
        {"Notifier: an interframe time of 0, which the file takes no range for",
         35,
         {{"NotifierID3000", "TimeoutInterframe", "0"}},
         "NotifierID3000",
         "TimeoutInterframe",
         "Timeout interframe",
         "0 (100..10000)",
         "(100..10000)"},
        {"KNX: a 32-bit byte order no entry of the list holds",
         47,
         {{"MODBUS", "ByteOrder32", "7 (x)"}},
         "MODBUS",
         "ByteOrder32",
         "Byte order 32bits",
         "7 (x)",
         nullptr,
         "%KValorFueraDeLista",
         "(0..255)",
         true,
         nullptr,
         knxPoint},
    };
    for (const orv::test::OkRefusalCase& c : cases)
        orv::test::expectOkRefuses(c);
}

// What the box names: the value as the settings file holds it on its first line, and the key as
// the file names it, never a field of the writer's own nor an empty value nor another number the
// reading made of it. A controller's list choice no entry holds (on any controller, listed or
// not, polled or idle) is named as not in the list; an address the load could not read by its
// stored text; a count the reading cut to what a list holds, a number read without its sign or
// beyond 32 bits, or a count that loads no device (before any row that names a device) as
// stored, with its range or limit. A valid value then saves: typed or picked in the field the box
// focused, given to the count button it focused, or written to the settings file where no field
// shows the value.
TEST(WriterRefusalForm, TheBoxNamesTheStoredValueAndTheKeyTheFileHolds)
{
    using orv::test::Mend;
    const orv::test::DataRows fidelioRow{"2\t1-CheckIn1Out0\tRoom 101\t101\t1-16 bits unsigned\t2\t0-R\t1\t\r\n"};
    // A measurement row of meter 1, which a list of no meter cannot hold.
    const orv::test::DataRows mbusRows{"1\t0\t0-Error\t0\tError\t1-1 bit\t1\t0-Ent\t0-Ana\t1-Si\t\r\n"
                                       "2\t1\t6-Medida\t5\tEnergy\t5-32 bits float MB\t20\t0-Ent\t0-Ana\t1-Si\t\r\n"};
    const orv::test::SettingsKey g50On{"MitsubishiG50", "D1-Active", "1"};
    const orv::test::OkRefusalCase cases[] = {
        {"G50: a controller type of 300",
         39,
         {g50On, {"MitsubishiG50", "D1-Type", "300"}},
         "MitsubishiG50",
         "D1-Type",
         "Type",
         "300",
         nullptr,
         "%KValorFueraDeLista",
         "G50Setting",
         true,
         "Gateway 1",
         {},
         true,
         "Expansion controller 1 (AG150)",
         "D1-Type=1-Expansion controller 1 (AG150)"},
        {"G50: a controller type of 7, which a byte holds but no entry",
         39,
         {g50On, {"MitsubishiG50", "D1-Type", "7"}},
         "MitsubishiG50",
         "D1-Type",
         "Type",
         "7",
         nullptr,
         "%KValorFueraDeLista",
         "G50Setting",
         true,
         "Gateway 1",
         {},
         true,
         "Expansion controller 1 (AG150)",
         "D1-Type=1-Expansion controller 1 (AG150)"},
        {"G50: a set-point configuration of 300",
         39,
         {g50On, {"MitsubishiG50", "D1-DualSetpCfg", "300"}},
         "MitsubishiG50",
         "D1-DualSetpCfg",
         "Dual setpoint cfg",
         "300",
         nullptr,
         "%KValorFueraDeLista",
         "G50Setting",
         true,
         "Gateway 1",
         {},
         true,
         "Dual setp (EB-50GU/newer)",
         "D1-DualSetpCfg=1-Dual setp (EB-50GU/newer)"},
        {"G50: an idle listed controller's type of -5",
         39,
         {g50On, {"MitsubishiG50", "Devices", "2"}, {"MitsubishiG50", "D2-Type", "-5"}},
         "MitsubishiG50",
         "D2-Type",
         "Type",
         "-5",
         nullptr,
         "%KValorFueraDeLista",
         "G50Setting",
         true,
         "Gateway 2",
         {},
         true,
         "G50/GB50/AG150",
         "D2-Type=0-G50/GB50/AG150"},
        {"G50: the type of a controller beyond the count, which no field shows",
         39,
         {g50On, {"MitsubishiG50", "D3-Type", "300"}},
         "MitsubishiG50",
         "D3-Type",
         "Type",
         "300",
         nullptr,
         "%KValorFueraDeLista",
         "G50Setting",
         false,
         nullptr,
         {},
         true},
        {"G50: a polled controller's address of 300",
         39,
         {g50On, {"MitsubishiG50", "D1-IP", "300"}},
         "MitsubishiG50",
         "D1-IP",
         "IP",
         "IP: 300",
         nullptr,
         "%Kincorrecta",
         "%KNoPuedeDejarCampoVacio",
         true,
         "Gateway 1",
         {},
         true,
         "10.0.0.5",
         "D1-IP=10.0.0.5"},
        {"KNX: a physical address of 1.1.300",
         47,
         {{"KNX", "PhyAdd", "1.1.300"}},
         "KNX",
         "PhyAdd",
         "Physical Address",
         "Physical Address: 1.1.300",
         nullptr,
         nullptr,
         nullptr,
         true,
         nullptr,
         knxPoint,
         true,
         "1.1.5",
         "PhyAdd=1.1.5"},
        {"KNX: a Modbus-side IP of 300",
         47,
         {{"MODBUS", "IP", "300"}},
         "MODBUS",
         "IP",
         "IP Quenderlin",
         "IP: 300",
         nullptr,
         nullptr,
         "IP:  ",
         true,
         nullptr,
         knxPoint,
         true,
         "10.0.0.5",
         "IP=10.0.0.5"},
        {"Modbus: a net mask of 300",
         5,
         {{"MODBUS", "NetMask", "300"}},
         "MODBUS",
         "NetMask",
         "Net Mask",
         "NetMask: 300",
         nullptr,
         nullptr,
         "NetMask:  ",
         true,
         nullptr,
         {},
         true,
         "255.255.0.0",
         "NetMask=255.255.0.0"},
        {"Modbus: a router of 300",
         5,
         {{"MODBUS", "Gateway", "300"}},
         "MODBUS",
         "Gateway",
         "Gateway",
         "Gateway: 300",
         nullptr,
         nullptr,
         "Gateway:  ",
         true,
         nullptr,
         {},
         true,
         "10.0.0.1",
         "Gateway=10.0.0.1"},
        {"BACnet: a device's IP of 300",
         38,
         {{"Bacnet", "M1-Activada", "1"}, {"Bacnet", "M1-IP", "300"}},
         "Bacnet",
         "M1-IP",
         "IP",
         "IP: 300",
         nullptr,
         nullptr,
         "%KNoPuedeDejarCampoVacio",
         true,
         "%D1",
         {},
         true,
         "10.0.0.9",
         "M1-IP=10.0.0.9"},
        {"Fidelio: the PMS address of 300",
         13,
         {{"Fidelio", "IP", "300"}},
         "Fidelio",
         "IP",
         "IP",
         "IP: 300",
         nullptr,
         nullptr,
         "%KNoPuedeDejarCampoVacio",
         true,
         nullptr,
         fidelioRow,
         true,
         "10.0.0.7",
         "IP=10.0.0.7"},
        {"Ziton: 99999 states, which the reading cuts to 32767",
         54,
         {{"DeviceStatus", "Num", "99999"}},
         "DeviceStatus",
         "Num",
         "%KA132",
         "99999 (0..255)",
         nullptr,
         nullptr,
         "32767",
         false,
         nullptr,
         {},
         true,
         "2",
         "Num=2",
         Mend::File},
        {"EVSE: 99999 chargers, a count no field shows",
         90,
         {{"EVSEGE", "NDevs", "99999"}},
         "EVSEGE",
         "NDevs",
         nullptr,
         "99999 (0..4)",
         nullptr,
         nullptr,
         "%KValorFueraDeRangoEn",
         false,
         nullptr,
         {},
         true,
         "4",
         "NDevs=4",
         Mend::File},
        {"EVSE: a count beyond 32 bits, which the reading takes as 2147483647",
         90,
         {{"EVSEGE", "NDevs", "99999999999"}},
         "EVSEGE",
         "NDevs",
         nullptr,
         "99999999999 (0..4)",
         nullptr,
         nullptr,
         "2147483647",
         false,
         nullptr,
         {},
         true,
         "0",
         "NDevs=0",
         Mend::File},
        {"M-Bus: 99999 meters, which load none, before the row of meter 1",
         22,
         {{"MBus", "Maquinas", "99999"}},
         "MBus",
         "Maquinas",
         "%KDispositivos",
         ": 99999. Max:60",
         nullptr,
         "%KNDispNoval",
         "1..0",
         false,
         nullptr,
         mbusRows,
         true,
         "1",
         "Maquinas=1",
         Mend::File},
        {"M-Bus: a count of 0, which loads no meter either",
         22,
         {{"MBus", "Maquinas", "0"}},
         "MBus",
         "Maquinas",
         "%KDispositivos",
         ": 0. Max:60",
         nullptr,
         "%KNDispNoval",
         nullptr,
         false,
         nullptr,
         {},
         true,
         "2",
         "Maquinas=2",
         Mend::File},
        {"BACnet: 40 devices, which the list cuts to 16",
         38,
         {{"Bacnet", "Maquinas", "40"}},
         "Bacnet",
         "Maquinas",
         "%KDispositivos",
         ": 40. Max:16",
         nullptr,
         "%KNDispNoval",
         nullptr,
         false,
         nullptr,
         {},
         true,
         "16",
         "Maquinas=16",
         Mend::Count},
        {"LON: 200 devices, which the list cuts to 128, under a 64-device version",
         60,
         {{"LON", "NDevs", "200"}},
         "LON",
         "NDevs",
         "%KDispositivos",
         ": 200. Max:64",
         nullptr,
         "%KNDispNoval",
         "128",
         false,
         nullptr,
         {},
         true,
         "64",
         "NDevs=64",
         Mend::Count},
        {"IEC: a Modbus port of -5, which the reading takes without its sign",
         80,
         {{"MODBUS", "Port", "-5"}},
         "MODBUS",
         "Port",
         "ModBus TCP Port",
         "-5 (1..65535)",
         nullptr,
         nullptr,
         "0 (1..65535)",
         true,
         nullptr,
         {},
         true,
         "502",
         "Port=502"},
        {"IEC: a listening port of -5",
         80,
         {{"IEC8705102", "P0-VPTcpPort", "-5"}},
         "IEC8705102",
         "P0-VPTcpPort",
         "PORT B - Listening TCP Port",
         "Port: -5",
         nullptr,
         nullptr,
         "Port: 0",
         true,
         nullptr,
         {},
         true,
         "10001",
         "P0-VPTcpPort=10001"},
        {"IEC: a meter's slave of -5",
         80,
         {{"IEC8705102", "P0-D1-Slv", "-5"}},
         "IEC8705102",
         "P0-D1-Slv",
         nullptr,
         "Modbus Slave -5 out of range (1..255)",
         nullptr,
         nullptr,
         "Slave 0",
         false,
         nullptr,
         {},
         true,
         "7",
         "P0-D1-Slv=7",
         Mend::File,
         3},
    };
    for (const orv::test::OkRefusalCase& c : cases)
        orv::test::expectOkRefuses(c);
}

// A meter's address part, a meter's primary address or a device count the lists read as one
// device is named on the box's first line as the settings file holds it, beside its key: the part
// a packed secondary address holds (never the key's whole text, never "empty" where the key holds
// text), the primary address with its range, the count before the row of a device it leaves out.
// Typing the part, giving the count button the count or mending the file then saves.
TEST(WriterRefusalForm, TheFirstLineNamesTheMeterAddressOrTheCountAsStored)
{
    using orv::test::Mend;
    const orv::test::SettingsKey meterOn{"MBus", "M1-Activada", "1"};
    const orv::test::SettingsKey secondary{"MBus", "UseSecondAdd", "1"};
    // Points of devices 2 and 3, which a count read as one device leaves out.
    const orv::test::DataRows bacnetRows{"2\t2\t0-Analog Input\t85-Present Value\tT\t1\t1-16 bits unsigned\t10\t0-R\t1-Si\t\r\n"
                                         "3\t3\t0-Analog Input\t85-Present Value\tH\t2\t1-16 bits unsigned\t11\t0-R\t1-Si\t\r\n"};
    const orv::test::DataRows lonRow{
        "3\t2\t105\tSNVT_temp_p\t4\t0\t2-16bit sig\t1\t0\t0\t0\tR\tTemp\t2-16 bits signed\t1\t0-R\t1-Si\t\r\n"};
    const orv::test::OkRefusalCase cases[] = {
        {"M-Bus: an identification of 300, the key's whole text",
         22,
         {meterOn, secondary, {"MBus", "M1-Add", "300"}},
         "MBus",
         "M1-Add",
         "%KIdentif",
         ": 300",
         nullptr,
         "%KIdentificador8DigitosNumericos",
         nullptr,
         true,
         "%D 1",
         {},
         true,
         "12345678",
         "M1-Add=12345678---"},
        {"M-Bus: an address of -5, which leaves the identification empty",
         22,
         {meterOn, secondary, {"MBus", "M1-Add", "-5"}},
         "MBus",
         "M1-Add",
         "%KIdentif",
         ": -5",
         nullptr,
         "%KIdentificador8DigitosNumericos",
         "%KNoPuedeDejarCampoVacio",
         true,
         "%D 1",
         {},
         true,
         "12345678-LSE-15-13",
         "M1-Add=12345678-LSE-15-13",
         Mend::File},
        {"M-Bus: a version of 300 in a packed address",
         22,
         {meterOn, secondary, {"MBus", "M1-Add", "12345678-ABC-300-7"}},
         "MBus",
         "M1-Add",
         "Version",
         ": 300",
         nullptr,
         "%KVersionSoftDebeSerNumero",
         ": 12345678-ABC-300-7",
         true,
         "%D 1",
         {},
         true,
         "15",
         "M1-Add=12345678-ABC-15-7"},
        {"M-Bus: a primary address of 300",
         22,
         {meterOn, {"MBus", "M1-Pri", "300"}},
         "MBus",
         "M1-Pri",
         "%KA59",
         ": 300 (1..250)",
         nullptr,
         "%KHaIntroDirecNoV\u00e1lida",
         nullptr,
         true,
         "%D 1",
         {},
         true,
         "250",
         "M1-Pri=250"},
        {"BACnet: a count of -5, read as one device, before the points of devices 2 and 3",
         38,
         {{"Bacnet", "Maquinas", "-5"}},
         "Bacnet",
         "Maquinas",
         "%KDispositivos",
         ": -5. Max:16",
         nullptr,
         "%KSoloValoresDispositivoEntre",
         nullptr,
         true,
         nullptr,
         bacnetRows,
         true,
         "3",
         "Maquinas=3",
         Mend::Count},
        {"LON: a count without a number, read as one device, before the point of device 2",
         60,
         {{"LON", "NDevs", "abc"}},
         "LON",
         "NDevs",
         "%KDispositivos",
         ": abc. Max:64",
         nullptr,
         "%KSoloValoresDispositivoEntre",
         nullptr,
         true,
         nullptr,
         lonRow,
         true,
         "2",
         "NDevs=2",
         Mend::Count},
        {"LON: a count of -5, read as one device, before the point of device 2",
         60,
         {{"LON", "NDevs", "-5"}},
         "LON",
         "NDevs",
         "%KDispositivos",
         ": -5. Max:64",
         nullptr,
         "%KSoloValoresDispositivoEntre",
         nullptr,
         true,
         nullptr,
         lonRow,
         true,
         "2",
         "NDevs=2",
         Mend::File},
    };
    for (const orv::test::OkRefusalCase& c : cases)
        orv::test::expectOkRefuses(c);
}

// A count the lists read as one device stays one device where no point row names another: OK
// saves it as 1, as before. A count of 1 itself, with rows of other devices, gets the point check's
// own box on the row, as before, with no word of the count.
TEST(WriterRefusalForm, ACountReadAsOneDeviceIsOneWhereNoRowNamesAnother)
{
    struct Case {
        const char* name;
        int type;
        orv::test::SettingsKey count;
        orv::test::DataRows data;
        const char* saved; // nullptr: refused by the point check
    };
    const orv::test::DataRows bacnetRow{"2\t2\t0-Analog Input\t85-Present Value\tT\t1\t1-16 bits unsigned\t10\t0-R\t1-Si\t\r\n"};
    const orv::test::DataRows inactive{"2\t2\t0-Analog Input\t85-Present Value\tT\t1\t1-16 bits unsigned\t10\t0-R\t0-No\t\r\n"};
    const Case cases[] = {
        {"BACnet: -5 without other devices' rows", 38, {"Bacnet", "Maquinas", "-5"}, {}, "Maquinas=1"},
        {"BACnet: -5 with an inactive row of device 2", 38, {"Bacnet", "Maquinas", "-5"}, inactive, "Maquinas=1"},
        {"LON: abc without other devices' rows", 60, {"LON", "NDevs", "abc"}, {}, "NDevs=1"},
        {"BACnet: 1 with a row of device 2", 38, {"Bacnet", "Maquinas", "1"}, bacnetRow, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        orv::test::TestEnv env;
        const QString folder = env.path(QStringLiteral("p"));
        QMap<QString, QByteArray> before;
        std::unique_ptr<orv::gw::ConfigForm> form =
            orv::test::pressOkOnNewProject(env, c.type, folder, {c.count}, c.data, before);
        ASSERT_TRUE(form);
        ASSERT_FALSE(env.dialogs.shown.empty());
        const QString first = env.dialogs.shown[0].text;
        if (!c.saved) {
            EXPECT_EQ(env.dialogs.shown.size(), 1u);
            EXPECT_EQ(first, env.services().Traduce(QStringLiteral("SoloValoresDispositivoEntre")) + QStringLiteral(" 1...1"));
            EXPECT_EQ(env.dialogs.shown[0].icon, 3);
            EXPECT_EQ(orv::test::folderFiles(folder), before);
            continue;
        }
        EXPECT_EQ(first, env.services().Traduce(form->okQuestionKey)) << first.toStdString();
        const QString ini = QDir(folder).filePath(env.services().protocols.NombreProtocolo(c.type) + QStringLiteral(".ini"));
        EXPECT_TRUE(orv::test::readAll(ini).contains(QByteArray(c.saved) + "\r\n")) << orv::test::readAll(ini).toStdString();
    }
}

// A time reaches the gateway file only as the number it is: one the gateway would read through
// its sign (at any width, shown by a field or only stored, or computed from others) or one beyond
// its field is refused at OK in one box with nothing saved; a valid time typed in its field, or
// mended in the settings file where no field shows it, then saves and generates.
TEST(WriterRefusalForm, ATimeIsRefusedAtAnyWidthUntilItIsMended)
{
    struct Case {
        const char* name;
        int type;
        std::vector<orv::test::SettingsKey> stored;
        const char* key;
        const char* mended; // typed into the focused field, or written to the file where no field shows it
        bool shown;
        orv::test::DataRows data = {};
    };
    const std::vector<orv::test::SettingsKey> lonDevice{
        {"LON", "NDevs", "1"}, {"LON", "D1-On", "1"}, {"LON", "D1-NId", "0001A2B3C4D5"}};
    const auto lon = [&](const char* key, const char* value) {
        std::vector<orv::test::SettingsKey> keys = lonDevice;
        keys.push_back({"LON", key, value});
        return keys;
    };
    const orv::test::DataRows edpRow{"3\t0-Data\t1\t12\t5\t5-D\t\tSmoke\t10\t2\t1\t\r\n"};
    const Case cases[] = {
        {"FC330A: a poll rate of -5 ms in 32 bits",
         59,
         {{"FC330A", "TimeoutPollRate_ms", "-5"}},
         "TimeoutPollRate_ms",
         "500",
         true},
        {"LON: a poll period of -5 ms in 32 bits", 60, lon("TimeoutPoll", "-5"), "TimeoutPoll", "100", true, lonPoints},
        {"LON: a hidden link time-out of -5 ms in 16 bits", 60, lon("lnkTimeoutMs", "-5"), "lnkTimeoutMs", "3000", false,
         lonPoints},
        {"LON: a hidden reset time of 40000 ms beyond 16 bits", 60, lon("resetTimeMs", "40000"), "resetTimeMs", "4000", false,
         lonPoints},
        {"Notifier: a hidden cadence of -10 s, counted as -20 periods of 500 ms",
         35,
         {{"NotifierID3000", "TimeoutPollCadence", "-10"}},
         "TimeoutPollCadence",
         "10",
         false},
        {"EDP: hidden repetitions of 99999 are refused as 300 is, not read as 0",
         91,
         {{"EDP", "MaxRepsEDP", "99999"}},
         "MaxRepsEDP",
         "5",
         false,
         edpRow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        orv::test::TestEnv env;
        const QString gatewayFile = QDir(env.path(QStringLiteral("p")))
                                        .filePath(env.services().protocols.NombreProtocolo(c.type) + QStringLiteral(".Orvn"));
        std::unique_ptr<orv::gw::ConfigForm> form;
        const QString box = orv::test::refusedOkBox(env, c.type, c.stored, c.data, form);
        ASSERT_TRUE(form);
        EXPECT_TRUE(box.contains(QLatin1String(c.key))) << box.toStdString();
        EXPECT_FALSE(QFileInfo::exists(gatewayFile));

        orv::test::mendRefused(env, form, c.type, c.shown ? orv::test::Mend::Typed : orv::test::Mend::File,
                               {c.stored.back().section, c.key, c.mended});
        const QByteArray ini = orv::test::settingsAfterOk(env, *form, c.type, true);
        EXPECT_EQ(env.dialogs.shown.size(), 3u) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(ini.contains(QByteArray(c.key) + '=' + c.mended + "\r\n")) << ini.toStdString();
        EXPECT_TRUE(QFileInfo::exists(gatewayFile));
    }
}

// A stored address the reading would make another address of (a field that is not a number as a
// whole, a field after the fourth) is refused at OK as the same text typed is: one box whose first
// line holds the stored text, naming its key, and no file touched, where the field may be empty
// too. An address typed into the field then saves, even the one the reading had made of the text
// (the field takes it once the user typed it).
TEST(WriterRefusalForm, AStoredAddressTheReadingWouldChangeIsRefusedAsTyped)
{
    const orv::test::OkRefusalCase cases[] = {
        {"Kilsen: a last field of letters, which the reading takes as 0",
         23,
         {{"MODBUS", "IP", "10.0.0.abc"}},
         "MODBUS",
         "IP",
         "IP Quenderlin",
         "IP: 10.0.0.abc",
         nullptr,
         "%Kincorrecta",
         "10.0.0.0",
         true,
         nullptr,
         {},
         true,
         "10.0.0.5",
         "IP=10.0.0.5"},
        {"Kilsen: a fifth field, which the reading drops",
         23,
         {{"MODBUS", "IP", "1.2.3.4.5"}},
         "MODBUS",
         "IP",
         "IP Quenderlin",
         "IP: 1.2.3.4.5",
         nullptr,
         "%Kincorrecta",
         nullptr,
         true,
         nullptr,
         {},
         true,
         "1.2.3.4",
         "IP=1.2.3.4"},
        {"Kilsen: a router, which may be empty, read by its leading number",
         23,
         {{"MODBUS", "Gateway", "10.0.0.7x"}},
         "MODBUS",
         "Gateway",
         "Gateway",
         "Gateway: 10.0.0.7x",
         nullptr,
         "%Kincorrecta",
         nullptr,
         true,
         nullptr,
         {},
         true,
         "10.0.0.7",
         "Gateway=10.0.0.7"},
        {"Modbus: a net mask with a fifth field",
         5,
         {{"MODBUS", "NetMask", "255.255.255.0.0"}},
         "MODBUS",
         "NetMask",
         "Net Mask",
         "NetMask: 255.255.255.0.0",
         nullptr,
         "%Kincorrecta",
         nullptr,
         true,
         nullptr,
         {},
         true,
         "255.255.0.0",
         "NetMask=255.255.0.0"},
        {"KNX: a last field of a letter, which was sent as 192.168.1.0",
         47,
         {{"MODBUS", "IP", "192.168.1.x"}},
         "MODBUS",
         "IP",
         "IP Quenderlin",
         "IP: 192.168.1.x",
         nullptr,
         "%Kincorrecta",
         "192.168.1.0",
         true,
         nullptr,
         knxPoint,
         true,
         "192.168.1.20",
         "IP=192.168.1.20"},
        {"Fidelio: the PMS address with a last field of a letter",
         13,
         {{"Fidelio", "IP", "192.168.1.x"}},
         "Fidelio",
         "IP",
         "IP",
         "IP: 192.168.1.x",
         nullptr,
         "%Kincorrecta",
         "192.168.1.0",
         true,
         nullptr,
         fidelioPoint,
         true,
         "192.168.1.0",
         "IP=192.168.1.0"},
        {"BACnet: an active device's address with a fifth field",
         38,
         {{"Bacnet", "M1-Activada", "1"}, {"Bacnet", "M1-IP", "10.0.0.9.5"}},
         "Bacnet",
         "M1-IP",
         "IP",
         "IP: 10.0.0.9.5",
         nullptr,
         "%Kincorrecta",
         nullptr,
         true,
         "%D1",
         {},
         true,
         "10.0.0.9",
         "M1-IP=10.0.0.9"},
        {"G50: a polled controller's address with a letter after its last number",
         39,
         {{"MitsubishiG50", "D1-Active", "1"}, {"MitsubishiG50", "D1-IP", "10.0.0.5x"}},
         "MitsubishiG50",
         "D1-IP",
         "IP",
         "IP: 10.0.0.5x",
         nullptr,
         "%Kincorrecta",
         nullptr,
         true,
         "Gateway 1",
         {},
         true,
         "10.0.0.5",
         "D1-IP=10.0.0.5"},
    };
    for (const orv::test::OkRefusalCase& c : cases)
        orv::test::expectOkRefuses(c);
}

// A stored address the reading only writes anew (leading zeros, blanks around a field) loads as
// the address it spells, and OK saves it and writes it to the gateway file in that form, with no
// box but the questions and the outcome.
TEST(WriterRefusalForm, AStoredAddressTheReadingOnlyWritesAnewLoadsAndSavesAsToday)
{
    struct Case {
        const char* name;
        int type;
        const char* key;
        const char* stored;
        const char* written; // as the field shows it, the settings file and the gateway file hold it
        orv::test::DataRows data = {};
    };
    const Case cases[] = {
        {"Kilsen: leading zeros", 23, "IP", "192.168.001.010", "192.168.1.10"},
        {"KNX: leading zeros", 47, "IP", "192.168.001.010", "192.168.1.10", knxPoint},
        {"Modbus: blanks around a field of the net mask", 5, "NetMask", "255.255. 255 .0", "255.255.255.0"},
        {"Kilsen: a router with a zero in front of each field", 23, "Gateway", "010.000.000.001", "10.0.0.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        orv::test::TestEnv env;
        const QString folder = env.path(QStringLiteral("p"));
        QMap<QString, QByteArray> before;
        const std::unique_ptr<orv::gw::ConfigForm> form =
            orv::test::pressOkOnNewProject(env, c.type, folder, {{"MODBUS", c.key, c.stored}}, c.data, before);
        ASSERT_TRUE(form);
        EXPECT_EQ(env.dialogs.shown.size(), 3u) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
        const QString name = env.services().protocols.NombreProtocolo(c.type);
        const QByteArray ini = orv::test::readAll(QDir(folder).filePath(name + QStringLiteral(".ini")));
        EXPECT_TRUE(ini.contains(QByteArray(c.key) + '=' + c.written + "\r\n")) << ini.toStdString();
        // The block's address fields: 16 bytes, the text ended by a zero and filled with blanks.
        QByteArray field(c.written);
        field.append('\0');
        field.append(16 - field.size(), ' ');
        EXPECT_TRUE(orv::test::readAll(QDir(folder).filePath(name + QStringLiteral(".Orvn"))).contains(field));
        if (QByteArray(c.key) == "IP") {
            EXPECT_EQ(env.services().project.IPNueva, QLatin1String(c.written));
        }
    }
}

// An address typed into the field the refusal focused and refused on leaving brings back the
// address the load showed, which is the settings file's again: the next OK refuses the stored
// text as the first did, naming its key, and saves nothing.
TEST(WriterRefusalForm, AnAddressTypedAndRefusedLeavesTheStoredTextToTheNextOk)
{
    const struct {
        const char* name;
        int type;
        std::vector<orv::test::SettingsKey> stored;
        const char* held;
        const char* shown; // what the field shows of it
        orv::test::DataRows data = {};
    } cases[] = {
        {"Kilsen: the Modbus side's IP", 23, {{"MODBUS", "IP", "10.0.0.abc"}}, "IP: 10.0.0.abc", "10.0.0.0"},
        {"Fidelio: the PMS address", 13, {{"Fidelio", "IP", "192.168.1.x"}}, "IP: 192.168.1.x", "192.168.1.0", fidelioPoint},
        {"BACnet: a device's address",
         38,
         {{"Bacnet", "M1-Activada", "1"}, {"Bacnet", "M1-IP", "10.0.0.9.5"}},
         "IP: 10.0.0.9.5",
         "10.0.0.9"},
        {"G50: a controller's address",
         39,
         {{"MitsubishiG50", "D1-Active", "1"}, {"MitsubishiG50", "D1-IP", "10.0.0.5x"}},
         "IP: 10.0.0.5x",
         "10.0.0.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        orv::test::TestEnv env;
        std::unique_ptr<orv::gw::ConfigForm> form;
        const QString first = orv::test::refusedOkBox(env, c.type, c.stored, c.data, form);
        ASSERT_TRUE(form);
        EXPECT_TRUE(first.section(QLatin1Char('\r'), 0, 0).startsWith(QLatin1String(c.held))) << first.toStdString();
        auto* edit = qobject_cast<QLineEdit*>(form->focusWidget());
        ASSERT_TRUE(edit);
        EXPECT_EQ(edit->text(), QLatin1String(c.shown));

        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("1.2.3"));
        env.dialogs.shown.clear();
        form->cmdCancelar()->setFocus();
        ASSERT_EQ(env.dialogs.shown.size(), 1u) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(env.dialogs.shown[0].text.startsWith(QStringLiteral("IP: 1.2.3"))) << env.dialogs.shown[0].text.toStdString();
        EXPECT_EQ(edit->text(), QLatin1String(c.shown));

        const QString folder = env.path(QStringLiteral("p"));
        const QMap<QString, QByteArray> before = orv::test::folderFiles(folder);
        env.dialogs.shown.clear();
        env.dialogs.answer(1);
        env.dialogs.answer(1);
        form->cmdAceptar()->setFocus();
        form->cmdAceptar()->click();
        ASSERT_EQ(env.dialogs.shown.size(), 1u) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
        const QString again = env.dialogs.shown[0].text;
        EXPECT_EQ(again.section(QLatin1Char('\r'), 0, 0), first.section(QLatin1Char('\r'), 0, 0)) << again.toStdString();
        EXPECT_TRUE(again.contains(QLatin1Char('[') + QLatin1String(c.stored.back().section) + QStringLiteral("] ")
                                   + QLatin1String(c.stored.back().key)))
            << again.toStdString();
        EXPECT_EQ(orv::test::folderFiles(folder), before);
    }
}

// A field of an IEC meter typed as the user types it: the meter clicked, its menu opened with a
// right click, the field's entry chosen, the text typed into the editor and Enter pressed.
void typeIntoMeter(orv::gw::ConfigForm& form, int port, int row, int col, const char* text)
{
    orv::gw::iec::PortPanel* panel = dynamic_cast<orv::gw::iec::IecForm&>(form).port(port);
    QTreeWidget* list = panel->lwMaq;
    const QPoint at = list->visualItemRect(list->topLevelItem(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, at);
    ASSERT_TRUE(panel->popmnuEdit->isVisible());
    panel->popmnuEdit->close();
    panel->popmnuEdit->actions().at(col)->trigger();
    ASSERT_TRUE(panel->txtlw->hasFocus());
    panel->txtlw->selectAll();
    QTest::keyClicks(panel->txtlw, QLatin1String(text));
    QTest::keyClick(panel->txtlw, Qt::Key_Return);
}

// The box names the value it refuses as the form loaded it from the settings file: a text without
// a number as that text, not as the 0 the reading made of it; a meter's value as stored while the
// user types into another meter; a value as the file held it when the form loaded it, though the
// file changed since. One box whose first line holds that value, with its key; no file touched;
// a valid value typed (or the form opened anew over the mended file) then saves.
TEST(WriterRefusalForm, TheBoxNamesTheStoredTextAsTheFormLoadedIt)
{
    using orv::test::TestEnv;
    using Step = std::function<void(TestEnv&, std::unique_ptr<orv::gw::ConfigForm>&)>;
    using orv::gw::iec::PortPanel;
    const auto typed = [](const char* text) {
        return Step([text](TestEnv& env, std::unique_ptr<orv::gw::ConfigForm>& form) {
            orv::test::mendRefused(env, form, 0, orv::test::Mend::Typed, {"", "", text});
        });
    };
    const auto meterTyped = [](int row, const char* text) {
        return Step([row, text](TestEnv&, std::unique_ptr<orv::gw::ConfigForm>& form) {
            typeIntoMeter(*form, 0, row, PortPanel::ColSlave, text);
        });
    };
    struct Case {
        const char* name;
        int type;
        std::vector<orv::test::SettingsKey> stored;
        Step beforePress; // on the open form, before the press
        const char* firstLine;
        const char* place;
        const char* notShown; // the value the reading made, which the box must not name
        Step mend;
        const char* saved;       // the line the settings file holds once the next press saved
        bool saveToFile = false; // DALI saves its settings with "Save to file", without a question
    };
    const Case cases[] = {
        {"IEC: a meter's slave stored as a text without a number",
         80,
         {{"IEC8705102", "P0-D1-Slv", "abc"}},
         {},
         "Modbus Slave abc out of range (1..255)",
         "[IEC8705102] P0-D1-Slv",
         "Slave 0",
         meterTyped(0, "7"),
         "P0-D1-Slv=7"},
        {"IEC: a meter's stored slave of -5 after another meter's slave was typed",
         80,
         {{"IEC8705102", "P0-D2-Slv", "-5"}},
         meterTyped(0, "9"),
         "Modbus Slave -5 out of range (1..255)",
         "[IEC8705102] P0-D2-Slv",
         "Slave 0",
         meterTyped(1, "8"),
         "P0-D2-Slv=8"},
        {"DALI: a Modbus port stored as a text without a number",
         83,
         {{"MODBUS", "Port", "abc"}},
         {},
         "abc (1..65535)",
         "[MODBUS] Port",
         "0 (1..65535)",
         typed("503"),
         "Port=503",
         true},
        {"EVSE: a listening port stored as a text without a number",
         90,
         {{"EVSEGE", "Port", "abc"}},
         {},
         "Port TCP not valid: abc (1..65535)",
         "[EVSEGE] Port",
         "Port TCP not valid: 0",
         typed("9500"),
         "Port=9500"},
        {"Ziton: 256 states loaded, the file changed to 255 while the form is open",
         54,
         {{"DeviceStatus", "Num", "256"}},
         [](TestEnv& env, std::unique_ptr<orv::gw::ConfigForm>&) {
             EXPECT_TRUE(orv::test::writeSettings(env, {{"DeviceStatus", "Num", "255"}}));
         },
         "256 (0..255)",
         "[DeviceStatus] Num",
         "255 (0..255)",
         [](TestEnv& env, std::unique_ptr<orv::gw::ConfigForm>& form) {
             orv::test::mendRefused(env, form, 54, orv::test::Mend::File, {"DeviceStatus", "Num", "255"});
         },
         "Num=255"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEnv env;
        const QString folder = env.path(QStringLiteral("p"));
        QMap<QString, QByteArray> before;
        std::unique_ptr<orv::gw::ConfigForm> form = orv::test::openHandEditedForm(env, c.type, folder, c.stored, before);
        ASSERT_TRUE(form);
        if (c.beforePress) {
            c.beforePress(env, form);
            before = orv::test::folderFiles(folder);
        }
        // OK's questions go unanswered (No) until the value is mended.
        const auto press = [&](bool answer) {
            env.dialogs.shown.clear();
            if (c.saveToFile) {
                dynamic_cast<orv::gw::dali::DaliForm&>(*form).cmdConSave->click();
                return;
            }
            if (answer) {
                env.dialogs.answer(1); // saved
                env.dialogs.answer(2); // not generated
            }
            form->cmdAceptar()->click();
        };
        press(false);
        ASSERT_EQ(env.dialogs.shown.size(), 1u) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
        const QString box = env.dialogs.shown[0].text;
        EXPECT_TRUE(box.section(QLatin1Char('\r'), 0, 0).contains(QLatin1String(c.firstLine))) << box.toStdString();
        EXPECT_TRUE(box.contains(QLatin1String(c.place))) << box.toStdString();
        EXPECT_FALSE(box.contains(QLatin1String(c.notShown))) << box.toStdString();
        EXPECT_EQ(orv::test::folderFiles(folder), before);
        EXPECT_FALSE(env.services().project.ConfigModificada);

        c.mend(env, form);
        ASSERT_TRUE(form);
        press(true);
        const QString ini = QDir(folder).filePath(env.services().protocols.NombreProtocolo(c.type) + QStringLiteral(".ini"));
        EXPECT_TRUE(orv::test::readAll(ini).contains(QByteArray(c.saved) + "\r\n"))
            << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(env.services().project.ConfigModificada);
    }
}

} // namespace
