#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <span>

// What the identity of a Cerberus MK7022 point means: the sector letters and the structure (CSX)
// codes of the panel, with the codes the gateway file carries for them. One table serves the
// grid, the structure menus, the gateway-file writers and the CC11 importer of both layouts.
namespace orv::gw::cerberus {

inline constexpr int kCerberusMK7022 = 16;

// The two layouts of the type, told apart by the data version of CerberusMK7022.dat.
enum class Variant : std::uint8_t { Plain = 1, W = 2 };

// The leading hexadecimal digits of an element text, either case, as an unsigned number; only
// its low 32 bits are kept. 0 for a text that does not start with a hexadecimal digit.
std::uint32_t valorHex(QStringView text);

// The gateway's letter for a sector letter ("A" -> "W", ..., "0" -> "Z"); any other text, a
// lower-case letter included, comes back unchanged.
QString CodigoSector(QStringView sector);

// What chooses between the rows of one code.
enum class Condition : std::uint8_t {
    Nothing,  // the row takes whatever the rows above it left
    Elemento, // the whole element value is value1 or value2
    ByteBajo, // the element value's low 8 bits are value1
    SectorB,  // the sector text is exactly "B"
};

struct CsxRow {
    int csx;
    Condition condition;
    std::uint32_t value1;
    std::uint32_t value2;
    const char* descriptionText;
    int codCSX;           // the structure code of the gateway file, 0..101
    std::uint8_t layouts; // bit mask of the Variant values whose table holds the row
};

namespace detail {
inline constexpr std::uint8_t kW = static_cast<std::uint8_t>(Variant::W);
inline constexpr std::uint8_t kBoth = static_cast<std::uint8_t>(Variant::W) | static_cast<std::uint8_t>(Variant::Plain);
inline constexpr std::uint8_t kPlain = static_cast<std::uint8_t>(Variant::Plain);
inline constexpr Condition N = Condition::Nothing;
inline constexpr Condition E = Condition::Elemento;
inline constexpr Condition L = Condition::ByteBajo;
inline constexpr Condition B = Condition::SectorB;

inline constexpr CsxRow kRows[] = {
    {1, N, 0, 0, "Comunication error with Cerberus", 0, kBoth},
    {2, N, 0, 0, "Force synchronization of registers", 101, kW},
    // CBD
    {1201, N, 0, 0, "CBD. CC11 Control unit", 45, kBoth},
    {1202, N, 0, 0, "CBD. CT11 Remote terminal", 46, kBoth},
    {1205, N, 0, 0, "CBD. CS11 Transfer Record", 97, kW},
    {1210, E, 0x0D, 0x0D, "CBD. CI11 Control unit printer", 48, kW},
    {1210, N, 0, 0, "CBD. CI11 Control unit fault", 47, kBoth},
    {1211, N, 0, 0, "CBD. CC11 Remote Control unit", 49, kBoth},
    {1213, E, 3, 9, "CBD. CK1142 DMS Gateway.Control Unit", 98, kW},
    {1213, E, 8, 8, "CBD. CK1142 DMS Gateway.Data Network", 99, kW},
    {1213, N, 0, 0, "CBD. CK1142 DMS Gateway.Alarm", 100, kW},
    // IBD
    {1301, N, 0, 0, "IBD. DS11-I Line interface", 36, kBoth},
    {1302, N, 0, 0, "IBD. MS9i   Line interface", 37, kBoth},
    {1303, N, 0, 0, "IBD. DS11-A Line interface", 38, kBoth},
    {1304, N, 0, 0, "IBD. DS11-A AnalogPlus module", 85, kW},
    {1305, N, 0, 0, "IBD. DS11-A AnalogPlus line", 86, kW},
    {1306, N, 0, 0, "IBD. CBA module", 87, kW},
    {1307, N, 0, 0, "IBD. CBA Line", 88, kW},
    {1308, N, 0, 0, "IBD. FD20 Line", 89, kW},
    {1310, N, 0, 0, "IBD. DS11-C Line interface", 39, kBoth},
    {1311, N, 0, 0, "IBD. FD20 module", 90, kW},
    {1320, N, 0, 0, "IBD. CC11 I/O interface", 40, kBoth},
    {1340, N, 0, 0, "IBD. CC11 power supply", 41, kBoth},
    {1390, N, 0, 0, "IBD. CI11 display panel", 42, kBoth},
    {1391, N, 0, 0, "IBD. CI11 fire brigage panel", 43, kBoth},
    {1392, N, 0, 0, "IBD. CC11 VDS interface part 1", 91, kW},
    {1393, N, 0, 0, "IBD. CC11 VDS interface part 2", 92, kW},
    {1395, N, 0, 0, "IBD. CI11 Extinguishing subsystem", 44, kBoth},
    {1396, N, 0, 0, "IBD. LON Module", 93, kW},
    // DBD
    {1401, N, 0, 0, "DBD. ???.", 71, kW},
    {1403, N, 0, 0, "DBD. ???.", 72, kW},
    {1404, N, 0, 0, "DBD. DS11-I Multi device", 73, kW},
    {1411, N, 0, 0, "DBD. MS9i Multi device", 74, kW},
    {1412, N, 0, 0, "DBD. AnalogPlus Multi device", 75, kW},
    {1413, N, 0, 0, "DBD. ???.", 76, kW},
    {1419, N, 0, 0, "DBD. FD20 Multi device", 77, kW},
    {1433, N, 0, 0, "DBD. ???.", 78, kW},
    {1452, N, 0, 0, "DBD. LON devicetype 2", 79, kW},
    {1453, N, 0, 0, "DBD. LON devicetype 3", 80, kW},
    {1454, N, 0, 0, "DBD. LON devicetype 4", 81, kW},
    {1455, N, 0, 0, "DBD. LON devicetype 5", 82, kW},
    {1458, N, 0, 0, "DBD. LON output table (16 outputs)", 83, kW},
    {1460, N, 0, 0, "DBD. LON devicetype 1", 84, kW},
    // ELEM
    {1501, N, 0, 0, "ELEM. DS11-I Interactive sensor", 19, kW},
    {1501, N, 0, 0, "ELEM. DS11-I Interective sensor", 19, kPlain},
    {1502, N, 0, 0, "ELEM. DS11-I Manual call point", 20, kBoth},
    {1503, N, 0, 0, "ELEM. DS11-C Manual call point", 21, kBoth},
    {1504, N, 0, 0, "ELEM. Sinteso ???.", 96, kW},
    {1508, N, 0, 0, "ELEM. DS11-A Analog plus", 22, kBoth},
    {1510, N, 0, 0, "ELEM. DS11-C Collective line", 23, kBoth},
    {1511, N, 0, 0, "ELEM. DS11-C Collective line type 2", 24, kBoth},
    {1512, N, 0, 0, "ELEM. DS11-C Collective line type 3", 25, kBoth},
    {1520, N, 0, 0, "ELEM. Digital sensor", 26, kBoth},
    {1521, N, 0, 0, "ELEM. Digital manual call point", 27, kBoth},
    {1525, N, 0, 0, "ELEM. Digital", 28, kBoth},
    {1551, N, 0, 0, "ELEM. Output whithout feedback", 29, kBoth},
    {1552, N, 0, 0, "ELEM. Output whith feedback", 30, kBoth},
    {1560, N, 0, 0, "ELEM. Intern horn", 31, kBoth},
    {1561, N, 0, 0, "ELEM. Extern horn", 32, kBoth},
    {1562, N, 0, 0, "ELEM. Remote transmit. channel", 33, kBoth},
    {1564, N, 0, 0, "ELEM. Alarm horn (control by area CAK)", 34, kBoth},
    {1565, N, 0, 0, "ELEM. Alarm horn (user criteria activation)", 35, kBoth},
    {1570, N, 0, 0, "ELEM. ???.", 70, kW},
    // ZONE
    {1601, N, 0, 0, "ZONE. Single logic", 11, kBoth},
    {1602, B, 0, 0, "ZONE. Multi logic (Extinguishing)", 13, kBoth},
    {1602, N, 0, 0, "ZONE. Multi logic (fire)", 12, kBoth},
    {1603, B, 0, 0, "ZONE. Multi logic zone EN54-2 (Extinguishing)", 67, kW},
    {1603, N, 0, 0, "ZONE. Multi logic zone EN54-2 (fire)", 95, kW},
    {1605, N, 0, 0, "ZONE. Manual call point", 14, kBoth},
    {1610, N, 0, 0, "ZONE. Digital", 15, kBoth},
    {1651, N, 0, 0, "ZONE. Control (local I/O)", 16, kBoth},
    {1654, N, 0, 0, "ZONE. Control (programmable)", 17, kBoth},
    {1655, N, 0, 0, "ZONE. ???.", 68, kW},
    {1656, N, 0, 0, "ZONE. Control (programmable, distrib. contr.)", 18, kBoth},
    {1699, N, 0, 0, "ZONE. ???.", 69, kW},
    // SECT and AREA
    {1701, N, 0, 0, "SECT. Fire", 7, kBoth},
    {1702, L, 0xAE, 0, "SECT. Extinguishing Release", 8, kBoth},
    {1702, L, 0xED, 0, "SECT. Extinguishing Fault", 10, kBoth},
    {1702, N, 0, 0, "SECT. Extinguishing Alarm", 9, kBoth},
    {1751, N, 0, 0, "SECT. ???.", 66, kW},
    {1801, L, 0xCC, 0, "AREA. Alarm remote transmition delay", 1, kBoth},
    {1801, L, 0xEA, 0, "AREA. Remote transmition device", 3, kBoth},
    {1801, L, 0xEC, 0, "AREA. Partial system Off", 4, kBoth},
    {1801, L, 0xED, 0, "AREA. Fault", 5, kBoth},
    {1801, L, 0xEF, 0, "AREA. Organitation", 6, kBoth},
    {1801, N, 0, 0, "AREA. Alarm", 2, kBoth},
    // CS10: the structure code is the code less 8950
    {9000, N, 0, 0, "CS10. Fire Zone", 50, kW},
    {9001, N, 0, 0, "CS10. Fire Detector", 51, kW},
    {9002, N, 0, 0, "CS10. Basic Sector.Fault", 52, kW},
    {9003, N, 0, 0, "CS10. Basic Sector.Subsequent Fault", 53, kW},
    {9004, N, 0, 0, "CS10. Basic Sector.Partial System Off", 54, kW},
    {9005, N, 0, 0, "CS10. Basic Sector.Power Source", 55, kW},
    {9006, N, 0, 0, "CS10. Basic Sector.Data lines & network", 56, kW},
    {9007, N, 0, 0, "CS10. Basic Sector.RT Fault", 57, kW},
    {9008, N, 0, 0, "CS10. Virtual Add.External Fault", 58, kW},
    {9009, N, 0, 0, "CS10. Virtual Add.Zodudaz Alarm", 59, kW},
    {9010, N, 0, 0, "CS10. Virtual Add.External Alarm", 60, kW},
    {9011, N, 0, 0, "CS10. Virtual Add.RT Fault", 61, kW},
    {9012, N, 0, 0, "CS10. Virtual Add.Alarm RT", 62, kW},
    {9013, N, 0, 0, "CS10. Virtual Add.Partial System Off", 63, kW},
    {9014, N, 0, 0, "CS10. Virtual Add.Fault", 64, kW},
    {9015, N, 0, 0, "CS10. Virtual Add.Organization", 65, kW},
    {15010, N, 0, 0, "ELEM. DS11-I Interactive sensor ParameterSet !!", 94, kW},
};
} // namespace detail

// Both tables in one, in ascending order of code; the rows of one code in the order they are
// tried. The plain table lacks the printer row of 1210 and spells 1501 its own way.
inline constexpr std::span<const CsxRow> kCsxRows = detail::kRows;

constexpr bool enLayout(const CsxRow& gridRow, Variant variant)
{
    return (gridRow.layouts & static_cast<std::uint8_t>(variant)) != 0;
}

// The row of a code for the given sector and element texts; nullptr when the layout's table
// lacks the code.
const CsxRow* csxRow(Variant variant, int CSX, QStringView Sector, QStringView ADFstr);

// The code in decimal, a blank and the row's description, or the code and " ?" for a code the
// layout's table lacks. `CodCSX` gets the row's structure code, -1 for a missing code.
QString DameCSX(Variant variant, int CSX, QStringView Sector, QStringView ADFstr, int& CodCSX);
QString DameCSX(Variant variant, int CSX, QStringView Sector = {}, QStringView ADFstr = {});

} // namespace orv::gw::cerberus
