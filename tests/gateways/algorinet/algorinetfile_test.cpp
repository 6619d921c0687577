#include "../common/frameconformance.h"
#include "../common/gatewayfilefixture.h"
#include "core/gridmodel.h"
#include "gateways/algorinet/algorinetfile.h"
#include "gateways/algorinet/algorinetpoints.h"

#include <QFile>

using namespace orv;
using core::GridModel;
using namespace gw::algorinet;

namespace {

// The file's frame: its first line, the Modbus block at its offset, the tail and the own part.
const bool kFrame = test::expectFrame({"ALGORINET", &gw::algorinet::algorinetFileFrame, 128, 66, 194, 201, true,
                                       "QUENDERLIN-RUZ-ALGORINET-V.1.0 ", QByteArray(64, ' ')});

// The Algorinet file, every expected byte worked out by hand from the layout: the frame at the
// defaults of a new configuration (192.168.0.1, port 502, TCP, RS232 at 1200 baud), the panel
// link, the two translation blocks and the point entries.
class AlgorinetFile : public test::GatewayFileFixture {
protected:
    AlgorinetPoints points{env.services()};
    GridModel pointRows;
    GridModel eventRows;
    GridModel commandRows;
    const QDateTime when{QDate(2017, 8, 23), QTime(11, 1, 17)};

    void SetUp() override
    {
        GatewayFileFixture::SetUp();
        env.services().project.FicheroConfProyecto = QStringLiteral("Algorinet");
        env.clock.set(when);
        points.ConfigGrid(pointRows);
        core::Columnas unused;
        configureTable(eventRows, unused, kEventTable, env.services().language);
        configureTable(commandRows, unused, kCommandTable, env.services().language);
    }
    QString tr(const char* key) { return env.services().Traduce(QString::fromUtf8(key)); }
    // "type|central|zone|element|address|activa", the description, E/S and A/D left out.
    void addPoint(const char* spec)
    {
        const QStringList c = QString::fromUtf8(spec).split(u'|');
        const int r = pointRows.Rows();
        pointRows.insertRows(r, 1);
        pointRows.setText(r, kColNo, QString::number(r));
        pointRows.setText(r, kColType, c[0]);
        pointRows.setText(r, kColCentral, c[1]);
        pointRows.setText(r, kColZone, c[2]);
        pointRows.setText(r, kColElement, c[3]);
        pointRows.setText(r, kColAddMB, c[4]);
        pointRows.setText(r, kColActive, c[5] == u"1" ? tr("1-Si") : tr("0-No"));
    }
    static void addRow(GridModel& g, const char* value, const char* code)
    {
        const int r = g.Rows();
        g.insertRows(r, 1);
        g.setText(r, kColValue, QString::fromLatin1(value));
        g.setText(r, kColCode, QString::fromLatin1(code));
    }
    AlgorinetSettings settings()
    {
        AlgorinetSettings s = AlgorinetSettings::load(env.services().settings);
        s.timeoutResponse = QStringLiteral("2000");
        s.pollRate = QStringLiteral("500");
        return s;
    }
    QString orvn() const { return projectFile(QStringLiteral("Algorinet.Orvn")); }
    void generate(const AlgorinetSettings& s) { GeneraFicheroAlgorinet(env.services(), s, pointRows, eventRows, commandRows); }
};

// Offsets 0..210: header, filler, Modbus block and tail, then the panel link.
QByteArray frameAndLink(const char* debounceAndRetries)
{
    QByteArray b = "QUENDERLIN-RUZ-ALGORINET-V.1.0 2017/08/23 11:01:17" + QByteArray(12, ' ') + "\r\n";
    b += QByteArray(64, ' ');
    b += QByteArray::fromHex("3139322E3136382E302E3100 20202020" // IP 192.168.0.1
                             "3235352E3235352E3235352E3000 2020" // mask
                             "00 202020202020202020202020202020" // no router
                             "F6010000"                          // port 502
                             "00"                                // Nagle
                             "1E000000"                          // inactivity 30 s
                             "01"                                // SoloTCP
                             "00"                                // RS232
                             "B0040000"                          // 1200 baud
                             "00"                                // data bits
                             "00"                                // none-1stop
                             "01"                                // slave 1
                             "1E000000"                          // keep-alive 30 s
                             "02"                                // ModoModbus: TCP
                             "2020");
    b += QByteArray::fromHex("D007"   // answer time-out 2000 ms
                             "F401"); // poll rate 500 ms
    b += QByteArray::fromHex(debounceAndRetries);
    b += QByteArray::fromHex("00 000000"); // panel number 0, filler
    return b;
}

TEST_F(AlgorinetFile, TheExampleOfTwoPointsOnOnePanel)
{
    addPoint("9-Panel general fault|1|-|-|6|1");
    addPoint("21-Zone/Device|1|12|-|7|1");
    const AlgorinetImage image = algorinetFile(settings(), pointRows, eventRows, commandRows, when);
    EXPECT_EQ(image.pointCount, 2);
    QByteArray expected = frameAndLink("0105") + QByteArray(255, '\xFE') + QByteArray(255, '\xFE');
    expected += QByteArray::fromHex("0200"                // N = 2
                                    "01 0000 3000 0000"   // panel 1, event code 48, register 0
                                    "01 0C00 0000 0100"); // panel 1, zone 12, register 1
    ASSERT_EQ(expected.size(), 737);
    EXPECT_EQ(image.content.bytes().toHex(' '), expected.toHex(' '));
    EXPECT_FALSE(image.content.failed());

    generate(settings());
    EXPECT_EQ(test::readAll(orvn()).toHex(' '), test::finishedFile(expected).toHex(' '));
    const QString summary = env.dialogs.texts().join(u'|');
    EXPECT_TRUE(
        summary.startsWith(tr("Puntos") + QStringLiteral("7. \r") + tr("BytesFichero2") + QStringLiteral("741. Checksum:")))
        << summary.toStdString();
}

TEST_F(AlgorinetFile, PanelsInOrderEntriesByKeyAndTheTwoTables)
{
    test::writeAll(projectFile(QStringLiteral("Algorinet.ini")), "[Algorinet]\r\ndebounceCmd=3\r\nmaxRetries=7\r\n");
    pointRows.setText(1, kColCentral, QStringLiteral("7")); // a fixed row names panel 7: no entry
    addPoint("22-Element|5|3|999|10|1");
    addPoint("9-Panel general fault|2|-|-|6|1");
    addPoint("23-Actuation Element|5|3|7|5000|1");
    addPoint("21-Zone/Device|5|1|-|11|1");
    addPoint("21-Zone/Device|5|1|-|12|1");
    addPoint("22-Element|9|1|1|13|0"); // inactive: panel 9 has no entry
    addRow(eventRows, "3", "17");
    addRow(eventRows, "9", "17");   // the later row for event 17 wins
    addRow(eventRows, "5", "255");  // no event 255
    addRow(eventRows, "256", "20"); // no such value
    addRow(eventRows, "0", "0");
    addRow(commandRows, "0", "10");   // Modbus value 0 is never sent
    addRow(commandRows, "255", "11"); // nor 255
    addRow(commandRows, "1", "82");
    addRow(commandRows, "2", "300"); // no command above 254
    addRow(commandRows, "3", "20");
    addRow(commandRows, "3", "21"); // the later row for value 3 wins

    QByteArray events(255, '\xFE');
    events[0] = 0;
    events[17] = 9;
    QByteArray commands(255, '\xFE');
    commands[1] = 0x52;
    commands[3] = 0x15;
    QByteArray expected = frameAndLink("0307") + events + commands;
    expected += QByteArray::fromHex("0500"
                                    "02 0000 3000 0000"   // panel 2 first: event code 48, address 6
                                    "05 0100 0000 0500"   // panel 5, key 10000, address 11
                                    "05 0100 0000 0600"   // the equal key keeps its place, address 12
                                    "05 0300 E703 0400"   // key 30999: element 999, address 10
                                    "05 0300 0704 8213"); // key 31031: element 7 + 1024, address 5000
    generate(settings());
    EXPECT_EQ(test::readAll(orvn()).toHex(' '), test::finishedFile(expected).toHex(' '))
        << env.dialogs.texts().join(u'|').toStdString();
}

// A generation that fails leaves the file that was there byte for byte, and says why.
TEST_F(AlgorinetFile, AFailedGenerationKeepsThePreviousFile)
{
    const QByteArray previous = "an earlier gateway file";
    struct Case {
        const char* name;
        QByteArray keys;
        const char* timeout;
        bool point;
        const char* message; // a key, or the failed field after "ValorFueraDeRangoEn"
        const char* pollRate = "500";
    };
    const Case cases[] = {
        {"only the fixed rows", {}, "2000", false, "NPuntosConfigurados>0"},
        {"debounceCmd above a byte", "[Algorinet]\r\ndebounceCmd=300\r\n", "2000", true, "debounceCmd"},
        {"maxRetries below 0", "[Algorinet]\r\nmaxRetries=-1\r\n", "2000", true, "maxRetries"},
        {"a time-out beyond 16 bits", {}, "70000", true, "TimeoutResponse_ms"},
        // The panel link counts its times: a sign would read as a long wait.
        {"a negative time-out", {}, "-5", true, "TimeoutResponse_ms"},
        {"a negative poll rate", {}, "2000", true, "PollRate_ms", "-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.dialogs.shown.clear();
        test::writeAll(orvn(), previous);
        test::writeAll(projectFile(QStringLiteral("Algorinet.ini")), c.keys);
        points.ConfigGrid(pointRows);
        if (c.point)
            addPoint("9-Panel general fault|1|-|-|6|1");
        AlgorinetSettings s = settings();
        s.timeoutResponse = QString::fromLatin1(c.timeout);
        s.pollRate = QString::fromLatin1(c.pollRate);
        generate(s);
        EXPECT_EQ(test::readAll(orvn()), previous);
        ASSERT_EQ(env.dialogs.shown.size(), 1u);
        const QString text = env.dialogs.shown.front().text;
        if (c.point) {
            EXPECT_TRUE(text.contains(tr("ValorFueraDeRangoEn") + QString::fromLatin1(c.message))) << text.toStdString();
        } else {
            EXPECT_EQ(text, tr(c.message));
        }
    }
}

} // namespace
