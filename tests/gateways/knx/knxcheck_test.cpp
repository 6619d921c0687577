/*
 * Runs the table check over small grids built from point descriptions and compares the first fault
 * it finds: its messages, icons, row and column. Each Pt is written into a grid row in the text
 * forms the table uses. The fixture configures the grid and fills rows from row 2, or from row 1
 * when the fixed row is replaced; firmware and capacity are then set before ValidaDatos runs.
 * Expected texts hold {key} markers that expand() swaps for the language's translation. Further
 * tests show that rows checked before a failure are still brought up to date, and that the
 * KNX-side check makes a hidden faulty row visible without changing any cell.
 */
#include "core/gridmodel.h"
#include "gateways/knx/knxcheck.h"
#include "gateways/knx/knxtable.h"
#include "testenv.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace orv;
using namespace orv::gw::knx;

namespace {

// One point of a test table.
struct Pt {
    // Distinct default groups keep default rows clear of the repeated-group check.
    const char* group = nullptr; // nullptr: a group address of its own, 2/<row>
    const char* listen = "";
    // With these defaults and access 1, a point passes on its own, as the first case shows.
    const char* flags = "WT"; // the letters R, W, T and U or U2
    int format = 1;
    // Defaulting to the row number gives every row its own register, so many(n) builds n points
    // that do not clash.
    const char* addMB = nullptr; // nullptr: the row number
    const char* bit = "";
    int eis = 1;
    // Access 0 together with a T flag is what ValidaDatos clears; see the stale-row test.
    int access = 1;
    bool active = true;
    // Type 0 marks the communication-error point, whose KNX side is never checked, whatever its
    // cells hold.
    int type = 1;
};

// The communication-error point as the table makes it, and active.
const Pt kErrorPoint{.group = "", .flags = "", .addMB = "", .type = 0};

// n default points; once written, each stands in its own row and so has its own group and
// register.
std::vector<Pt> many(int n)
{
    return std::vector<Pt>(static_cast<std::size_t>(n));
}

std::vector<Pt> join(std::initializer_list<std::vector<Pt>> parts)
{
    std::vector<Pt> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

struct CheckCase {
    const char* name;
    std::vector<Pt> rows;                              // from row 2, below the fixed row as the table makes it
    std::vector<std::pair<const char*, int>> messages; // "{key}" stands for its text; icon
    // The cell of the fault; for cases that pass these stay 0 and are not read.
    int row = 0;
    int col = 0;
    // Index passed to knxFirmware. The cases use 0, 1 and 2, and 16/0/0 passes with 2.
    int firmware = 1;
    // Index passed to knxCapacity. In these cases, 0 allows 500 registers and 2 allows 110.
    int capacity = 0;
    bool fromRow1 = false; // the rows replace the fixed row too
};

// Icons expected with each message: 2 for refusals from the address and listening-list checks, 3
// for every other fault.
constexpr int kAlert = 3;
constexpr int kExcl = 2;

// Each case expects only the first fault. Columns follow the grid's order: 3 EIS, 4 group, 5
// listening list, 10 format, 11 register, 12 bit. A 32-bit format takes its register and the next,
// so format 5 at 10 clashes with a point at 11, whichever comes first. Bit texts compare by value,
// so 1, 01 and 1.0 are one bit, and the message quotes the later text. A 32-bit point at 500
// overruns a 500-register map as 501, and 499 points plus one 32-bit point need 501 registers.
const CheckCase kChecks[] = {
    {"a valid table passes", {Pt{}, Pt{.group = "", .listen = "3/0/1", .flags = "W", .access = 0}, Pt{.flags = "RWTU"}}, {}},

    // The KNX side, before any row is brought up to date.
    {"an empty group with T set", {Pt{.group = "", .listen = "1/2/1", .flags = "WT"}}, {{"{EIB1}", kAlert}}, 2, 4},
    {"an empty group with R set", {Pt{.group = "", .listen = "1/2/1", .flags = "RW"}}, {{"{EIB1}", kAlert}}, 2, 4},
    {"a group and no flag", {Pt{.flags = ""}}, {{"{EIB2}", kAlert}}, 2, 4},
    {"U without W", {Pt{.flags = "TU"}}, {{"{EIB3}", kAlert}}, 2, 4},
    {"a refused group shows its own message", {Pt{.group = "1/8/0"}}, {{"{EIB23}", kExcl}}, 2, 4},
    {"the wide group range with firmware V.41.2.x", {Pt{.group = "16/0/0"}}, {}, 0, 0, 2},
    {"a repeated group", {Pt{.group = "1/1/1"}, Pt{.group = "1/1/1"}}, {{"{Grupo}EIB: 1/1/1{Repetido}", kAlert}}, 3, 4},
    {"a group repeated in another notation",
     {Pt{.group = "1/1/1"}, Pt{.group = "2305"}},
     {{"{Grupo}EIB: 2305{Repetido}", kAlert}},
     3,
     4},
    {"rows without group and the same listening address pass",
     {Pt{.group = "", .listen = "1/2/1", .flags = "W", .access = 0},
      Pt{.group = "", .listen = "1/2/1", .flags = "W", .access = 0}},
     {}},
    {"a refused listening entry: its message, then EIB16",
     {Pt{.listen = "1/9/1"}},
     {{"{EIB23}", kExcl}, {"{EIB16}", kExcl}},
     2,
     5},
    {"the list holds the row's own group", {Pt{.group = "1/1/1", .listen = "1/1/1"}}, {{"{EIB19}", kExcl}}, 2, 5},
    {"a listening list without W", {Pt{.listen = "1/2/1", .flags = "RT"}}, {{"{EIB4}", kAlert}}, 2, 5},
    {"W only and no address", {Pt{.group = "", .flags = "W", .access = 0}}, {{"{EIB5}", kAlert}}, 2, 5},
    {"U2 without a listening list", {Pt{.flags = "WU2"}}, {{"{EIB6}", kAlert}}, 2, 5},
    {"two U2 rows updating from one address",
     {Pt{.listen = "1/2/1, 1/2/2", .flags = "WU2"}, Pt{.listen = "1/2/1", .flags = "WU2"}},
     {{"{EIB7}", kAlert}},
     3,
     5},
    {"a U row's group is another row's U2 address",
     {Pt{.listen = "1/1/9", .flags = "WU2"}, Pt{.group = "1/1/9", .flags = "WU"}},
     {{"{EIB7}", kAlert}},
     3,
     4},
    {"EIS 13 is offered but refused", {Pt{.eis = 13}}, {{"EIS: 13{EIB8}", kAlert}}, 2, 3},
    {"a disabled EIS is refused", {Pt{.format = 5, .eis = 12}}, {{"EIS: 12{EIB8}", kAlert}}, 2, 3},

    // The Modbus side.
    {"EIS 9 with a 16-bit format", {Pt{.format = 1, .eis = 9}}, {{"{Senyales}.\r{A135}", kAlert}}, 2, 3},
    {"EIS 9 with a 32-bit format", {Pt{.format = 5, .addMB = "7", .eis = 9}}, {}},
    {"a 16-bit point on the second register of a 32-bit one",
     {Pt{.format = 5, .addMB = "10"}, Pt{.addMB = "11"}},
     {{"{Senyales}.\rAddMB:11 {A78}", kAlert}},
     3,
     11},
    {"a 32-bit point whose second register is taken",
     {Pt{.addMB = "11"}, Pt{.format = 5, .addMB = "10"}},
     {{"{Senyales}.\rAddMB:10 {A79}", kAlert}},
     3,
     11},
    {"two bits of one register count two points",
     {Pt{.format = 4, .addMB = "5", .bit = "0"}, Pt{.format = 4, .addMB = "5", .bit = "1"}},
     {}},
    {"one bit twice",
     {Pt{.format = 4, .addMB = "5", .bit = "0"}, Pt{.format = 4, .addMB = "5", .bit = "0"}},
     {{"{Senyales}.\rAddMB:5b0, bit duplicated", kAlert}},
     3,
     11},
    {"one bit written 1 and 01",
     {Pt{.format = 4, .addMB = "5", .bit = "1"}, Pt{.format = 4, .addMB = "5", .bit = "01"}},
     {{"{Senyales}.\rAddMB:5b01, bit duplicated", kAlert}},
     3,
     11},
    {"one bit written 1 and 1.0",
     {Pt{.format = 4, .addMB = "5", .bit = "1"}, Pt{.format = 4, .addMB = "5", .bit = "1.0"}},
     {{"{Senyales}.\rAddMB:5b1.0, bit duplicated", kAlert}},
     3,
     11},
    {"a 16-bit point on a register of bits",
     {Pt{.format = 4, .addMB = "5", .bit = "0"}, Pt{.addMB = "5"}},
     {{"{Senyales}.\rAddMB:5{repetida}", kAlert}},
     3,
     11},
    {"a bit on a 16-bit register",
     {Pt{.addMB = "5"}, Pt{.format = 4, .addMB = "5", .bit = "0"}},
     {{"{Senyales}.\rAddMB:5{repetida}", kAlert}},
     3,
     11},
    {"a repeated register", {Pt{.addMB = "7"}, Pt{.addMB = "7"}}, {{"{Senyales}.\rAddMB:7{repetida}", kAlert}}, 3, 11},
    {"address 500 with firmware V.41.0.x", {Pt{.addMB = "500"}}, {}, 0, 0, 0},
    {"address 501 with firmware V.41.0.x", {Pt{.addMB = "501"}}, {{"{Senyales}.\rAddMB:501  {A82}. 1..500", kAlert}}, 2, 11, 0},
    {"address 10000 with firmware V.41.1.x", {Pt{.addMB = "10000"}}, {}, 0, 0, 1},
    {"address 10001 with firmware V.41.2.x",
     {Pt{.addMB = "10001"}},
     {{"{Senyales}.\rAddMB:10001  {A82}. 1..10000", kAlert}},
     2,
     11,
     2},
    {"address 0", {Pt{.addMB = "0"}}, {{"{Senyales}.\rAddMB:0  {A82}. 1..10000", kAlert}}, 2, 11},
    {"a 32-bit point on the last register",
     {Pt{.format = 6, .addMB = "500"}},
     {{"{Senyales}.\rAddMB:501  {A82}. 1..500", kAlert}},
     2,
     11,
     0},
    {"a 32-bit point below the last register", {Pt{.format = 6, .addMB = "499"}}, {}, 0, 0, 0},
    {"format 8", {Pt{.format = 8}}, {{"{Senyales}.\r{Formato}:8-x {novalido}", kAlert}}, 2, 10},
    {"500 points with V-Udadi", many(500), {}},
    {"501 points with V-Udadi", many(501), {{"{Senyales}.\r{A46} 501   Max.500", kAlert}}, 502, 11},
    {"a 32-bit point among 499",
     join({many(499), {Pt{.format = 7, .addMB = "700"}}}),
     {{"{Senyales}.\r{A46} 501   Max.500", kAlert}},
     501,
     11},
    {"110 points with 100-Tiny", many(110), {}, 0, 0, 1, 2},
    {"format 4 with firmware V.41.0.x",
     {Pt{.format = 4, .bit = "0"}},
     {{"{Senyales}.\rFormat 4 not valid for firmware V.41.0.x", kAlert}},
     2,
     10,
     0},
    {"format 4 without a bit",
     {Pt{.format = 4}},
     {{"{Senyales}.\rBit: A bit whithin the Modbus word must be specified", kAlert}},
     2,
     12},
    {"bit 16", {Pt{.format = 4, .bit = "16"}}, {{"{Senyales}.\rBit: Must be a value between 0 and 15", kAlert}}, 2, 12},
    {"bit -1", {Pt{.format = 4, .bit = "-1"}}, {{"{Senyales}.\rBit: Must be a value between 0 and 15", kAlert}}, 2, 12},

    // Inactive rows and the communication-error point.
    {"inactive rows take part in nothing",
     {Pt{.group = "1/1/1", .addMB = "5"},
      Pt{.group = "1/1/1", .flags = "", .format = 9, .addMB = "5", .eis = 13, .active = false}},
     {}},
    {"the active error point is checked on its Modbus side",
     {kErrorPoint},
     {{"{Senyales}.\rAddMB:0  {A82}. 1..10000", kAlert}},
     1,
     11,
     1,
     0,
     true},
    {"the error point has no KNX side, wherever it stands",
     {Pt{}, Pt{kErrorPoint.group, "junk", "", 1, "50", "", 13, 1, true, 0}},
     {},
     0,
     0,
     1,
     0,
     true},
    {"a data point in row 1 is checked like any other", {Pt{.flags = ""}, kErrorPoint}, {{"{EIB2}", kAlert}}, 1, 4, 1, 0, true},
};

QString expand(const char* pattern, const core::Language& lang)
{
    // Matches {key} and captures the key without its braces. Being static, the pattern is compiled
    // once for all calls.
    static const QRegularExpression key(QStringLiteral(R"(\{([^}]+)\})"));
    QString s = QString::fromUtf8(pattern);
    QString out;
    qsizetype last = 0;
    // Copies the text between matches, then each key's translation, in order; the tail after the
    // last match is added on return, so a pattern without keys comes back unchanged.
    for (auto it = key.globalMatch(s); it.hasNext();) {
        const auto m = it.next();
        out += s.mid(last, m.capturedStart() - last) + lang.Traduce(m.captured(1));
        last = m.capturedEnd();
    }
    return out + s.mid(last);
}

void writePoint(core::GridModel& grid, int r, const Pt& p)
{
    const QString flags = QString::fromLatin1(p.flags);
    const auto text = [](const char* t) { return QString::fromLatin1(t); };
    // Cells are written in the text forms the table shows: type, format and access as the number
    // followed by "-x", EIS followed by " - x", Activa as "1-Si" or "0-No".
    grid.setText(r, kColType, QString::number(p.type) + QStringLiteral("-x"));
    grid.setText(r, kColEIS, QString::number(p.eis) + QStringLiteral(" - x"));
    // A null group gives 2/<row>, so default rows differ; an empty string leaves the cell empty.
    grid.setText(r, kColGroup, p.group ? text(p.group) : QStringLiteral("2/%1").arg(r));
    grid.setText(r, kColListen, text(p.listen));
    grid.setText(r, kColR, flags.contains(u'R') ? QStringLiteral("R") : QString());
    grid.setText(r, kColW, flags.contains(u'W') ? QStringLiteral("W") : QString());
    grid.setText(r, kColT, flags.contains(u'T') ? QStringLiteral("T") : QString());
    // U2 is tested first because a U2 flag also contains the letter U.
    grid.setText(r, kColU,
                 flags.contains(QStringLiteral("U2")) ? QStringLiteral("U2")
                 : flags.contains(u'U')               ? QStringLiteral("U")
                                                      : QString());
    grid.setText(r, kColFormat, QString::number(p.format) + QStringLiteral("-x"));
    // As for the group: null gives the row number, and an empty string gives an empty cell.
    grid.setText(r, kColAddMB, p.addMB ? text(p.addMB) : QString::number(r));
    grid.setText(r, kColBit, text(p.bit));
    grid.setText(r, kColRW, QString::number(p.access) + QStringLiteral("-x"));
    grid.setText(r, kColActive, p.active ? QStringLiteral("1-Si") : QStringLiteral("0-No"));
}

class KnxCheckTest : public ::testing::Test {
protected:
    test::TestEnv env;
    const core::Language& lang = env.services().language;
    core::GridModel grid;
    core::Columnas gridColumns;
    bool changed = false;
    // Holds on to the grid, columns, change flag and language declared above it; members are
    // initialised in declaration order, so those must stay above this line.
    KnxTable table{grid, gridColumns, changed, lang};

    void build(const std::vector<Pt>& rows, bool fromRow1)
    {
        // Every case reuses this fixture, so the grid is configured afresh before rows are set.
        // Row 0 holds the titles and row 1 the fixed row that configuring makes.
        table.ConfigGrid();
        const int first = fromRow1 ? 1 : 2;
        // Sets the row count to exactly what is needed, dropping the rows of an earlier case.
        grid.setRows(first + static_cast<int>(rows.size()));
        for (std::size_t i = 0; i < rows.size(); ++i)
            writePoint(grid, first + static_cast<int>(i), rows[i]);
    }
};

TEST_F(KnxCheckTest, FindsTheFirstFaultAndItsCell)
{
    for (const CheckCase& c : kChecks) {
        SCOPED_TRACE(c.name);
        build(c.rows, c.fromRow1);
        // Firmware and capacity are set anew for every case, after the rows and before the check,
        // so no setting carries over from an earlier case.
        table.setFirmware(*knxFirmware(c.firmware));
        table.setCapacity(knxCapacity(c.capacity));
        const std::optional<KnxFault> fault = ValidaDatos(table);
        // A missing or unexpected fault stops this case at once, since the comparisons below would
        // otherwise read an absent value.
        ASSERT_EQ(fault.has_value(), !c.messages.empty());
        if (!fault)
            continue;
        std::vector<KnxFault::Message> expected;
        for (const auto& [text, icon] : c.messages)
            expected.push_back({expand(text, lang), icon});
        EXPECT_EQ(fault->messages.size(), expected.size());
        // Compares only up to the shorter list, so a count mismatch, already reported above, never
        // reads past either vector.
        for (std::size_t i = 0; i < std::min(expected.size(), fault->messages.size()); ++i) {
            EXPECT_EQ(fault->messages[i].text, expected[i].text);
            EXPECT_EQ(fault->messages[i].icon, expected[i].icon);
        }
        EXPECT_EQ(fault->row, c.row);
        EXPECT_EQ(fault->col, c.col);
    }
    // The check reports only through its return value: no dialog may open in any case.
    EXPECT_TRUE(env.dialogs.shown.empty()) << env.dialogs.texts().join(u'|').toStdString();
}

TEST_F(KnxCheckTest, RowsReachedAreBroughtUpToDateEvenWhenALaterRowFails)
{
    // Row 2 is stale ("0-R" with T set); row 3 fails on its Modbus side; row 4 is not reached.
    build({Pt{.flags = "WT", .access = 0}, Pt{.format = 8}, Pt{.flags = "WT", .access = 0}}, false);
    // The fault is row 3's format 8. Row 2, checked before it, loses its T cell and sets changed,
    // while row 4 keeps T because checking stopped at row 3.
    ASSERT_TRUE(ValidaDatos(table).has_value());
    EXPECT_TRUE(changed);
    EXPECT_EQ(grid.text(2, kColT), QString());
    EXPECT_EQ(grid.text(4, kColT), QStringLiteral("T"));
}

TEST_F(KnxCheckTest, AHiddenFaultyRowIsShownAgain)
{
    build({Pt{}, Pt{.flags = ""}}, false);
    // Height 0 hides row 3; the check must make the row visible again and give it row 0's height.
    grid.setRowHeight(3, 0);
    // Row 3 has no flag, so the KNX-side check alone finds its fault.
    const auto fault = ValidaGruposEIB(table);
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(fault->row, 3);
    EXPECT_TRUE(grid.isRowVisible(3));
    EXPECT_EQ(grid.rowHeight(3), grid.rowHeight(0));
    EXPECT_FALSE(changed) << "the KNX side changes no cell";
}

} // namespace
