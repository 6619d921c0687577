/*
 * Checks the Cerberus code tables and their lookups. It covers how many rows each layout (W and
 * Plain) has and which codes and structure codes they hold. It also checks how DameCSX and csxRow
 * pick a row by code, sector and element value, and how CodigoSector and valorHex read their text.
 * Texts are compared character for character, so each row's wording, blanks included, is fixed by
 * these cases. A structure code (codCSX) is the number a row is known by, and the tests write -1
 * where there is no row.
 */
#include "gateways/cerberus/cerberuscodes.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <numeric>
#include <set>

using namespace orv::gw::cerberus;

namespace {

// What each layout's table holds: rows, codes and structure codes.
TEST(CerberusCodeTables, HoldTheirCodesAndEveryStructureCodeOnce)
{
    std::vector<int> wStructure;
    std::set<int> wCodes;
    std::set<int> plainCodes;
    // W structure codes go into a list, so duplicates would show; plain ones are counted per code.
    std::map<int, int> plainStructure; // structure code -> rows
    int wRows = 0;
    for (const CsxRow& gridRow : kCsxRows) {
        SCOPED_TRACE(gridRow.csx);
        EXPECT_NE(gridRow.descriptionText, nullptr);
        // Each row is checked for both layouts separately, so one row may count in both.
        if (enLayout(gridRow, Variant::W)) {
            ++wRows;
            wCodes.insert(gridRow.csx);
            wStructure.push_back(gridRow.codCSX);
        }
        if (enLayout(gridRow, Variant::Plain)) {
            plainCodes.insert(gridRow.csx);
            ++plainStructure[gridRow.codCSX];
        }
    }
    // 102 W rows with only 90 distinct codes means some codes have several rows, chosen by sector
    // or element.
    EXPECT_EQ(wRows, 102);
    EXPECT_EQ(wCodes.size(), 90u);
    std::sort(wStructure.begin(), wStructure.end());
    std::vector<int> all(102);
    std::iota(all.begin(), all.end(), 0);
    // Sorted and compared with 0..101, the W structure codes cover each number once, with no gaps
    // and no duplicates.
    EXPECT_EQ(wStructure, all) << "every structure code 0..101 belongs to one W row";

    const std::set<int> kPlain = {1,    1201, 1202, 1210, 1211, 1301, 1302, 1303, 1310, 1320, 1340, 1390, 1391, 1395,
                                  1501, 1502, 1503, 1508, 1510, 1511, 1512, 1520, 1521, 1525, 1551, 1552, 1560, 1561,
                                  1562, 1564, 1565, 1601, 1602, 1605, 1610, 1651, 1654, 1656, 1701, 1702, 1801};
    EXPECT_EQ(plainCodes, kPlain);
    // No plain structure code belongs to two rows, and 48, which W gives to 1210 with element 0D,
    // is absent.
    for (const auto& [code, rows] : plainStructure)
        EXPECT_EQ(rows, 1) << "structure code " << code << " in the plain table";
    EXPECT_EQ(plainStructure.count(48), 0u) << "the plain table has no printer row";
}

struct CsxCase {
    const char* name;
    Variant variant;
    int csx;
    const char* sector;
    const char* adf;
    const char* text;
    int cod;
};

constexpr Variant W = Variant::W;
constexpr Variant P = Variant::Plain;

// An unknown code reads "<code> ?" with -1. 1210 and 1213 compare the whole element value (010D
// differs from 0D, 0109 from 09), while 1702 uses the low byte (01AE acts as AE). 1801 with no
// element gives its alarm row. Sector B is compared with its case, so a lower-case b gives the
// fire row of 1602.
const CsxCase kCsx[] = {
    {"1501 in W", W, 1501, "A", "0001", "1501 ELEM. DS11-I Interactive sensor", 19},
    {"1501 in plain keeps its own spelling", P, 1501, "A", "0001", "1501 ELEM. DS11-I Interective sensor", 19},
    {"code 0 is unknown", W, 0, "", "", "0 ?", -1},
    {"a negative code is unknown", W, -3, "", "", "-3 ?", -1},
    {"a negative code is unknown in plain", P, -3, "", "", "-3 ?", -1},
    {"1210 with element 0D is the printer", W, 1210, "", "0D", "1210 CBD. CI11 Control unit printer", 48},
    {"1210 compares the whole value: 010D is a fault", W, 1210, "", "010D", "1210 CBD. CI11 Control unit fault", 47},
    {"1210 in plain is a fault with 0D", P, 1210, "", "0D", "1210 CBD. CI11 Control unit fault", 47},
    {"1210 in plain is a fault with 010D", P, 1210, "", "010D", "1210 CBD. CI11 Control unit fault", 47},
    {"1702 takes the low byte: 01AE releases", W, 1702, "", "01AE", "1702 SECT. Extinguishing Release", 8},
    {"1702 with ae in lower case releases", P, 1702, "", "ae", "1702 SECT. Extinguishing Release", 8},
    {"1702 with EB is the alarm", W, 1702, "", "EB", "1702 SECT. Extinguishing Alarm", 9},
    {"1702 with ED is the fault", W, 1702, "", "ED", "1702 SECT. Extinguishing Fault", 10},
    {"1801 with CD is the alarm", W, 1801, "", "CD", "1801 AREA. Alarm", 2},
    {"1801 with no element is the alarm", W, 1801, "", "", "1801 AREA. Alarm", 2},
    {"1801 with 01CC is the delay", W, 1801, "", "01CC", "1801 AREA. Alarm remote transmition delay", 1},
    {"1801 with EF is the organisation", P, 1801, "", "EF", "1801 AREA. Organitation", 6},
    {"1213 with 09 is the control unit", W, 1213, "", "09", "1213 CBD. CK1142 DMS Gateway.Control Unit", 98},
    {"1213 with 03 is the control unit", W, 1213, "", "03", "1213 CBD. CK1142 DMS Gateway.Control Unit", 98},
    {"1213 with 08 is the data network", W, 1213, "", "08", "1213 CBD. CK1142 DMS Gateway.Data Network", 99},
    {"1213 with 0109 compares the whole value", W, 1213, "", "0109", "1213 CBD. CK1142 DMS Gateway.Alarm", 100},
    {"1213 is unknown in plain", P, 1213, "", "09", "1213 ?", -1},
    {"1602 with sector B is extinguishing", W, 1602, "B", "", "1602 ZONE. Multi logic (Extinguishing)", 13},
    {"1602 with a lower-case b is fire", W, 1602, "b", "", "1602 ZONE. Multi logic (fire)", 12},
    {"1602 in plain with sector B", P, 1602, "B", "", "1602 ZONE. Multi logic (Extinguishing)", 13},
    {"1603 with sector B", W, 1603, "B", "", "1603 ZONE. Multi logic zone EN54-2 (Extinguishing)", 67},
    {"1603 with sector A", W, 1603, "A", "", "1603 ZONE. Multi logic zone EN54-2 (fire)", 95},
    {"9003 in W", W, 9003, "", "", "9003 CS10. Basic Sector.Subsequent Fault", 53},
    {"9003 is unknown in plain", P, 9003, "", "", "9003 ?", -1},
    {"2 is the gateway's synchronisation", W, 2, "", "", "2 Force synchronization of registers", 101},
    {"2 is unknown in plain", P, 2, "", "", "2 ?", -1},
    {"the communication error's spelling", P, 1, "", "", "1 Comunication error with Cerberus", 0},
    {"three blanks in the MS9i line interface", W, 1302, "", "", "1302 IBD. MS9i   Line interface", 37},
    {"the brigade panel's spelling", W, 1391, "", "", "1391 IBD. CI11 fire brigage panel", 43},
    {"the output's spelling", P, 1551, "", "", "1551 ELEM. Output whithout feedback", 29},
    {"15010 in W", W, 15010, "", "", "15010 ELEM. DS11-I Interactive sensor ParameterSet !!", 94},
    {"a code between two rows is unknown", W, 1500, "", "", "1500 ?", -1},
    {"a code past the last row is unknown", W, 15011, "", "", "15011 ?", -1},
};

TEST(CerberusCodeTables, DameCSXChoosesTheRowByCodeAndCondition)
{
    for (const CsxCase& c : kCsx) {
        SCOPED_TRACE(c.name);
        // cod starts at 12345, so each case shows that DameCSX overwrites it, -1 included.
        int cod = 12345;
        EXPECT_EQ(DameCSX(c.variant, c.csx, QString::fromLatin1(c.sector), QString::fromLatin1(c.adf), cod),
                  QString::fromLatin1(c.text));
        EXPECT_EQ(cod, c.cod);
        // csxRow makes the same choice as a pointer, null where DameCSX reports -1.
        const CsxRow* gridRow = csxRow(c.variant, c.csx, QString::fromLatin1(c.sector), QString::fromLatin1(c.adf));
        EXPECT_EQ(gridRow ? gridRow->codCSX : -1, c.cod);
    }
}

TEST(CerberusCodeTables, CodigoSectorAndTheElementValue)
{
    // Only the single upper-case characters A to F and 0 are coded. Anything else comes back
    // unchanged, whether lower case, empty, longer or with a blank.
    const std::pair<const char*, const char*> kSectors[] = {
        {"A", "W"}, {"B", "L"}, {"C", "S"}, {"D", "G"},   {"E", "P"}, {"F", "K"},
        {"0", "Z"}, {"a", "a"}, {"", ""},   {"AB", "AB"}, {"G", "G"}, {" A", " A"},
    };
    for (const auto& [sector, code] : kSectors) {
        SCOPED_TRACE(sector);
        EXPECT_EQ(CodigoSector(QString::fromLatin1(sector)), QString::fromLatin1(code));
    }

    const std::pair<const char*, std::uint32_t> kHex[] = {
        {"0D", 13},
        {"010D", 269},
        {"ffFF", 65535},
        {"", 0},
        {"-", 0},
        {"-1", 0},
        {"G1", 0},
        {"12x4", 0x12},
        {" 1", 0},
        {"FFFFFFFF", 0xFFFFFFFFu},
        {"123456789", 0x23456789u}, // only the low 32 bits are kept
    };
    // valorHex reads hex digits of either case from the start and stops at the first other
    // character. So "12x4" gives 0x12, while a leading -, G or blank gives 0.
    for (const auto& [text, value] : kHex) {
        SCOPED_TRACE(text);
        EXPECT_EQ(valorHex(QString::fromLatin1(text)), value);
    }
}

} // namespace
