#include "core/services.h"
#include "gateways/mhi/mhisettings.h"
#include "testenv.h"

#include <QDir>
#include <gtest/gtest.h>
#include <utility>

using namespace orv;
using gw::mhi::MhiSettings;

namespace {

class MhiSettingsFile : public ::testing::Test {
protected:
    test::TestEnv env;

    void SetUp() override
    {
        env.services().project.PathProyecto = env.dir();
        env.services().project.FicheroConfProyecto = QStringLiteral("MHI");
    }
    QString file() const { return QDir(env.dir()).filePath(QStringLiteral("MHI.ini")); }
    MhiSettings stored(const QByteArray& lines)
    {
        test::writeAll(file(), lines);
        return MhiSettings::load(env.services().settings);
    }
    // The lines of the file between "[name]" and the next section.
    QList<QByteArray> section(const char* name)
    {
        const QList<QByteArray> lines = test::readAll(file()).split('\n');
        QList<QByteArray> out;
        bool in = false;
        for (QByteArray line : lines) {
            line.chop(line.endsWith('\r') ? 1 : 0);
            if (line.startsWith('['))
                in = line == QByteArray("[") + name + "]";
            else if (in && !line.isEmpty())
                out.append(line);
        }
        return out;
    }
};

// A project without keys and a new project made from the shipped template start alike: the
// defaults, and no indoor unit ticked (the user ticks the units the site has).
TEST_F(MhiSettingsFile, ANewProjectLoadsTheDefaults)
{
    const std::pair<const char*, QByteArray> starts[] = {
        {"no keys", {}},
        {"the template", test::readAll(test::resourcesDir() + QStringLiteral("/TemplatesMB/MHI.ini"))},
    };
    ASSERT_FALSE(starts[1].second.isEmpty());
    for (const auto& [name, lines] : starts) {
        SCOPED_TRACE(name);
        const MhiSettings m = stored(lines);
        EXPECT_EQ(m.rs485, 0);
        EXPECT_EQ(m.baudios, 4);
        EXPECT_EQ(m.bits, 0);
        EXPECT_EQ(m.parityIndex, 0);
        EXPECT_EQ(m.timeoutPolling, QStringLiteral("2000"));
        EXPECT_EQ(m.timeoutInterframe, QStringLiteral("500"));
        EXPECT_EQ(m.timeoutMonitoring, QStringLiteral("60"));
        EXPECT_EQ(m.gatewayVersion, QStringLiteral("48AC"));
        EXPECT_EQ(m.units[0].name, QStringLiteral("Indoor Unit 000"));
        EXPECT_EQ(m.units[127].name, QStringLiteral("Indoor Unit 127"));
        EXPECT_TRUE(m.activeUnits().empty());
    }
}

// A stored position outside its list, or a version that is no entry, leaves no choice; such a
// list is saved as "-1 ()" and a version without a choice as empty.
TEST_F(MhiSettingsFile, ValuesOutsideTheirListsStayWithoutAChoice)
{
    const MhiSettings m = stored("[MHI]\r\nRS485=2 (x)\r\nBaudios=6\r\nBits=-1\r\nParidad=3 (2stop)\r\n"
                                 "D7-Name=\r\nTimeoutMonitoring=5\r\n[MODBUS]\r\nGatewayVersion=64AC\r\n");
    EXPECT_EQ(m.rs485, -1);
    EXPECT_EQ(m.baudios, -1);
    EXPECT_EQ(m.bits, -1);
    EXPECT_EQ(m.parityIndex, 3);
    EXPECT_EQ(m.gatewayVersion, QString());
    EXPECT_EQ(m.units[7].name, QString());               // present and empty: no default
    EXPECT_EQ(m.timeoutMonitoring, QStringLiteral("5")); // loading checks no range
    ASSERT_TRUE(m.save(env.services().settings));
    const QList<QByteArray> mhi = section("MHI");
    ASSERT_GE(mhi.size(), 4);
    EXPECT_EQ(mhi.mid(0, 4), (QList<QByteArray>{"RS485=-1 ()", "Baudios=-1 ()", "Bits=-1 ()", "Paridad=3 (2stop)"}));
    EXPECT_TRUE(section("MODBUS").contains("GatewayVersion="));
}

// Every key in the form's order in one write; the timings as their leading number in plain
// digits; a pasted line break in a name becomes a blank so it cannot split its line.
TEST_F(MhiSettingsFile, SavingWritesEveryKeyInOrder)
{
    MhiSettings m = stored({});
    m.units[0].active = true;
    m.units[3].name = QStringLiteral("Hall\r\nleft");
    m.timeoutPolling = QStringLiteral("2500 ms");
    m.timeoutMonitoring = QStringLiteral("600");
    ASSERT_TRUE(m.save(env.services().settings));
    QList<QByteArray> expected{
        "RS485=0 (RS232)",       "Baudios=4 (19200)",     "Bits=0 (8)", "Paridad=0 (none-1stop)", "TimeoutPolling=2500",
        "TimeoutInterframe=500", "TimeoutMonitoring=600", "NDevs=128"};
    for (int u = 0; u < 128; ++u) {
        const QByteArray n = QByteArray::number(u);
        expected.append("D" + n + "-Active=" + (u == 0 ? "1" : "0"));
        expected.append("D" + n + "-Name=" + (u == 3 ? QByteArray("Hall  left") : "Indoor Unit " + n.rightJustified(3, '0')));
    }
    EXPECT_EQ(section("MHI"), expected);
    const QList<QByteArray> modbus = section("MODBUS");
    ASSERT_FALSE(modbus.isEmpty());
    EXPECT_EQ(modbus.front(), QByteArray("RS_TCP=1 (ModBus TCP)"));
    EXPECT_EQ(modbus.back(), QByteArray("GatewayVersion=48AC"));

    const MhiSettings again = MhiSettings::load(env.services().settings);
    EXPECT_EQ(again.units[3].name, QStringLiteral("Hall  left"));
    EXPECT_EQ(again.activeUnits(), std::vector<int>{0});
}

} // namespace
