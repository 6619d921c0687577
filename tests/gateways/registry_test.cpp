#include "core/datafile.h"
#include "core/files.h"
#include "gateways/common/configform.h"
#include "gateways/registry.h"
#include "common/formfixture.h"
#include "shell/mainwindow.h"
#include "testenv.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QPushButton>
#include <algorithm>
#include <QTimer>
#include <map>
#include <memory>
#include <gtest/gtest.h>

using orv::shell::GatewayContext;
using orv::shell::GatewayType;
using orv::shell::MainWindow;
using orv::test::TestEnv;

namespace {

// Every type the Config command and the signal rebuild dispatch, with the form kind it opens.
const std::vector<int> kTypes = {5,  13, 16, 22, 23, 30, 33, 35, 38, 39, 47, 53, 54, 59, 60,
                                 63, 76, 79, 80, 81, 82, 83, 88, 89, 90, 91, 92, 93, 94};

TEST(GatewayTypes, TableHoldsEveryConfiguredTypeOnce)
{
    const auto table = orv::gw::gatewayTypes();
    std::vector<int> numbers;
    for (const GatewayType& row : table.rows())
        numbers.push_back(row.number);
    // Listed in protocol order, each once, so the table reads as the protocol registry does; no
    // shipped type is missing.
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end());
    for (const int type : kTypes)
        EXPECT_NE(std::find(numbers.begin(), numbers.end(), type), numbers.end()) << type;
    // What each shipped type's row says; a type added later states its own in its tests.
    for (const GatewayType& row : table.rows()) {
        SCOPED_TRACE(row.number);
        if (std::find(kTypes.begin(), kTypes.end(), row.number) == kTypes.end())
            continue;
        EXPECT_EQ(row.modal, row.number != 83);
        EXPECT_EQ(row.offeredForNew, row.number != 79);
        EXPECT_EQ(row.altDataVersion, row.number == 16 ? QStringLiteral("RUZ.2.0") : QString());
        const QString prefix = row.number == 83 ? QStringLiteral("RSP_") : row.number == 92 ? QStringLiteral("--") : QString();
        EXPECT_EQ(row.replyPrefix, prefix);
        // What the shell asks of a row instead of its number.
        EXPECT_EQ(row.sendsFile, row.number != 83);
        EXPECT_EQ(row.hasOtherSide, row.number != 82);
        EXPECT_EQ(row.busLogName, row.number == 5 ? QStringLiteral("ModbusRTU.log") : QString());
        EXPECT_EQ(row.licenceInTypeAnswer, row.number == 39);
    }
}

class Dispatch : public ::testing::Test {
protected:
    TestEnv env;
    void open(int type)
    {
        auto& p = env.services().project;
        p.ProtocoloActual = type;
        p.PathProyecto = env.dir();
        p.NombreProyecto = QStringLiteral("P");
        p.FicheroConfProyecto = env.services().protocols.NombreProtocolo(type);
    }
};

TEST_F(Dispatch, EveryTypeNumberReachesItsOwnRow)
{
    auto table = orv::gw::gatewayTypes();
    std::vector<int> reached;
    std::vector<int> built;
    for (const GatewayType& original : table.rows()) {
        GatewayType* row = table.find(original.number);
        const int number = row->number;
        const bool modal = row->modal;
        row->createForm = [&reached, number, modal](const GatewayContext& ctx) {
            reached.push_back(number);
            auto* d = new QDialog(ctx.parent);
            if (modal)
                QTimer::singleShot(0, d, &QDialog::reject);
            return d;
        };
        row->createAltForm = row->createForm;
        row->buildSignals = [&built, number](const GatewayContext&, orv::shell::SignalTable&, int) { built.push_back(number); };
        row->buildAltSignals = row->buildSignals;
    }
    MainWindow w(env.services());
    w.setGatewayTypes(table);
    for (int type : kTypes) {
        open(type);
        w.AbreConfiguracion();
        w.Carga_DatosMFAOrvanta(0);
        if (type == 83) // the modeless form stays open until closed
            w.findChild<QDialog*>()->close();
    }
    EXPECT_EQ(reached, kTypes);
    EXPECT_EQ(built, kTypes);
}

TEST_F(Dispatch, TypesWithoutAFormYetSaySoAndOpenNothing)
{
    const auto table = orv::gw::gatewayTypes();
    MainWindow w(env.services());
    w.setGatewayTypes(table);
    const QString notAvailable = env.services().Traduce(QStringLiteral("FormularioNoDisponible"));
    for (const GatewayType& row : table.rows()) {
        if (row.createForm || row.createAltForm)
            continue;
        env.dialogs.shown.clear();
        open(row.number);
        w.AbreConfiguracion();
        ASSERT_EQ(env.dialogs.shown.size(), 1u) << row.number;
        EXPECT_EQ(env.dialogs.shown[0].text, notAvailable + env.services().protocols.NombreProtocolo(row.number));
        EXPECT_EQ(w.findChild<QDialog*>(), nullptr) << row.number;
    }
}

// A project made as the new-project dialog makes it: the type's template files in a folder of
// their own, which becomes the open project.
class NewProject : public Dispatch {
protected:
    QString project;

    void create(const GatewayType& row, const QString& folder)
    {
        project = env.path(folder);
        QDir().mkpath(project);
        ASSERT_TRUE(orv::test::newProject(env, row.number, project));
        env.services().project.PathTemplates = QDir(orv::test::resourcesDir()).filePath(QStringLiteral("TemplatesMB"));
        env.dialogs.shown.clear();
    }
    // The type's form over the project, shown; the second layout where the data file asks for it.
    std::unique_ptr<QDialog> openForm(const GatewayType& row)
    {
        const bool alt =
            !row.altDataVersion.isEmpty() && orv::core::VersionDatosProtocolo(env.services(), row.number) == row.altDataVersion;
        const GatewayContext ctx(env.services());
        std::unique_ptr<QDialog> form((alt ? row.createAltForm : row.createForm)(ctx));
        if (form) {
            form->show();
            QApplication::processEvents();
        }
        return form;
    }
    // Closes without the question about unsaved changes.
    static void dropChanges(QDialog* form)
    {
        if (auto* config = qobject_cast<orv::gw::ConfigForm*>(form)) {
            config->mHayCambiosConexion = false;
            config->mHayCambiosGrid.clear();
        }
    }
};

// A new project holds the type's template files and nothing else: its form opens without a box.
TEST_F(NewProject, OfEveryTypeOpensWithNoBox)
{
    const auto table = orv::gw::gatewayTypes();
    for (const GatewayType& row : table.rows()) {
        const QString name = env.services().protocols.NombreProtocolo(row.number);
        SCOPED_TRACE(name.toStdString());
        create(row, name);
        std::unique_ptr<QDialog> form = openForm(row);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(env.dialogs.texts(), QStringList());
        dropChanges(form.get());
    }
}

// What the program gives a new project is never refused: OK on a new project of every type, both
// questions answered Yes, shows the type's two questions and then the generation's summary, or
// the type's own word that there is nothing to generate: no point (after the questions) or no
// unit (instead of them). No other box: a refusal of a value no settings file holds names no file.
TEST_F(NewProject, OfEveryTypePassesOk)
{
    enum class Then { Summary, NoPoint, NoUnit };
    struct Outcome {
        Then then;
        const char* text = nullptr; // a language key, or the type's own words for a unit
    };
    const auto point = [](const char* key) { return Outcome{Then::NoPoint, key}; };
    const auto unit = [](const char* text) { return Outcome{Then::NoUnit, text}; };
    const Outcome summary{Then::Summary};
    const std::map<int, Outcome> outcomes = {
        {5, summary},
        {13, point("NoEncontradoSenyales")},
        {16, point("NPuntosConfigurados>0")},
        {22, point("NoSeHaEncontradoSenyalActiva")},
        {23, summary},
        {30, point("NPuntosConfigurados>0")},
        {33, point("NPuntosConfigurados>0")},
        {35, summary},
        {38, point("NoEncontradoSenyales")},
        {39, point("A116")},
        {47, point("EIB36")},
        {53, summary},
        {54, summary},
        {59, summary},
        {60, point("NoEncontradoSenyales")},
        {63, point("NPuntosConfigurados>0")},
        {76, summary},
        {79, summary},
        {80, summary},
        {81, unit("Any Indoor Unit selected, almost one is need")},
        {82, summary},
        {88, unit("Any device selected, please select almost one.")},
        {89, unit("Any Indoor Unit selected, almost one is need")},
        {90, summary},
        {91, point("NPuntosConfigurados>0")},
        {92, unit("No Indoor Units selected, at least one is needed")},
        {93, unit("Any Indoor Unit selected, almost one is need")},
        {94, unit("No Unit is enabled, almost one is need")},
    };
    const auto tr = [&](const QString& key) { return env.services().Traduce(key); };
    const auto table = orv::gw::gatewayTypes();
    for (const GatewayType& row : table.rows()) {
        const QString name = env.services().protocols.NombreProtocolo(row.number);
        SCOPED_TRACE(name.toStdString());
        create(row, name);
        std::unique_ptr<QDialog> form = openForm(row);
        auto* config = qobject_cast<orv::gw::ConfigForm*>(form.get());
        ASSERT_NE(config, nullptr);
        if (config->cmdAceptar()->isHidden()) {
            dropChanges(form.get());
            continue; // DALI saves through its own commands, without a generation
        }
        const auto outcome = outcomes.find(row.number);
        ASSERT_NE(outcome, outcomes.end()) << "a type states what OK on its new project shows";
        env.dialogs.shown.clear();
        env.dialogs.answer(1);
        env.dialogs.answer(1);
        config->cmdAceptar()->click();
        const QStringList shown = env.dialogs.texts();
        const QString all = shown.join(QStringLiteral(" | "));
        const Outcome& o = outcome->second;
        if (o.then == Then::NoUnit) {
            EXPECT_EQ(shown, QStringList{QString::fromLatin1(o.text)}) << all.toStdString();
        } else {
            ASSERT_EQ(shown.size(), 3) << all.toStdString();
            EXPECT_EQ(shown.mid(0, 2), (QStringList{tr(config->okQuestionKey), tr(config->generateQuestionKey)}));
            if (o.then == Then::NoPoint) {
                EXPECT_EQ(shown[2], tr(QString::fromLatin1(o.text)));
            } else {
                const QString file = orv::core::findFileNoCase(project, name + QStringLiteral(".Orvn"));
                ASSERT_FALSE(file.isEmpty());
                const QRegularExpression expected(QRegularExpression::anchoredPattern(
                    QRegularExpression::escape(tr(QStringLiteral("BytesFichero2")))
                    + QStringLiteral("(\\d+)\\. Checksum:[0-9A-F]{1,8}\r")
                    + QRegularExpression::escape(tr(QStringLiteral("AhoraPuedeEnviaraQuenderlinFichero")) + u'\r'
                                                 + QDir::toNativeSeparators(file))));
                const QRegularExpressionMatch match = expected.match(shown[2]);
                ASSERT_TRUE(match.hasMatch()) << shown[2].toStdString();
                EXPECT_EQ(match.captured(1).toLongLong(), QFileInfo(file).size());
            }
        }
        dropChanges(form.get());
    }
}

// The Algorex template carries the printer's three fixed rows, inactive until the user gives
// them addresses: OK on a new project saves what was shipped, as in the other types, and the
// generation asks for a point first.
TEST_F(NewProject, AlgorexSavesAsShipped)
{
    const auto table = orv::gw::gatewayTypes();
    const GatewayType& row = *table.find(63);
    create(row, QStringLiteral("AlgorexPrn"));
    const QString dat = QDir(project).filePath(QStringLiteral("AlgorexPrn.dat"));
    const QByteArray shipped = orv::test::readAll(dat);
    std::unique_ptr<QDialog> form = openForm(row);
    auto* config = qobject_cast<orv::gw::ConfigForm*>(form.get());
    ASSERT_NE(config, nullptr);
    env.dialogs.answer(1);
    env.dialogs.answer(1);
    config->cmdAceptar()->click();
    const auto tr = [&](const char* key) { return env.services().Traduce(QString::fromLatin1(key)); };
    EXPECT_EQ(env.dialogs.texts(), (QStringList{tr("DespuesDeGrabarLosCambios"), tr("EstaSeguroGenerarFicheroQuenderlin"),
                                                tr("NPuntosConfigurados>0")}));
    EXPECT_TRUE(env.services().project.ConfigModificada);
    // The shipped rows saved again, in the language of the moment.
    const QByteArray saved = orv::test::readAll(dat);
    EXPECT_EQ(saved.count('\n'), shipped.count('\n'));
    for (const char* line : {"1\t2-Dialer\t-\t-\t-\t-\tDialer\t\t", "2\t3-Pwr.Supply\t-\t-\t-\t-\tPwr.Supply\t\t",
                             "3\t4-Battery\t-\t-\t-\t-\tBattery\t\t"})
        EXPECT_TRUE(saved.contains(line)) << line;
    dropChanges(form.get());
}

// A damaged data, map or side file opens with what could be read and one box that tells how
// many lines could not be, and the first of them; what such files rightly hold (a data line
// whose last cells were left out too, when it ends with its line end) tells nothing.
TEST_F(NewProject, ADamagedFileIsToldInOneBox)
{
    const QByteArray garbage = "title\r\n\x01\x02 not a row\r\nnor this\r\n";
    struct Case {
        const char* name;
        int type;
        const char* file;
        QByteArray bytes;
        bool appended; // added to the shipped file rather than replacing it
        int lines;     // 0: no box
        int first;
    };
    QByteArray dali = "PROTOCOLO=83-DALI\r\nVERSION=RUZ.1.0\r\nCAMPOS=42\r\ntitles\t\r\n";
    for (int i = 0; i < 14; ++i)
        dali += "x" + QByteArray::number(i + 1) + "\t?\tlamp\t\r\n";
    const Case cases[] = {
        {"fourteen damaged DALI lines", 83, "DALI.dat", dali, false, 14, 5},
        {"a stray line in a KNX file", 47, "KNX.dat", "garbage\r\n", true, 1, 6},
        {"an EDP file cut inside its last line tells that line", 91, "EDP.dat", "1\t0-Data\t1\t2", true, 1, 5},
        {"a Cerberus file cut inside its last line tells that line", 16, "CerberusMK7022.dat", "3\t1501\tA\t12", true, 1, 7},
        {"a KNX file cut inside its last line tells that line", 47, "KNX.dat", "2\t0-Dat", true, 1, 6},
        {"a short KNX line that ends with its line end", 47, "KNX.dat", "2\t0-Dat\r\n", true, 0, 0},
        {"a garbage Atersa map", 88, "Atersa.dat", garbage, false, 2, 2},
        {"a garbage IEC map", 80, "IEC8705102.dat", garbage, false, 2, 2},
        {"a garbage EVSE map", 90, "EVSEGE.dat", garbage, false, 2, 2},
        {"an Atersa map row beyond the register space; rows without a description or a number are rows", 88, "Atersa.dat",
         "title\r\n\t\t<<< CICLO\r\n40001\tc\tA\tv\r\n5\tUINT16\r\nx6\tc\tB\tv\r\n12 (reg)\tc\tD\tv\r\n", false, 1, 3},
        {"EVSE map garbage with TABs or after a number", 90, "EVSEGE.dat",
         "title\r\nabc\tdef\r\n7\tR\tok\tc\r\n-5 volts\r\n70000\tR\tx\tc\r\n", false, 3, 2},
        {"IEC map addresses beyond the register space or with text after them", 80, "IEC8705102.dat",
         "title\r\n&H20\tU\td\tv\r\n65535\tU\td\tv\r\n12abc\tU\td\tv\r\n", false, 2, 3},
        {"a garbage Algorinet states table", 33, "Algorinet.sts", garbage, false, 2, 2},
        {"a garbage SIA table", 53, "SIA.txt", garbage, false, 2, 2},
        {"a blank line in a data file", 47, "KNX.dat", "\r\n", true, 0, 0},
        {"a map's block marker, blank line and address alone", 88, "Atersa.dat", "\t\t<<< CSP\t\r\n\r\n7\r\n", true, 0, 0},
        {"a blank line in a map", 53, "SIA.txt", "  \r\n", true, 0, 0},
    };
    const auto table = orv::gw::gatewayTypes();
    const QString title = env.services().Traduce(QStringLiteral("AlgunDatoIncorrecto"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GatewayType* row = table.find(c.type);
        ASSERT_NE(row, nullptr);
        create(*row, QString::fromLatin1(orv::test::caseName(c.name)));
        const QString path = QDir(project).filePath(QString::fromLatin1(c.file));
        orv::test::writeAll(path, (c.appended ? orv::test::readAll(path) : QByteArray()) + c.bytes);
        std::unique_ptr<QDialog> form = openForm(*row);
        ASSERT_NE(form, nullptr);
        if (c.lines == 0) {
            EXPECT_EQ(env.dialogs.texts(), QStringList());
        } else {
            ASSERT_EQ(env.dialogs.shown.size(), 1u) << env.dialogs.texts().join(u'|').toStdString();
            const QString text = env.dialogs.shown[0].text;
            EXPECT_TRUE(text.startsWith(title + u'\r' + QDir::toNativeSeparators(path) + u'\r')) << text.toStdString();
            EXPECT_TRUE(text.contains(u'\r' + env.services().Traduce(QStringLiteral("LineasNoLeidas")) + QString::number(c.lines)
                                      + u'\r' + env.services().Traduce(QStringLiteral("PrimeraLineaNoLeida"))
                                      + QString::number(c.first) + QStringLiteral(": ")))
                << text.toStdString();
        }
        dropChanges(form.get());
    }
}

} // namespace
