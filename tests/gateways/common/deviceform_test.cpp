/*
 * Builds each of five device forms as a HostForm on that form's Modbus parameters, with its
 * DeviceFrame applied while the form is constructed, and checks what the frame sets: the OK
 * caption, the connection tab's tooltip, the minimum size and the question OK asks when connection
 * changes are pending. One TestEnv serves every case, so its record of shown boxes is cleared
 * before each click.
 */
#include "core/services.h"
#include "gateways/adam/adamform.h"
#include "gateways/adam/adamsettings.h"
#include "gateways/atersa/atersaform.h"
#include "gateways/degd/degdform.h"
#include "gateways/degd/degdsettings.h"
#include "gateways/evsege/evsegeform.h"
#include "gateways/fidelio/fidelioform.h"
#include "hostform.h"
#include "testenv.h"

#include <QLayout>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace orv;

namespace {

// The frame of each of the five forms: OK's question and caption, the connection tab's
// tooltip and the minimum size.
TEST(DeviceFrames, EachFormAsksWithItsKeysAndKeepsItsMinimumSize)
{
    struct Case {
        const char* name;
        const gw::ModbusSideParams& (*params)();
        const gw::DeviceFrame* frame;
        const char* question;
        const char* caption;
        const char* tipKey; // nullptr: "Connection configuration" untranslated
        QSize minimum;      // pixels: 5400 x 4510 or 11000 x 6870 twips at 15 a pixel
    };
    const Case cases[] = {
        {"DEGD", &gw::degd::degdModbusParams, &gw::degd::kDegdFrame, "DespuesDeGrabarLosCambios", "&Grabar", "ConfConexion",
         QSize(360, 301)},
        {"ADAM", &gw::adam::adamModbusParams, &gw::adam::kAdamFrame, "DespuesDeGrabarLosCambios", "&Grabar", "ConfConexion",
         QSize(360, 301)},
        {"EVSE", &gw::evsege::evsegeModbusParams, &gw::evsege::kEvsegeFrame, "DespuesDeGrabarLosCambios", "&Grabar", nullptr,
         QSize(360, 301)},
        {"Atersa", &gw::atersa::atersaModbusParams, &gw::atersa::kAtersaFrame, "DespuesDeGrabarLosCambios", "&Grabar", nullptr,
         QSize(360, 301)},
        {"Fidelio", &gw::fidelio::fidelioModbusParams, &gw::fidelio::kFidelioFrame, "DespuesDeGrabarLosCambios2", "&Aceptar",
         "ConfConexion", QSize(733, 458)},
    };
    test::TestEnv env;
    env.services().project.PathProyecto = env.dir();
    const auto tr = [&env](const char* key) { return env.services().Traduce(QString::fromLatin1(key)); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto form = std::make_unique<test::HostForm>(env.services(), c.params(),
                                                     [&c](test::HostForm& f) { gw::applyDeviceFrame(f, *c.frame); });
        form->show();
        EXPECT_EQ(form->cmdAceptar()->text(), tr(c.caption));
        EXPECT_EQ(gw::connectionTabTip(*form, *c.frame), c.tipKey ? tr(c.tipKey) : QStringLiteral("Connection configuration"));
        // The controls' own minimum wins where it is larger: nothing is drawn over anything.
        const QSize minimum = c.minimum.expandedTo(form->layout()->minimumSize());
        EXPECT_EQ(form->minimumSize(), minimum);
        // Asking for 100 x 100, below every expected minimum, must leave the form at its minimum
        // size, since Qt does not shrink a widget past it.
        form->resize(100, 100);
        EXPECT_EQ(form->size(), minimum);
        form->mHayCambiosConexion = true;
        env.dialogs.shown.clear();
        // The answer is queued before the click; with changes pending, OK must ask exactly one
        // question, the translated text of the row's key.
        env.dialogs.answer(2);
        QTest::mouseClick(form->cmdAceptar(), Qt::LeftButton);
        EXPECT_EQ(env.dialogs.texts(), QStringList{tr(c.question)});
        EXPECT_NE(tr(c.question), QString::fromLatin1(c.question)); // the key is in the language file
        // Cleared again so the form is destroyed at the end of the iteration with no pending
        // changes.
        form->mHayCambiosConexion = false;
    }
}

} // namespace
