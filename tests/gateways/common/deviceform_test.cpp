#include "core/services.h"
#include "gateways/common/deviceform.h"
#include "hostform.h"
#include "testenv.h"

#include <QLayout>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;
using gw::DeviceTab;

namespace {

// The frame of each of the five forms: OK's question and caption, the connection tab's
// tooltip and the minimum size.
TEST(DeviceFrames, EachFormAsksWithItsKeysAndKeepsItsMinimumSize)
{
    struct Case {
        const char* name;
        DeviceTab tab;
        const char* question;
        const char* caption;
        const char* tipKey; // nullptr: "Connection configuration" untranslated
        QSize minimum;      // pixels: 5400 x 4510 or 11000 x 6870 twips at 15 a pixel
    };
    const Case cases[] = {
        {"DEGD", DeviceTab::Degd, "DespuesDeGrabarLosCambios", "&Grabar", "ConfConexion", QSize(360, 301)},
        {"ADAM", DeviceTab::Adam, "DespuesDeGrabarLosCambios", "&Grabar", "ConfConexion", QSize(360, 301)},
        {"EVSE", DeviceTab::Evse, "DespuesDeGrabarLosCambios", "&Grabar", nullptr, QSize(360, 301)},
        {"Atersa", DeviceTab::Atersa, "DespuesDeGrabarLosCambios", "&Grabar", nullptr, QSize(360, 301)},
        {"Fidelio", DeviceTab::Fidelio, "DespuesDeGrabarLosCambios", "&Aceptar", "ConfConexion", QSize(733, 458)},
    };
    test::TestEnv env;
    env.services().project.PathProyecto = env.dir();
    const auto tr = [&env](const char* key) { return env.services().Traduce(QString::fromLatin1(key)); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = std::make_unique<test::HostForm>(env.services(), gw::deviceTabParams(c.tab),
                                                     [&c](test::HostForm& f) { gw::applyDeviceFrame(f, c.tab); });
        form->show();
        EXPECT_EQ(form->cmdAceptar()->text(), tr(c.caption));
        EXPECT_EQ(gw::connectionTabTip(*form, c.tab),
                  c.tipKey ? tr(c.tipKey) : QStringLiteral("Connection configuration"));
        // The controls' own minimum wins where it is larger: nothing is drawn over anything.
        const QSize minimum = c.minimum.expandedTo(form->layout()->minimumSize());
        EXPECT_EQ(form->minimumSize(), minimum);
        form->resize(100, 100);
        EXPECT_EQ(form->size(), minimum);
        form->mHayCambiosConexion = true;
        env.dialogs.shown.clear();
        env.dialogs.answer(2);
        QTest::mouseClick(form->cmdAceptar(), Qt::LeftButton);
        EXPECT_EQ(env.dialogs.texts(), QStringList{tr(c.question)});
        EXPECT_NE(tr(c.question), QString::fromLatin1(c.question)); // the key is in the language file
        form->mHayCambiosConexion = false;
    }
}

} // namespace
