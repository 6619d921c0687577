/*
 * For several gateway types, writes a value into a new project's settings that the gateway file
 * cannot take and checks the refusal. The test opens the type's configuration form and starts the
 * generation either with OK or with the generate command alone. It checks that the last message
 * box names where the user can change the value, that this box appears exactly once, and that the
 * earlier .Orvn file keeps its exact bytes. The fixture builds the expected texts from the
 * services' translations. tab() gives the tab part of a place, and failure() joins the generation
 * error lead, a file placeholder and the places.
 */
#include "core/ansi.h"
#include "core/services.h"
#include "gateways/common/configform.h"
#include "gateways/registry.h"
#include "shell/gatewaytype.h"
#include "common/formfixture.h"
#include "testenv.h"

#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using orv::shell::GatewayContext;
using orv::shell::GatewayType;

namespace {

// A hand-edited settings file whose value the gateway file cannot take: the refusal names where
// the user mends it (section, key, the caption it is shown under, its unit and tab), once, and
// the gateway file that was there stays as it was.
class RefusedGeneration : public ::testing::Test {
protected:
    orv::test::TestEnv env;
    QString project;

    QString tr(const char* key) { return env.services().Traduce(QString::fromUtf8(key)); }
    // ", tab "caption"" as the place of a value names the tab it lies on.
    QString tab(const QString& caption)
    {
        // Builds the text ', <PestanyaCampo> "caption"', with the caption in quotes.
        return QStringLiteral(", ") + tr("PestanyaCampo") + QStringLiteral(" \"") + caption + u'"';
    }
    QString connectionTab() { return tab(tr("Conexion")); }
    QString orvn(const QString& type) const { return QDir(project).filePath(type + QStringLiteral(".Orvn")); }
    // The failure box of a generation: the file (kFile until the project is made), then the
    // fault's lead and the places.
    static constexpr const char* kFile = "<file>";
    QString failure(const char* lead, const QString& places)
    {
        // A CR separates the line that names the file from the "Error: " line.
        return tr("ErrorAlGenerarFichero") + QLatin1String(kFile) + QStringLiteral("\rError: ") + tr(lead) + places;
    }
};

// How the generation is started: OK (the type's checks, the save, then the generation), or the
// generate command alone, for a value that OK refuses before saving (a field refuses it when
// typed, or the gateway file cannot carry it).
enum class Start { Ok, Generate };

// One refused value: the gateway type number, the settings keys to write, how the generation is
// started, the expected box and any extra data rows.
struct Case {
    const char* name;
    int type;
    std::vector<orv::test::SettingsKey> keys;
    Start start;
    QString expected;         // the one box that refuses
    QByteArray dataRows = {}; // appended to the type's configuration data file
};

TEST_F(RefusedGeneration, NamesTheValueWhereTheFormShowsIt)
{
    // A KNX point and an M-Bus general row that count: their generations get as far as the file.
    const QByteArray knxPoint =
        "2\t1-Data\tLight\t1 - Switching (1 bit)\t1/1/1\t\t\tW\tT\t\t1-16 bits unsigned\t1\t\t1-RW\t1-Si\t\r\n";
    const QByteArray mbusRow = "1\t0\t0-Error\t0\tError\t1-1 bit\t1\t0-Ent\t0-Ana\t1-Si\t\r\n";
    // The device part of a place, ', <Dispositivo> 1'.
    const QString device1 = QStringLiteral(", ") + tr("Dispositivo") + QStringLiteral(" 1");
    // When a case has several places, they are joined with "; ", as in the KNX case. The Panasonic
    // link case starts with OK and expects that check's own text rather than a generation failure.
    // In the LG case only D1 is named, even though D2 is set to 00.
    const Case cases[] = {
        {"a Panasonic wattmeter of 0 is named with its outdoor unit on the consumption tab",
         92,
         {{"Panasonic", "D1-Active", "1"}, {"Panasonic", "D1-Watt", "0"}},
         Start::Generate,
         failure("ValorFueraDeRangoEn",
                 QStringLiteral("[Panasonic] D1-Watt, \"Wattmeter\", OU-01, Link 1") + tab(QStringLiteral("Consumption")))},
        {"a Panasonic unit on link 9 says where its link is kept",
         92,
         {{"Panasonic", "D5-Active", "1"}, {"Panasonic", "D5-LK", "9"}},
         Start::Ok,
         QStringLiteral("IU-5 is set on Link 9: only Link 1 and Link 2 are allowed\r[Panasonic] D5-LK, \"Link\", IU-5")
             + connectionTab()},
        {"a Panasonic outdoor unit beyond 31 is named, not spilt into another unit's address",
         92,
         {{"Panasonic", "D1-Active", "1"}, {"Panasonic", "D1-OU", "40"}},
         Start::Generate,
         failure("ValorFueraDeRangoEn", QStringLiteral("[Panasonic] D1-OU, \"OU\", IU-1") + connectionTab())},
        {"a Panasonic hidden key is named by its section",
         92,
         {{"Panasonic", "D1-Active", "1"}, {"Panasonic", "SkipScan", "300"}},
         Start::Generate,
         failure("ValorFueraDeRangoEn", QStringLiteral("[Panasonic] SkipScan"))},
        {"an LG address ZZ is not valid, and no duplicate of 00",
         94,
         {{"LGE", "D1-Active", "1"}, {"LGE", "D1-IU", "ZZ"}, {"LGE", "D2-Active", "1"}, {"LGE", "D2-IU", "00"}},
         Start::Generate,
         failure("ValorNoValidoEn", QStringLiteral("[LGE] D1-IU, \"Add\", IU-0") + connectionTab())},
        {"a Samsung NASA indoor unit beyond its byte is named, not read as the next outdoor unit",
         93,
         {{"SamNASA", "D2-Active", "1"}, {"SamNASA", "D2-IU", "300"}},
         Start::Generate,
         failure("ValorFueraDeRangoEn", QStringLiteral("[SamNASA] D2-IU, \"IU\", IU-2") + connectionTab())},
        {"the Notifier interframe time of 0 is named, not the hidden cadence divided by it",
         35,
         {{"NotifierID3000", "TimeoutInterframe", "0"}},
         Start::Generate,
         failure("ValorFueraDeRangoEn",
                 QStringLiteral("[NotifierID3000] TimeoutInterframe, \"Timeout interframe\"") + connectionTab())},
        {"a SIA data-bits choice no list has is not valid, named with its caption, not as the Modbus side's",
         53,
         {{"SIA", "Bits", "-1 ()"}},
         Start::Generate,
         failure("ValorNoValidoEn", QStringLiteral("[SIA] Bits, \"") + tr("BitsDatos") + u'"' + connectionTab())},
        {"a Ziton panel baud rate is the panel's, not the Modbus side's",
         54,
         {{"ZitonZP3", "Baudios", "-1 ()"}},
         Start::Generate,
         failure("ValorNoValidoEn", QStringLiteral("[ZitonZP3] Baudios, \"") + tr("Baudios") + u'"' + connectionTab())},
        {"KNX names the port and the delay after a bus reset by section and caption",
         47,
         {{"MODBUS", "Port", "0"}, {"KNX", "tS_DelayUpdateBus", "-5"}},
         Start::Generate,
         failure("ValorFueraDeRangoEn", QStringLiteral("[MODBUS] Port, \"Port\"") + connectionTab()
                                            + QStringLiteral("; [KNX] tS_DelayUpdateBus, \"") + tr("EIB46") + u'"'
                                            + connectionTab()),
         knxPoint},
        {"an M-Bus primary address of 0 is named with its device",
         22,
         {{"MBus", "M1-Activada", "1"}, {"MBus", "M1-Pri", "0"}, {"MBus", "UseSecondAdd", "0"}},
         Start::Generate,
         failure("ValorFueraDeRangoEn", QStringLiteral("[MBus] M1-Pri, \"") + tr("A59") + u'"' + device1 + connectionTab()),
         mbusRow},
        {"an empty M-Bus identification is named as a field that cannot be empty",
         22,
         {{"MBus", "M1-Activada", "1"}, {"MBus", "M1-Add", "-LSE-1-2"}, {"MBus", "UseSecondAdd", "1"}},
         Start::Generate,
         failure("CampoVacioEn", QStringLiteral("[MBus] M1-Add, \"") + tr("Identif") + u'"' + device1 + connectionTab()),
         mbusRow},
        {"the EVSE listening port is the type's own, not the Modbus side's port",
         90,
         {{"EVSEGE", "Port", "99999999999"}},
         Start::Generate,
         failure("ValorFueraDeRangoEn", QStringLiteral("[EVSEGE] Port, \"Listening Port\"") + connectionTab())},
        {"a value of a type that reports its own generation is named by its section",
         39,
         {{"MitsubishiG50", "D1-Active", "1"}, {"MitsubishiG50", "TmConnectG50_s", "40000"}},
         Start::Generate,
         failure("ValorFueraDeRangoEn", QStringLiteral("[MitsubishiG50] TmConnectG50_s"))},
    };
    const auto table = orv::gw::gatewayTypes();
    // The length counts the 24 characters of text and the two trailing bytes. These bytes are
    // written before the generation and compared afterwards.
    const QByteArray earlier("an earlier gateway file \x01\x02", 26);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GatewayType& row = *table.find(c.type);
        const QString type = env.services().protocols.NombreProtocolo(c.type);
        // Each project directory is the type name plus the case's index, so cases of the same type
        // never share a directory.
        project = env.path(type + QString::number(&c - cases));
        QDir().mkpath(project);
        ASSERT_TRUE(orv::test::newProject(env, c.type, project));
        // The settings are written after the project is created, so they replace what newProject
        // wrote.
        ASSERT_TRUE(orv::test::writeSettings(env, c.keys));
        if (!c.dataRows.isEmpty()) {
            const QString dat = QDir(project).filePath(type + QStringLiteral(".dat"));
            orv::test::writeAll(dat, orv::test::readAll(dat) + c.dataRows);
        }
        orv::test::writeAll(orvn(type), earlier);
        // Boxes from earlier cases are cleared so the count below sees only this case's boxes.
        env.dialogs.shown.clear();

        const GatewayContext ctx(env.services());
        // The dialog is owned here and destroyed at the end of each iteration.
        std::unique_ptr<QDialog> dialog(row.createForm(ctx));
        auto* form = qobject_cast<orv::gw::ConfigForm*>(dialog.get());
        ASSERT_NE(form, nullptr);
        form->show();
        // Lets the work done when the form is shown run, so a box raised on opening would already
        // be recorded.
        QApplication::processEvents();
        ASSERT_EQ(env.dialogs.texts(), QStringList()) << "the project opens without a box";
        // Generate needs one queued answer and OK needs two: the save, then the generation.
        env.dialogs.answer(1); // the save, or the generation alone
        if (c.start == Start::Ok) {
            env.dialogs.answer(1); // the generation
            form->cmdAceptar()->click();
        } else {
            form->cmdOrvanta_Click();
        }

        const QString expected = QString(c.expected).replace(QLatin1String(kFile), QDir::toNativeSeparators(orvn(type)));
        const QStringList texts = env.dialogs.texts();
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_EQ(texts.last(), expected);
        // The list of shown boxes is printed on failure to show any repeats.
        EXPECT_EQ(texts.count(expected), 1) << texts.join(u'|').toStdString();
        EXPECT_EQ(orv::test::readAll(orvn(type)), earlier);
        // The change flags are cleared so the form holds no pending changes when the dialog is
        // destroyed.
        form->mHayCambiosConexion = false;
        form->mHayCambiosGrid.clear();
    }
}

} // namespace
