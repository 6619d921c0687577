#include "core/gridmodel.h"
#include "core/services.h"
#include "core/widgets/gridwidget.h"
#include "gateways/cerberus/cerberusconnectiontab.h"
#include "gateways/cerberus/cerberusfile.h"
#include "gateways/cerberus/cerberusform.h"
#include "gateways/cerberus/cerberustype.h"
#include "testenv.h"

#include <QDir>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;
using gw::cerberus::CerberusForm;
using gw::cerberus::Variant;

namespace {

const QByteArray kDataW = "PROTOCOLO=16-CERBERUSMK7022\r\nVERSION=RUZ.2.0\r\nCAMPOS=10\r\n"
                          "N\tCSX\tSector\tDMS\tADF12\tDesc\tAddMB\tE/S\tA/D\tActiva\t\r\n"
                          "1\t1 Comunication error with Cerberus\t-\t-\t-\tComms\t8\t0-Ent\t0-Ana\t1-Si\t\r\n"
                          "2\t1501\tA\t12\t0010\tp1\t20\t0-Ent\t1-Dig\t1-Si\t\r\n"
                          "3\t1502\tA\t12\t0002\tp2\t21\t1-Sal\t1-Dig\t1-Si\t\r\n"
                          "4\t1601\tB\t3\t0001\tz\t30\t0-Ent\t1-Dig\t1-Si\t\r\n";

class CerberusForms : public ::testing::Test {
protected:
    test::TestEnv env;

    void SetUp() override
    {
        env.services().protocols.CargaProtocolos();
        env.services().project.PathProyecto = env.dir();
        env.services().project.ProtocoloActual = 16;
    }
    QString projectFile(const QString& name) const { return QDir(env.dir()).filePath(name); }
};

// The type's row opens the plain form by default and the W form for the W data version; each
// loads its settings and points and names itself by its capacity.
TEST_F(CerberusForms, TheRowOpensEachLayoutWithItsCaption)
{
    test::writeAll(projectFile(QStringLiteral("CerberusMK7022.dat")), kDataW);
    const shell::GatewayType row = gw::cerberus::cerberusType();
    ASSERT_TRUE(row.createForm && row.createAltForm);
    EXPECT_EQ(row.altDataVersion, QStringLiteral("RUZ.2.0"));
    const std::unique_ptr<QDialog> w(row.createAltForm(shell::GatewayContext(env.services())));
    auto* wForm = qobject_cast<CerberusForm*>(w.get());
    ASSERT_NE(wForm, nullptr);
    EXPECT_EQ(wForm->variant(), Variant::W);
    EXPECT_EQ(wForm->windowTitle(), env.services().Traduce(QStringLiteral("ConfCerbMK7022"))
                                        + QStringLiteral(" - Max.Puntos 6000 - Writes enabled"));
    // The two fixed rows and the three points of the data file.
    EXPECT_EQ(wForm->grid()->grid().Rows(), 1 + 2 + 3);
    EXPECT_FALSE(wForm->mHayCambiosConexion || wForm->mHayCambiosGrid);

    const std::unique_ptr<QDialog> plain(row.createForm(shell::GatewayContext(env.services())));
    auto* plainForm = qobject_cast<CerberusForm*>(plain.get());
    ASSERT_NE(plainForm, nullptr);
    EXPECT_EQ(plainForm->variant(), Variant::Plain);
    EXPECT_TRUE(plainForm->windowTitle().endsWith(QStringLiteral(" - Max.Puntos 5000")));
}

// OK saves the settings and the points and writes the file the writer makes of what was saved;
// answered No it writes nothing and keeps the changes pending.
TEST_F(CerberusForms, OkSavesThenGeneratesTheLayoutsFile)
{
    test::writeAll(projectFile(QStringLiteral("CerberusMK7022.dat")), kDataW);
    CerberusForm form(env.services(), Variant::W);
    form.mHayCambiosConexion = true;

    env.dialogs.answer(2); // No to saving
    form.cmdAceptar()->click();
    EXPECT_FALSE(QFile::exists(projectFile(QStringLiteral("CerberusMK7022.ini"))));
    EXPECT_TRUE(form.mHayCambiosConexion);

    // An empty row is dropped before the check; the others are saved and generated.
    core::GridModel& grid = form.grid()->grid();
    grid.setRows(grid.Rows() + 1);
    env.dialogs.shown.clear();
    env.dialogs.answer(1);
    env.dialogs.answer(1);
    form.cmdAceptar()->click();
    EXPECT_FALSE(form.mHayCambiosConexion || form.mHayCambiosGrid);
    EXPECT_TRUE(env.services().project.ConfigModificada);
    EXPECT_EQ(grid.Rows(), 1 + 2 + 3);
    ASSERT_EQ(env.dialogs.shown.size(), 3u) << env.dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(env.dialogs.shown[2].text.startsWith(QStringLiteral("Puntos 15. \r"))) // 7 + 1 + 3 records, 1, 4
        << env.dialogs.shown[2].text.toStdString();

    const auto saved = gw::cerberus::CerberusSettings::load(env.services().settings, Variant::W);
    const auto expected = gw::cerberus::cerberusFile(saved, grid, 0, env.clock.now());
    ASSERT_EQ(expected.resultado, gw::cerberus::FicheroCerberus::Listo);
    const QByteArray file = test::readAll(projectFile(QStringLiteral("CerberusMK7022.Orvn")));
    EXPECT_EQ(file.mid(4), expected.content.bytes());
}

} // namespace
