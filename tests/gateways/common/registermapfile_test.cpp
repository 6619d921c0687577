/*
 * Tests how register-map cells become Modbus addresses, and how three gateway loaders treat map
 * lines that name no register. mapAddress is checked on its own in its three AddressForm modes.
 * The DamagedMaps fixture writes device settings for Atersa and for an IEC meter, then writes a
 * .dat map for each case. It builds the signal list from that map with the gateway's
 * Carga_Senyales. It then reads the same file again with readSideTable and the gateway's
 * damagedMapLine rule, as the map tab does. The lines that give no signal must show in that
 * report, counted, with the first one's number, and building must show no dialog.
 */
#include "gatewayfilefixture.h"
#include "gateways/atersa/atersamap.h"
#include "gateways/common/registermapfile.h"
#include "gateways/evsege/evsegemap.h"
#include "gateways/iec/iecsignals.h"
#include "core/gridmodel.h"
#include "core/sidetable.h"
#include "shell/model/signaltable.h"

#include <optional>

using namespace orv;
using gw::AddressForm;

namespace {

// Decimal rejects anything after the number, LeadingDecimal reads only a leading number and gives
// 0 when there is none, and DecimalOrHex also takes &H digits. Halves go to the even number, and
// rounding comes before the range check of 0 to 32767, so -0.4 is accepted as 0.
TEST(RegisterMapAddress, ANumberOfTheRegisterSpaceOrABlankCell)
{
    // An empty address means the cell is rejected.
    struct Case {
        const char* name;
        const char* cell;
        AddressForm form;
        std::optional<int> address;
    };
    const Case cases[] = {
        {"a blank cell is address 0", "  ", AddressForm::Decimal, 0},
        {"blanks around a number", " 12 ", AddressForm::Decimal, 12},
        {"halves go to the even number", "2.5", AddressForm::Decimal, 2},
        {"a negative address lies below the register space", "-5", AddressForm::Decimal, std::nullopt},
        {"a plus sign", "+5", AddressForm::Decimal, 5},
        {"the register space's ends", "32767", AddressForm::Decimal, 32767},
        {"the register space's other end", "0", AddressForm::Decimal, 0},
        {"a negative fraction that rounds to 0", "-0.4", AddressForm::Decimal, 0},
        {"-32768 lies below it", "-32768", AddressForm::Decimal, std::nullopt},
        {"40001 lies beyond it", "40001", AddressForm::Decimal, std::nullopt},
        {"70000 as well", "70000", AddressForm::Decimal, std::nullopt},
        {"-32769 as well", "-32769", AddressForm::Decimal, std::nullopt},
        {"a number of many digits", "123456789012345678901234567890", AddressForm::Decimal, std::nullopt},
        {"text after the number", "12abc", AddressForm::Decimal, std::nullopt},
        {"text after the number where the number alone is read", "12 (reg)", AddressForm::LeadingDecimal, 12},
        {"no number where the number alone is read is 0", "x6", AddressForm::LeadingDecimal, 0},
        {"a negative number before text", "-5 volts", AddressForm::LeadingDecimal, std::nullopt},
        {"beyond the register space before text", "40001 (reg)", AddressForm::LeadingDecimal, std::nullopt},
        {"halves to even before text", " 2.5x", AddressForm::LeadingDecimal, 2},
        {"a number and a word", "-5 volts", AddressForm::Decimal, std::nullopt},
        {"an exponent", "1e3", AddressForm::Decimal, std::nullopt},
        {"no number", "x6", AddressForm::Decimal, std::nullopt},
        {"hexadecimal where the map writes only decimal", "&H20", AddressForm::Decimal, std::nullopt},
        {"hexadecimal where the map may write it", " &h1f ", AddressForm::DecimalOrHex, 31},
        {"hexadecimal beyond the register space", "&HFFFF", AddressForm::DecimalOrHex, std::nullopt},
        {"&H without digits", "&H", AddressForm::DecimalOrHex, std::nullopt},
        {"hexadecimal digits and more", "&H2G", AddressForm::DecimalOrHex, std::nullopt},
        {"decimal where hexadecimal may stand", "40", AddressForm::DecimalOrHex, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // std::optional compares equal only when both are empty or both hold the same number.
        EXPECT_EQ(gw::mapAddress(QString::fromLatin1(c.cell), c.form), c.address);
    }
}

// Its values index both fileOf's file names and told's rules, so a new type needs an entry at the
// same place in each.
enum class MapType { Atersa, Evsege, Iec };

// A project with one Atersa device of each of the first two types, and one polled IEC meter
// (slave 5).
class DamagedMaps : public test::GatewayFileFixture {
protected:
    void SetUp() override
    {
        GatewayFileFixture::SetUp();
        // Device order gives the slaves: the first device (CICLO) is slave 1 and the second (MET)
        // slave 2, matching the "<<< CICLO" and "<<< MET" markers in the maps.
        test::writeAll(projectFile(QStringLiteral("Atersa.ini")),
                       "[Atersa]\r\nNDevs=2\r\nD1-Active=1\r\nD1-Type=CICLO\r\nD2-Active=1\r\nD2-Type=MET\r\n");
        // Only device 1 is on, with slave 5, which every expected IEC signal carries; the EVSE
        // maps have no settings file and give slave 0.
        test::writeAll(projectFile(QStringLiteral("IEC8705102.ini")),
                       "[IEC8705102]\r\nP0-NDevs=3\r\nP0-D1-On=1\r\nP0-D1-Slv=5\r\n");
    }

    static QString fileOf(MapType type)
    {
        // Indexed by MapType's value.
        static const char* const files[] = {"Atersa.dat", "EVSEGE.dat", "IEC8705102.dat"};
        return QString::fromLatin1(files[static_cast<int>(type)]);
    }

    // The signal list built from `map`, one "slave address name" per entry.
    QStringList build(MapType type, const QByteArray& map)
    {
        // Each case overwrites the file the loader reads.
        test::writeAll(projectFile(fileOf(type)), map);
        // A fresh table on each build, so no entries carry over from an earlier case.
        shell::SignalTable table;
        switch (type) {
        case MapType::Atersa: gw::atersa::Carga_Senyales(env.services(), table); break;
        case MapType::Evsege: gw::evsege::Carga_Senyales(env.services(), table); break;
        case MapType::Iec: gw::iec::Carga_Senyales(env.services(), table); break;
        }
        QStringList out;
        // Signals are numbered from 1.
        for (int i = 1; i <= table.NumSenyales(); ++i) {
            const shell::RegSenyal& e = table.Senyales(i);
            // An empty name still leaves the trailing space, as in "0 0 ".
            out << QStringLiteral("%1 %2 %3").arg(e.Slave).arg(e.AddMB).arg(e.Nombre);
        }
        return out;
    }

    // What the map tab tells of the map the last build read, read as the tab reads it.
    core::LoadReport told(MapType type)
    {
        static const core::LineCheck rules[] = {gw::atersa::damagedMapLine, gw::evsege::damagedMapLine, gw::iec::damagedMapLine};
        // Four columns, as the map tab reads these files; only the report of faults is returned.
        core::GridModel grid;
        grid.setCols(4);
        return core::readSideTable(projectFile(fileOf(type)), grid, rules[static_cast<int>(type)]).faults;
    }
};

// The lines that name no register are told by the map tab, every one of them counted, and give no
// signal; the rows after them keep theirs, and the signal list shows no box of its own. What the
// maps rightly hold tells nothing.
TEST_F(DamagedMaps, EveryDamagedLineIsToldByTheMapTabAndGivesNoSignal)
{
    struct Case {
        const char* name;
        MapType type;
        QByteArray map;
        QStringList entries;
        int lines; // told by the map tab; 0: none
        int first; // the first of them
    };
    // The Atersa and EVSE loaders differ on lines that are not damaged. In Atersa a row whose
    // address holds no number ends its block's rows, while a blank line or a lone address gives
    // nothing. In EVSE a blank line gives address 0 and a lone address gives a signal with an
    // empty name.
    const Case cases[] = {
        {"Atersa: 40001 on a block's first row, and the device keeps its other signals",
         MapType::Atersa,
         "t\r\n\t\t<<< CICLO\r\n40001\tc\tA\tv\r\n2\tc\tB\tv\r\n3\tc\tC\tv\r\n\t\t<<< MET\r\n5\tc\tE\tv\r\n",
         {"1 2 B", "1 3 C", "2 5 E"},
         1,
         3},
        {"Atersa: 70000, -32769 and -32768 lie outside the register space, 32767 does not",
         MapType::Atersa,
         "t\r\n\t\t<<<\r\n70000\tc\tA\tv\r\n32767\tc\tB\tv\r\n-32769\tc\tC\tv\r\n-32768\tc\tD\tv\r\n",
         {"1 32767 B"},
         3,
         3},
        {"Atersa: address -5 is told and gives no signal",
         MapType::Atersa,
         "t\r\n\t\t<<<\r\n1\tc\tA\tv\r\n-5\tc\tB\tv\r\n2\tc\tC\tv\r\n",
         {"1 1 A", "1 2 C"},
         1,
         4},
        {"Atersa: rows with a coding and no description are rows without a place in their block",
         MapType::Atersa,
         "t\r\n\t\t<<<\r\n1\tc\tA\tv\r\n5\tUINT16\r\n3\tU16\t\r\n\tS16\r\n4\tc\tD\tv\r\n",
         {"1 1 A", "1 4 D"},
         0,
         0},
        {"Atersa: the number an address begins with is its address",
         MapType::Atersa,
         "t\r\n\t\t<<<\r\n12 (reg)\tc\tA\tv\r\n13abc\tc\tB\tv\r\n7\tc\tC\tv\r\n",
         {"1 12 A", "1 13 B", "1 7 C"},
         0,
         0},
        {"Atersa: an address without a number ends its block's rows, as 0 does",
         MapType::Atersa,
         "t\r\n\t\t<<< CICLO\r\n1\tc\tA\tv\r\nx6\tc\tB\tv\r\n3\tc\tC\tv\r\n\t\t<<< MET\r\n5\tc\tE\tv\r\n",
         {"1 1 A", "2 5 E"},
         0,
         0},
        {"Atersa: garbage lines, each one counted",
         MapType::Atersa,
         "t\r\n\t\t<<<\r\nnot a row\r\n1\tc\tA\tv\r\n\x01\x02junk\r\n-5 volts\r\n",
         {"1 1 A"},
         3,
         3},
        {"Atersa: markers, blank lines, an address alone and an empty description are no damage",
         MapType::Atersa,
         "t\r\n7\r\n\t\t<<< CICLO\t\r\n\r\n\t\t\r\n1\tc\tA\tv\r\n2\tc\t  \tv\r\n9\t\r\n3\tc\tB\r\n",
         {"1 1 A", "1 3 B"},
         0,
         0},
        {"EVSE: addresses beyond the register space",
         MapType::Evsege,
         "t\r\n40000\tR\tA\tc\r\n-32769\tR\tB\tc\r\n32767\tR\tC\tc\r\n",
         {"0 32767 C"},
         2,
         2},
        {"EVSE: five garbage lines are five lines told, none of them a signal",
         MapType::Evsege,
         "t\r\nabc\tdef\r\n-5 volts\r\nx\tR\tB\tc\r\n1e3\tR\tC\tc\r\nrubbish\r\n7\tR\tok\tc\r\n",
         {"0 7 ok"},
         5,
         2},
        {"EVSE: blank lines and an address alone are no damage",
         MapType::Evsege,
         "t\r\n1\tR\tA\tc\r\n\r\n12\r\n",
         {"0 1 A", "0 0 ", "0 12 "},
         0,
         0},
        {"EVSE: address -5 is told and gives no signal",
         MapType::Evsege,
         "t\r\n1\tR\tA\tc\r\n-5\tR\tB\tc\r\n2\tR\tC\tc\r\n",
         {"0 1 A", "0 2 C"},
         1,
         3},
        {"IEC: beyond the register space in decimal or hexadecimal",
         MapType::Iec,
         "t\r\n65535\tU\tA\tv\r\n&HFFFF\tU\tB\tv\r\n&H20\tU\tC\tv\r\n",
         {"5 32 C"},
         2,
         2},
        {"IEC: address -5 is told and gives no signal",
         MapType::Iec,
         "t\r\n1\tU\tA\tv\r\n-5\tU\tB\tv\r\n2\tU\tC\tv\r\n",
         {"5 1 A", "5 2 C"},
         1,
         3},
        {"IEC: garbage and text after an address",
         MapType::Iec,
         "t\r\n0\tU\tA\tv\r\n12abc\tINT32\tB\tW\r\nnor this\r\n&H\tU\tC\tv\r\n14\tU\tD\tv\r\n",
         {"5 0 A", "5 14 D"},
         3,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared so that the check below sees only dialogs from this build.
        env.dialogs.shown.clear();
        EXPECT_EQ(build(c.type, c.map), c.entries);
        // Damage is reported only in the map tab's report; building shows no box of its own.
        EXPECT_EQ(env.dialogs.texts(), QStringList());
        const core::LoadReport report = told(c.type);
        EXPECT_EQ(report.count(), c.lines);
        // With nothing reported there is no first line to look for.
        if (c.lines == 0)
            continue;
        const QString box = report.text(env.services());
        EXPECT_TRUE(box.contains(env.services().Traduce(QStringLiteral("PrimeraLineaNoLeida")) + QString::number(c.first)
                                 + QStringLiteral(": ")))
            << box.toStdString();
    }
}

} // namespace
