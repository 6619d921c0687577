#include "core/gridmodel.h"
#include "gateways/cerberus/cerberusform.h"
#include "core/text.h"
#include "core/widgets/gridwidget.h"
#include "gateways/cerberus/cerberuspoints.h"
#include "gateways/cerberus/cerberustype.h"
#include "gateways/registry.h"
#include "shell/mainwindow.h"
#include "testenv.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

using orv::shell::MainWindow;
using orv::shell::SignalTable;

namespace {

struct DispatchCase {
    const char* name;
    const char* version; // nullptr: no data file
    int entries;
    const char* last; // Nombre of the last entry
    int boxes;
};

// A Cerberus project in the test's folder; with a version, its data file holds `points`.
void openProject(orv::test::TestEnv& env, const char* version, const QByteArray& points)
{
    auto& p = env.services().project;
    p.ProtocoloActual = 16;
    p.PathProyecto = env.dir();
    p.NombreProyecto = QStringLiteral("P");
    if (version)
        orv::test::writeAll(env.path(QStringLiteral("CerberusMK7022.dat")),
                            QByteArray("PROTOCOLO=16-CERBERUSMK7022\r\nVERSION=") + version
                                + "\r\nCAMPOS=10\r\nN\tCSX\tSector\tDMS\tADF12\tDesc\tAddMB\tE/S\tA/D\tActiva\t\r\n" + points);
}

// The rebuild of the signal table picks the builder by the data file's version: the W layout's
// "RUZ.2.0" exactly, anything else the plain one.
TEST(CerberusType, TheRebuildReachesTheBuilderOfTheDataVersion)
{
    const DispatchCase kCases[] = {
        {"a W data file gets the clock registers first", "RUZ.2.0", 8, "Smoke", 0},
        {"a plain data file lists its points alone", "RUZ.1.0", 1, "Smoke", 0},
        {"a version merely holding RUZ.2.0 is no W file", "xRUZ.2.0", 0, nullptr, 1},
        {"no data file: both lookups report it and the list stays empty", nullptr, 0, nullptr, 2},
    };
    for (const DispatchCase& c : kCases) {
        SCOPED_TRACE(c.name);
        orv::test::TestEnv env;
        openProject(env, c.version, "1\t1501\tA\t1\t0001\tSmoke\t8\t0-Ent\t1-Dig\t1-Si\t\r\n");
        MainWindow w(env.services());
        w.setGatewayTypes(orv::gw::gatewayTypes());
        w.Carga_DatosMFAOrvanta(0);
        const SignalTable& table = w.signalTable();
        EXPECT_EQ(table.NumSenyales(), c.entries);
        if (c.last) {
            EXPECT_EQ(table.Senyales(table.NumSenyales()).Nombre, QString::fromLatin1(c.last));
        }
        if (c.entries == 8) {
            EXPECT_EQ(table.Senyales(1).Nombre, QStringLiteral("Day"));
        }
        EXPECT_EQ(static_cast<int>(env.dialogs.shown.size()), c.boxes) << env.dialogs.texts().join(u'|').toStdString();
    }
}

// Config on a Cerberus project opens the W form for the W data version alone; any other
// version, or no data file (reported first), opens the plain one.
TEST(CerberusType, ConfigOpensTheFormOfTheDataVersion)
{
    using orv::gw::cerberus::CerberusForm;
    using orv::gw::cerberus::Variant;
    struct Case {
        const char* name;
        const char* version; // nullptr: no data file; "template": the shipped template
        Variant opened;
        bool reported; // the data file could not be read
    };
    const Case kCases[] = {
        {"a new project's template opens the W form", "template", Variant::W, false},
        {"RUZ.2.0 opens the W form", "RUZ.2.0", Variant::W, false},
        {"RUZ.1.0 opens the plain form", "RUZ.1.0", Variant::Plain, false},
        {"another version opens the plain form, which cannot read it", "RUZ.3.0", Variant::Plain, true},
        {"no data file opens the plain form", nullptr, Variant::Plain, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        orv::test::TestEnv env;
        const bool shipped = c.version && qstrcmp(c.version, "template") == 0;
        openProject(env, shipped ? nullptr : c.version, {});
        if (shipped)
            orv::test::writeAll(
                env.path(QStringLiteral("CerberusMK7022.dat")),
                orv::test::readAll(orv::test::resourcesDir() + QStringLiteral("/TemplatesMB/CerberusMK7022.dat")));
        MainWindow w(env.services());
        w.setGatewayTypes(orv::gw::gatewayTypes());
        std::optional<Variant> opened;
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<CerberusForm*>(QApplication::activeModalWidget());
            if (form) {
                opened = form->variant();
                // The template holds the gateway's two rows, inactive, and nothing else.
                if (shipped) {
                    const orv::core::GridModel& g = form->grid()->grid();
                    EXPECT_EQ(g.Rows(), 3);
                    EXPECT_EQ(orv::core::leadingNumber(g.text(1, orv::gw::cerberus::kColActive)), 0);
                    EXPECT_EQ(orv::core::leadingNumber(g.text(2, orv::gw::cerberus::kColActive)), 0);
                }
                form->cmdCancelar()->click();
            }
        });
        w.AbreConfiguracion();
        ASSERT_TRUE(opened.has_value());
        EXPECT_EQ(*opened, c.opened);
        EXPECT_EQ(!env.dialogs.shown.empty(), c.reported) << env.dialogs.texts().join(u'|').toStdString();
    }
}

} // namespace
