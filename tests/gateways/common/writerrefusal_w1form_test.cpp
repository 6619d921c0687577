#include "core/services.h"
#include "gateways/common/configform.h"
#include "formfixture.h"
#include "testenv.h"

#include <QDir>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using orv::test::TestEnv;

namespace {

// A value put into a new project's settings file by hand that the gateway file's writer refuses
// (a time the gateway would read with its sign as a long wait, or one beyond its field): OK
// refuses it before anything is saved, in one box that names the key, what the file holds and
// the range the field carries, with the focus in the field that shows it; no file of the project
// changes and no gateway file is written.
TEST(WriterRefusalForm, OkRefusesWhatTheWriterRefusesBeforeSaving)
{
    struct Case {
        const char* name;
        int type;
        std::vector<orv::test::SettingsKey> stored;
        QByteArray dataRows; // appended to the type's data file, so that the writer has a point to write
        const char* section;
        const char* key;
        const char* caption; // nullptr: no field shows the value, and the box says it is mended in the file
        const char* held;
        const char* range;
        bool altLayout = false;            // the form of the type's other data-file layout
        const char* dataVersion = nullptr; // the data file's layout, where not the template's
    };
    const QByteArray mbusRow = "1\t0\t0-Error\t0\tError\t1-1 bit\t1\t0-Ent\t0-Ana\t1-Si\t\r\n";
    const QByteArray cerberusRow = "3\t1502\tA\t1\t0002\tCall\t8\t0-Ent\t1-Dig\t1-Si\t\r\n";
    const QByteArray edpRow = "3\t0-Data\t1\t12\t5\t5-D\t\tSmoke\t10\t2\t1\t\r\n";
    const QByteArray esserRow = "7\t0-Data\t12\t4\t0-D\tSmoke\t10\t2-E/S\t0-Ana\t1-Si\t\r\n";
    const QByteArray fidelioRow = "2\t1-CheckIn1Out0\tRoom 101\t101\t1-16 bits unsigned\t2\t0-R\t1\t\r\n";
    const QByteArray algorinetRow = "7\t21-Zone/Device\t1\t12\t-\tZone 12\t7\t2-E/S\t0-Ana\t1-Si\t\r\n";
    const QByteArray algorexRow = "2\t1-Element\t5\t0\t1\t2\tHall\t10\t0-Ent\t0-Ana\t1-Si\t\r\n";
    const Case cases[] = {
        {"M-Bus: a negative SND_UD1 time-out",
         22,
         {{"MBus", "TimeoutUD1", "-7"}},
         mbusRow,
         "MBus",
         "TimeoutUD1",
         "Timeout SND_UD1",
         "-7",
         "(0..32767)"},
        {"M-Bus: a SND_NKE time-out beyond 16 bits",
         22,
         {{"MBus", "TimeoutNKE", "40000"}},
         mbusRow,
         "MBus",
         "TimeoutNKE",
         "Timeout SND_NKE",
         "40000",
         "(0..32767)"},
        {"Atersa: a negative response time-out",
         88,
         {{"Atersa", "D1-Active", "1"}, {"Atersa", "TimeoutPolling", "-5"}},
         {},
         "Atersa",
         "TimeoutPolling",
         "Timeout response",
         "-5",
         "(0..32767)"},
        {"Cerberus W: a negative panel time-out",
         16,
         {{"CerberusMK7022", "TimeoutErrCom_ms", "-5"}},
         cerberusRow,
         "CerberusMK7022",
         "TimeoutErrCom_ms",
         "Timeout error com.",
         "-5",
         "(0..32767)",
         true},
        {"Cerberus plain: a panel time-out of 99999 is refused before the generation",
         16,
         {{"CerberusMK7022", "TimeoutErrCom_ms", "99999"}},
         cerberusRow,
         "CerberusMK7022",
         "TimeoutErrCom_ms",
         "Timeout error com.",
         "99999",
         "(0..32767)",
         false,
         "RUZ.1.0"},
        {"EDP: a negative transmission delay",
         91,
         {{"EDP", "TxDelay", "-5"}},
         edpRow,
         "EDP",
         "TxDelay",
         "Transmition Delay",
         "-5",
         "(0..32767)"},
        {"Esser: an error time-out of 99999",
         30,
         {{"Esser", "TimeoutError", "99999"}},
         esserRow,
         "Esser",
         "TimeoutError",
         "Timeout Error",
         "99999",
         "(0..32767)"},
        {"Esser: a negative status time-out",
         30,
         {{"Esser", "TimeoutStatus", "-5"}},
         esserRow,
         "Esser",
         "TimeoutStatus",
         "Timeout Status",
         "-5",
         "(0..32767)"},
        {"Fidelio: a negative check interval",
         13,
         {{"Fidelio", "TmoutCheckActive_sec", "-5"}},
         fidelioRow,
         "Fidelio",
         "TmoutCheckActive_sec",
         "Timeout check Active",
         "-5",
         "(0..32767)"},
        {"Algorinet: a negative response time-out",
         33,
         {{"Algorinet", "TimeoutResponse_ms", "-5"}},
         algorinetRow,
         "Algorinet",
         "TimeoutResponse_ms",
         "Timeout err. com.",
         "-5",
         "(0..32767)"},
        {"Algorex printer port: a negative time-out no field shows",
         63,
         {{"AlgorexPrn", "TimeoutErrCom_ms", "-5"}},
         algorexRow,
         "AlgorexPrn",
         "TimeoutErrCom_ms",
         nullptr,
         "-5",
         "(0..32767)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEnv env;
        const QString folder = env.path(QStringLiteral("p"));
        QMap<QString, QByteArray> before;
        const auto prepare = [&] {
            EXPECT_TRUE(orv::test::writeSettings(env, c.stored));
            if (!c.dataRows.isEmpty()) {
                const QString dat =
                    QDir(folder).filePath(env.services().protocols.NombreProtocolo(c.type) + QStringLiteral(".dat"));
                QByteArray data = orv::test::readAll(dat) + c.dataRows;
                if (c.dataVersion)
                    data.replace("VERSION=RUZ.2.0", QByteArray("VERSION=") + c.dataVersion);
                orv::test::writeAll(dat, data);
            }
            before = orv::test::folderFiles(folder);
        };
        const std::unique_ptr<orv::gw::ConfigForm> form =
            orv::test::openNewProjectForm(env, c.type, folder, prepare, c.altLayout);
        ASSERT_TRUE(form);
        form->cmdAceptar()->setFocus();
        env.dialogs.shown.clear();
        env.dialogs.answer(1);
        env.dialogs.answer(1);
        form->cmdAceptar()->click();

        ASSERT_EQ(env.dialogs.shown.size(), 1u) << env.dialogs.texts().join(QStringLiteral(" | ")).toStdString();
        const QString box = env.dialogs.shown[0].text;
        const QString place =
            c.caption ? orv::test::storedPlace(env, c.section, c.key, c.caption)
                      : QLatin1Char('[') + QString::fromLatin1(c.section) + QStringLiteral("] ") + QString::fromLatin1(c.key);
        EXPECT_TRUE(box.contains(place)) << box.toStdString();
        EXPECT_TRUE(box.contains(QString::fromLatin1(c.held))) << box.toStdString();
        EXPECT_TRUE(box.contains(QString::fromLatin1(c.range))) << box.toStdString();
        const QString mended = env.services().Traduce(QStringLiteral("ValorSinCampo"));
        EXPECT_EQ(box.contains(mended), !c.caption) << box.toStdString();
        if (c.caption) {
            const auto* focused = qobject_cast<QLineEdit*>(form->focusWidget());
            ASSERT_TRUE(focused);
            EXPECT_EQ(focused->text(), QString::fromLatin1(c.held));
        }
        EXPECT_EQ(orv::test::folderFiles(folder), before);
        EXPECT_FALSE(env.services().project.ConfigModificada);
    }
}

} // namespace
