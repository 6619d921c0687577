/*
 * Table-driven and single tests pin down core's helpers for addresses, text, hex bytes, sorting,
 * lookups, directories and timers. Each case gives an input and the exact result expected.
 * Parameterised suites read a static table through GetParam, and caseName turns each row's
 * description into its test name. The directory test runs in a TestEnv and checks the one error
 * box its scripted dialogs record. The Espera tests depend on the Qt event loop that QTest's waits
 * spin.
 */
#include "core/ansi.h"
#include "core/helpers.h"
#include "testenv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QMap>
#include <QTest>
#include <gtest/gtest.h>

using namespace orv::core;

namespace {

// One address row: normal is the exact text NormalizaIP must return, empty where the reading gives
// no address, and valid is what EsIPValida must answer for the same text.
struct AddressCase {
    const char* name;
    const char* text;
    const char* normal; // NormalizaIP
    bool valid;         // EsIPValida
};

const AddressCase kAddresses[] = {
    {"leading zeros are dropped", "192.168.001.010", "192.168.1.10", false},
    {"a plain address is valid", "192.168.1.10", "192.168.1.10", true},
    {"a fifth field is ignored", "10.0.0.1.5", "10.0.0.1", false},
    {"three fields are not enough", "10.0.0", "", false},
    {"256 is out of range", "10.0.0.256", "", false},
    {"an empty field fails", "10..0.1", "", false},
    {"a blank field fails", "10. .0.1", "", false},
    {"a large first field fails", "99999.1.1.1", "", false},
    {"a field longer than any integer fails without overflow", "1.1.1.99999999999999999999999999999", "", false},
    {"a long run of zeros reads 0", "0000000000000000000000000001.2.3.4", "1.2.3.4", false},
    {"letters read as 0", "a.b.c.d", "0.0.0.0", false},
    {"a field reads its leading number", "10a.0.0.1", "10.0.0.1", false},
    {"a trailing point is not valid", "10.0.0.1.", "10.0.0.1", false},
    {"a leading blank is not valid", " 10.0.0.1", "10.0.0.1", false},
    {"a negative field fails", "10.-1.0.1", "", false},
    {"minus zero reads 0", "10.-0.0.1", "10.0.0.1", false},
    {"the empty text is no address", "", "", false},
    {"the highest address", "255.255.255.255", "255.255.255.255", true},
};

class Address : public ::testing::TestWithParam<AddressCase> { };

TEST_P(Address, NormalisesAndChecks)
{
    const AddressCase& c = GetParam();
    // Both helpers get the same Latin-1 text, so one row checks the reading and the check
    // together.
    EXPECT_EQ(NormalizaIP(QString::fromLatin1(c.text)), QString::fromLatin1(c.normal));
    EXPECT_EQ(EsIPValida(QString::fromLatin1(c.text)), c.valid);
}

// Naming each instance from its row's description makes a failure report what the row tests rather
// than its index.
INSTANTIATE_TEST_SUITE_P(Table, Address, ::testing::ValuesIn(kAddresses),
                         [](const auto& p) { return orv::test::caseName(p.param.name); });

// Which stored texts the address reading only writes anew, so that the address shown is the one
// the text spells, and which it makes another address of (or none), so that the text is judged
// as typed.
TEST(Address, ReadAsWrittenOnlyWhereTheReadingKeepsTheAddressTheTextSpells)
{
    // kept is true where the reading yields the address the digits spell; blanks and signs round a
    // field are dropped, so " 10 . 0 . 0 . 1 " keeps 10.0.0.1. It is false where characters after
    // a number would be thrown away (7x, 1e2, a tab), where the field count is wrong, or where the
    // reading fails.
    const struct {
        const char* text;
        bool kept;
    } cases[] = {
        {"192.168.1.10", true},
        {"192.168.001.010", true},
        {"010.000.000.001", true},
        {"255.255. 255 .0", true},
        {" 10 . 0 . 0 . 1 ", true},
        {"10.+0.-0.1", true},
        {"0000000000000000000000000001.2.3.4", true},
        {"10.0.0.abc", false},
        {"a.b.c.d", false},
        {"10a.0.0.1", false},
        {"10.0.0.7x", false},
        {"10.0.0.1e2", false},
        {"10.0.0.+", false},
        {"10.0.0.- 1", false},
        {"10.0.0.\t1", false},
        {"1.2.3.4.5", false},
        {"10.0.0.1.", false},
        {"10.0.0.1. ", false},
        {"10.0.0.256", false},
        {"10.-1.0.1", false},
        {"10..0.1", false},
        {"10.0.0", false},
        {"", false},
    };
    // The streamed text names the failing row, since the whole table runs in one test.
    for (const auto& c : cases)
        EXPECT_EQ(addressReadAsWritten(QString::fromLatin1(c.text)), c.kept) << c.text;
}

TEST(TextHelpers, ReemplazaNeverScansItsReplacementAgain)
{
    // Each \r becomes \r\n exactly once, because the inserted \r is never searched again; aaa
    // becomes six a's for the same reason, and an empty pattern leaves the text unchanged.
    EXPECT_EQ(Reemplaza(QStringLiteral("a\rb\r"), QStringLiteral("\r"), QStringLiteral("\r\n")), QStringLiteral("a\r\nb\r\n"));
    EXPECT_EQ(Reemplaza(QStringLiteral("aaa"), QStringLiteral("a"), QStringLiteral("aa")), QStringLiteral("aaaaaa"));
    EXPECT_EQ(Reemplaza(QStringLiteral("abc"), QString(), QStringLiteral("x")), QStringLiteral("abc"));
}

TEST(TextHelpers, ComaAPuntoChangesTheFirstCommaOnly)
{
    QString text = QStringLiteral("1,5,0");
    // ComaAPunto changes its argument in place as well as returning it, and only the comma after 1
    // becomes a point.
    EXPECT_EQ(ComaAPunto(text), QStringLiteral("1.5,0"));
    EXPECT_EQ(text, QStringLiteral("1.5,0"));
}

TEST(TextHelpers, ExtraeCampoComaTakesOneFieldPerCall)
{
    // Each call returns the text up to the next comma and removes that field and its comma from
    // the argument; on an empty text it returns empty and leaves the text empty.
    QString text = QStringLiteral("12,ab,");
    EXPECT_EQ(ExtraeCampoComa(text), QStringLiteral("12"));
    EXPECT_EQ(text, QStringLiteral("ab,"));
    EXPECT_EQ(ExtraeCampoComa(text), QStringLiteral("ab"));
    EXPECT_EQ(text, QString());
    EXPECT_EQ(ExtraeCampoComa(text), QString());
    EXPECT_EQ(text, QString());
}

TEST(TextHelpers, InvierteGruposReversesInsideEachGroup)
{
    // Characters are reversed in runs of the group size from the left; a shorter tail keeps its
    // order (E in ABCDE, C in ABC), and a size of 0 leaves the text as it is.
    EXPECT_EQ(InvierteGrupos(u"ABCDE", 2), QStringLiteral("BADCE"));
    EXPECT_EQ(InvierteGrupos(u"ABC", 2), QStringLiteral("BAC"));
    EXPECT_EQ(InvierteGrupos(u"ABC", 0), QStringLiteral("ABC"));
}

struct WordsCase {
    const char* name;
    const char16_t* text;
    const char16_t* reversed;
};

// Blanks are kept and words swap places round them. Each character above ASCII counts as a word of
// its own, so éñ12 holds the units é, ñ and 12 and comes out as 12ñé. Hebrew letters likewise swap
// one by one.
const WordsCase kWords[] = {
    {"one word stays", u"AB", u"AB"},
    {"words swap round their blanks", u"AB CD EF", u"EF CD AB"},
    {"blanks only stay", u"   ", u"   "},
    {"high characters are units of their own",
     u"\u00E9\u00F1"
     u"12",
     u"12\u00F1\u00E9"},
    {"Hebrew letters reverse one by one", u"\u05D0\u05D1 AB", u"AB \u05D1\u05D0"},
    {"the empty text", u"", u""},
};

class Words : public ::testing::TestWithParam<WordsCase> { };

TEST_P(Words, ReverseTheirOrder)
{
    EXPECT_EQ(InvierteOrdenPalabras(QString::fromUtf16(GetParam().text)), QString::fromUtf16(GetParam().reversed));
}

INSTANTIATE_TEST_SUITE_P(Table, Words, ::testing::ValuesIn(kWords),
                         [](const auto& p) { return orv::test::caseName(p.param.name); });

struct HexCase {
    const char* name;
    const char* hex;
    // Compared with toAnsi of the result, so each character must map back to the byte its pair
    // spells.
    QByteArray bytes; // as written to a file
};

// Digits are read in pairs from the right end, so 0A1B2C gives 2C 1B 0A. A leftover digit at the
// front is dropped (ABC gives only BC), and a pair reads its leading hex digits as far as they go,
// so 1Z is 0x01 and ZZ is 0.
const HexCase kHex[] = {
    {"pairs come out last first", "0A1B2C", QByteArray("\x2C\x1B\x0A", 3)},
    {"an odd first digit is ignored", "ABC", QByteArray("\xBC", 1)},
    {"bytes of 0x80 and above are kept", "80819DFF", QByteArray("\xFF\x9D\x81\x80", 4)},
    {"lower case digits", "ff", QByteArray("\xFF", 1)},
    {"a pair that is not hexadecimal reads its leading digit", "1Z", QByteArray("\x01", 1)},
    {"a pair without a hexadecimal digit reads 0", "ZZ", QByteArray("\x00", 1)},
    {"the empty text", "", QByteArray()},
};

class HexBytes : public ::testing::TestWithParam<HexCase> { };

TEST_P(HexBytes, BecomeCharactersLastPairFirst)
{
    const QString out = HexABytesInvertido(QString::fromLatin1(GetParam().hex));
    EXPECT_EQ(toAnsi(out), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Table, HexBytes, ::testing::ValuesIn(kHex),
                         [](const auto& p) { return orv::test::caseName(p.param.name); });

TEST(OrdenaPares, SortsByKeyKeepingEqualKeysInOrder)
{
    // Rows 1 and 3 share key 5; the expected order keeps row 1 before row 3, so equal keys must
    // keep their input order.
    std::vector<OrderPair> pares = {{1, 5}, {2, 3}, {3, 5}, {4, 1}};
    OrdenaPares(pares);
    std::vector<std::pair<int, int>> got;
    for (const OrderPair& p : pares)
        got.emplace_back(p.gridRow, p.keyValue);
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{4, 1}, {2, 3}, {1, 5}, {3, 5}}));
}

TEST(ExisteEnColeccion, NeedsAKeyWithANonEmptyText)
{
    // B is present but maps to an empty text and counts as absent, like the missing C; QMap gives
    // the same answers as QHash.
    const QHash<QString, QString> hash = {{QStringLiteral("A"), QStringLiteral("x")}, {QStringLiteral("B"), QString()}};
    EXPECT_TRUE(ExisteEnColeccion(hash, QStringLiteral("A")));
    EXPECT_FALSE(ExisteEnColeccion(hash, QStringLiteral("B")));
    EXPECT_FALSE(ExisteEnColeccion(hash, QStringLiteral("C")));
    const QMap<QString, QString> map = {{QStringLiteral("A"), QStringLiteral("x")}};
    EXPECT_TRUE(ExisteEnColeccion(map, QStringLiteral("A")));
    EXPECT_FALSE(ExisteEnColeccion(map, QStringLiteral("Z")));
}

TEST(ExisteDirectorio, ReportsAMissingPathOnly)
{
    orv::test::TestEnv env;
    QDir(env.dir()).mkdir(QStringLiteral("here"));
    // A path to an existing file passes just as a folder does, and neither shows a dialog.
    EXPECT_TRUE(ExisteDirectorio(env.services(), env.path(QStringLiteral("here"))));
    EXPECT_TRUE(ExisteDirectorio(env.services(), env.path(QStringLiteral("Orvanta.LNG"))));
    EXPECT_TRUE(env.dialogs.shown.empty());

    // Only a missing path fails, with one critical system box captioned Orvanta whose text is the
    // translated Erroralacc, a CR, then the path in native separators.
    const QString missing = env.path(QStringLiteral("gone"));
    EXPECT_FALSE(ExisteDirectorio(env.services(), missing));
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_EQ(env.dialogs.shown[0].kind, ScriptedDialogs::Shown::System);
    EXPECT_EQ(env.dialogs.shown[0].icon, static_cast<int>(SysIcon::Critical));
    EXPECT_EQ(env.dialogs.shown[0].caption, QStringLiteral("Orvanta"));
    EXPECT_EQ(env.dialogs.shown[0].text,
              env.services().Traduce(QStringLiteral("Erroralacc")) + QLatin1Char('\r') + QDir::toNativeSeparators(missing));
}

TEST(Espera, ReturnsAtOnceAndRunsTheRestLaterFromTheEventLoop)
{
    QObject context;
    bool done = false;
    QElapsedTimer since;
    since.start();
    // Espera returns before its callback runs; qWaitFor spins the event loop until done is set or
    // 5 s pass, and the elapsed check confirms the 0.05 s delay was kept to within a millisecond.
    Espera(0.05, &context, [&] { done = true; });
    EXPECT_FALSE(done);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 5000));
    EXPECT_GE(since.elapsed(), 49);
}

TEST(Espera, NothingRunsOnceTheContextIsGone)
{
    bool done = false;
    {
        QObject context;
        // Even a 0 s wait is deferred to the event loop, so destroying the context at the brace
        // drops the callback; qWait spins the loop for 20 ms to give it every chance to run.
        Espera(0.0, &context, [&] { done = true; });
    }
    QTest::qWait(20);
    EXPECT_FALSE(done);
}

} // namespace
