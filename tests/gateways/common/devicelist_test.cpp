/*
 * Tests DeviceList, which loads a numbered device table from an ini section and writes it back as
 * ordered entries. params describes the table: section Bus, count key Maquinas, keys made of "M",
 * the device number and a suffix, an on flag under -Activada, then per field a suffix, a default
 * maker and an optional normaliser, and last the save order. load writes the given text to Bus.ini
 * and loads its values with a device limit of 16 unless told otherwise.
 */
#include "core/helpers.h"
#include "core/inifile.h"
#include "core/text.h"
#include "gateways/common/devicelist.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace orv;
using gw::DeviceList;
using gw::DeviceListParams;

namespace {

// A device table shaped as a BACnet/IP list is: an address normalised on reading, numbers, a
// read mode replaced when it names no mode, and a save order other than the field order.
const DeviceListParams& params()
{
    static const DeviceListParams p{
        QStringLiteral("Bus"),
        QStringLiteral("Maquinas"),
        QStringLiteral("M"),
        QStringLiteral("-Activada"),
        {
            {QStringLiteral("-IP"), [](int) { return QStringLiteral("192.168.0.1"); },
             [](const QString& s) { return core::NormalizaIP(s); }},
            {QStringLiteral("-Device"), [](int) { return QStringLiteral("100"); }, gw::wholeNumberText},
            {QStringLiteral("-Port"), [](int) { return QStringLiteral("47808"); }, gw::wholeNumberText},
            {QStringLiteral("-Nombre"), {}, {}},
            {QStringLiteral("-Lectura"), [](int) { return QStringLiteral("1-COV"); },
             [](const QString& s) {
                 // "7-x" leads with 7, outside 0..2, so it becomes "1-COV", while "2-COV unconf"
                 // leads with 2 and stays as written.
                 const int mode = core::leadingInt(s);
                 return mode >= 0 && mode <= 2 ? s : QStringLiteral("1-COV");
             }},
        },
        {3, 0, 2, 1, 4},
    };
    return p;
}

class DeviceListFile : public ::testing::Test {
protected:
    test::TestEnv env;
    QString path() const { return QDir(env.dir()).filePath(QStringLiteral("Bus.ini")); }
    DeviceList load(const QByteArray& ini, int max = 16)
    {
        test::writeAll(path(), ini);
        DeviceList list;
        list.load(core::IniFile(path()).values(), params(), max);
        return list;
    }
};

TEST_F(DeviceListFile, FieldsLoadByTheirRulesAndSaveInTheTypesOrder)
{
    const DeviceList list = load("[Bus]\r\nMaquinas=2\r\nM1-IP=192.168.000.005\r\nM1-Lectura=7-x\r\n"
                                 "M2-Activada=1\r\nM2-IP=192.168.0.300\r\nM2-Device=0100\r\nM2-Lectura=2-COV unconf\r\n");
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.field(1, 0), QStringLiteral("192.168.0.5"));
    EXPECT_EQ(list.field(1, 4), QStringLiteral("1-COV"));
    EXPECT_EQ(list.field(1, 2), QStringLiteral("47808"));
    EXPECT_FALSE(list.on(1));
    EXPECT_TRUE(list.on(2));
    EXPECT_EQ(list.field(2, 0), QString());
    EXPECT_EQ(list.field(2, 1), QStringLiteral("100"));
    EXPECT_EQ(list.field(2, 4), QStringLiteral("2-COV unconf"));

    QStringList written;
    for (const core::IniEntry& e : list.entries(params()))
        written << e.key + QLatin1Char('=') + e.value;
    // Each device writes Activada first, then its fields in the save order {3, 0, 2, 1, 4}:
    // Nombre, IP, Port, Device, Lectura; Nombre has no default maker, so it is written empty.
    EXPECT_EQ(written, QStringList({"Maquinas=2", "M1-Activada=0", "M1-Nombre=", "M1-IP=192.168.0.5", "M1-Port=47808",
                                    "M1-Device=100", "M1-Lectura=1-COV", "M2-Activada=1", "M2-Nombre=", "M2-IP=", "M2-Port=47808",
                                    "M2-Device=100", "M2-Lectura=2-COV unconf"}));
}

TEST_F(DeviceListFile, TheCountStaysWithinOneAndTheLimit)
{
    struct Case {
        const char* ini;
        int count;
        int stored; // what the file holds, kept for OK to refuse a count beyond the list
    };
    // count is held within 1 and the limit, while storedCount keeps what the file gives: no key
    // gives 1, text gives 0, and 3.5 becomes 4 in both.
    const Case cases[] = {{"[Bus]\r\n", 1, 1},
                          {"[Bus]\r\nMaquinas=0\r\n", 1, 0},
                          {"[Bus]\r\nMaquinas=-1\r\n", 1, -1},
                          {"[Bus]\r\nMaquinas=40\r\n", 16, 40},
                          {"[Bus]\r\nMaquinas=abc\r\n", 1, 0},
                          {"[Bus]\r\nMaquinas=3.5\r\n", 4, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        const DeviceList list = load(c.ini);
        EXPECT_EQ(list.count(), c.count);
        EXPECT_EQ(list.storedCount, c.stored);
    }
    // typedCount reads "4.5" as 4 and text as 0, in line with 3.5 becoming 4 above, as rounding
    // half to even gives.
    EXPECT_EQ(gw::typedCount(QStringLiteral("4.5")), 4);
    EXPECT_EQ(gw::typedCount(QStringLiteral("abc")), 0);
}

} // namespace
