/*
 * Tests for the Panasonic gateway form, each driven through a fixture that opens the form over
 * given Panasonic.ini text and records every dialog it shows. A test calls open() first, then acts
 * on the form through Qt Test key and mouse events or direct widget calls. It then checks the
 * widgets, the per-slot data returned by slot(n), the saved ini text and, after OK, the generated
 * project file. The field corrections, the OK checks and the link-driven discovery are all checked
 * from the outside. A fake gateway link near the end stands in for the shell's link, so the
 * discovery commands can be captured.
 */
#include "../common/acformfixture.h"
#include "core/twips.h"
#include "core/widgets/gridwidget.h"
#include "gateways/common/maptab.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/panasonic/panasonic.h"
#include "gateways/panasonic/panasonicconsumptiontab.h"
#include "gateways/panasonic/panasonicform.h"
#include "gateways/panasonic/panasonicoccupancytab.h"
#include "gateways/panasonic/panasonicsettingspanel.h"
#include "gateways/panasonic/panasonicunitspanel.h"
#include "shell/gatewaytype.h"
#include "shell/model/shellstate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

using namespace orv;
using gw::panasonic::PanasonicForm;
using gw::panasonic::PanasonicSettings;
using gw::panasonic::PanasonicSettingsPanel;
using gw::panasonic::PanasonicUnitsPanel;

namespace {

// Fixture bound to Panasonic.ini, with small helpers that read back what the form stored or
// showed.
class PanasonicFormTest : public test::AcFormFixture<PanasonicForm> {
protected:
    PanasonicFormTest() : AcFormFixture(QStringLiteral("Panasonic.ini")) { }

    // Reads the settings back through PanasonicSettings::load rather than from the widgets, so a
    // test sees what was really stored.
    PanasonicSettings saved() { return PanasonicSettings::load(env.services().settings); }
    // Text of the most recent dialog, or an empty string when none has been shown yet.
    QString lastMessage() const { return env.dialogs.shown.empty() ? QString() : env.dialogs.shown.back().text; }
    // Column 2 of the register map's grid holds each row's data format; for example, row 5 reads
    // "16 bits signed * 10" under Celsius.
    QString format(int row) const { return form->map()->grid().grid().text(row, 2); }
    // Sets the current index directly rather than clicking, so the tab's own change handling still
    // runs.
    void chooseTab(int index) { form->TabStrip1()->setCurrentIndex(index); }
    // Clicks the row of the chosen-units list that shows `row`.
    void clickSelRow(int row)
    {
        QTreeView* view = form->unitsPanel()->lwMaqSel;
        // Column 1's rectangle is used, and the click lands at its centre in the viewport because
        // item views take mouse events there.
        const QRect r = view->visualRect(view->model()->index(row, 1));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
    }
};

TEST_F(PanasonicFormTest, ANewProjectOpensWithTheDefaults)
{
    open();
    EXPECT_EQ(env.services().project.FicheroConfProyecto, QStringLiteral("Panasonic"));
    // The title carries the unit count of the default gateway version, 64AC, which mMaxUnidades
    // also reports below.
    EXPECT_EQ(form->windowTitle(), tr("Configuracion") + QStringLiteral(" Panasonic - Max.Indoor Units 64"));
    const QTabWidget* tabs = form->TabStrip1();
    // Asserted rather than expected, because the loop below indexes four tabs.
    ASSERT_EQ(tabs->count(), 4);
    const QString captions[] = {tr("Conexion"), tr("Senyales"), QStringLiteral("Occupancy"), QStringLiteral("Consumption")};
    const QString tips[] = {tr("ConfConexion"), tr("ConfSenyales"), QStringLiteral("Occupancy parameters"),
                            QStringLiteral("Consumption configuration")};
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(tabs->tabText(t), captions[t]);
        EXPECT_EQ(tabs->tabToolTip(t), tips[t]);
    }
    EXPECT_EQ(tabs->currentIndex(), 0);
    // Only lower bounds are checked, so a layout that grows past the converted twip sizes still
    // passes.
    EXPECT_GE(form->minimumWidth(), core::twipsToPixels(11000));
    EXPECT_GE(form->minimumHeight(), core::twipsToPixels(5370));

    EXPECT_EQ(form->settingsPanel()->cboUnits->currentText(), QStringLiteral("Celsius"));
    EXPECT_FALSE(form->mFahrenheit());
    // The four Celsius defaults; the third shows its half degree with a comma.
    const char* setPoints[] = {"22", "20", "25,5", "19"};
    for (std::size_t p = 0; p < 4; ++p)
        EXPECT_EQ(form->occupancyTab()->txtSetPoint[p]->text(), QString::fromLatin1(setPoints[p]));
    EXPECT_TRUE(form->occupancyTab()->chkContCheck->isChecked());
    EXPECT_TRUE(form->occupancyTab()->chkStandby->isChecked());
    EXPECT_FALSE(form->occupancyTab()->chkForceOnStartUp->isChecked());
    EXPECT_TRUE(form->consumptionTab()->chkDisableCons->isChecked());
    for (int w = 1; w <= 3; ++w)
        EXPECT_EQ(form->consumptionTab()->txtPulseVal[static_cast<std::size_t>(w - 1)]->text(), QStringLiteral("1"));
    EXPECT_EQ(form->settingsPanel()->txtAddAdaptor->text(), QStringLiteral("0"));
    EXPECT_EQ(form->settingsPanel()->txtAddLink[0]->text(), QStringLiteral("0"));
    EXPECT_EQ(form->settingsPanel()->txtAddLink[1]->text(), QStringLiteral("1"));
    EXPECT_TRUE(form->settingsPanel()->txtAddLink[0]->isReadOnly());
    EXPECT_EQ(form->settingsPanel()->txtTimeout->text(), QStringLiteral("2000"));
    EXPECT_EQ(form->settingsPanel()->txtTimeoutInterframe->text(), QStringLiteral("500"));
    EXPECT_TRUE(form->settingsPanel()->chkWriteOnChange->isChecked());
    EXPECT_EQ(form->cboVersion()->currentText(), QStringLiteral("64AC"));
    EXPECT_EQ(form->mMaxUnidades(), 64);
    EXPECT_FALSE(form->unitsPanel()->chkShowSel->isChecked());
    EXPECT_TRUE(form->lwMaq()->isVisible());
    EXPECT_FALSE(form->unitsPanel()->lwMaqSel->isVisible());

    // 128 slots, 64 per link: slot n is on link (n-1)/64+1 with IU (n-1)%64+1. For example, 65
    // gives link 2 and IU 01, and 128 gives link 2 and IU 64.
    ASSERT_EQ(form->lwMaq()->topLevelItemCount(), 128);
    struct Row {
        int n;
        const char* link;
        const char* iu;
    };
    for (const Row& r : {Row{1, "1", "01"}, Row{64, "1", "64"}, Row{65, "2", "01"}, Row{128, "2", "64"}}) {
        SCOPED_TRACE(r.n);
        const QTreeWidgetItem* item = form->unitItem(r.n);
        EXPECT_EQ(item->text(0), QStringLiteral("IU-%1").arg(r.n));
        EXPECT_EQ(item->text(1), QString::fromLatin1(r.link));
        EXPECT_EQ(item->text(2), QStringLiteral("01"));
        EXPECT_EQ(item->text(3), QString::fromLatin1(r.iu));
        EXPECT_EQ(item->text(4), QStringLiteral("Indoor Unit %1").arg(r.n));
        EXPECT_EQ(form->slot(r.n).watt, QStringLiteral("1"));
        // Every slot opens unticked, with wattmeter 1.
        EXPECT_FALSE(form->unitChecked(r.n));
    }
    // Slot 1 is current at opening, and the unit fields show its OU and name.
    EXPECT_EQ(form->unitsPanel()->mUnidadActual(), 1);
    EXPECT_EQ(form->unitsPanel()->txtMaquina[PanasonicUnitsPanel::kOu]->text(), QStringLiteral("01"));
    EXPECT_EQ(form->unitsPanel()->txtMaquina[PanasonicUnitsPanel::kName]->text(), QStringLiteral("Indoor Unit 1"));

    gw::ModbusPanel* p = form->panel();
    EXPECT_EQ(p->txtIp->text(), QStringLiteral("192.168.0.1"));
    EXPECT_TRUE(p->optRS_TCP[1]->isChecked());
    ASSERT_NE(p->cboMsbLsb, nullptr);
    EXPECT_EQ(p->cboMsbLsb->currentIndex(), 0);
    // Six baud rates are offered on the first serial port.
    EXPECT_EQ(p->rtu[0].cboBaud->count(), 6);

    // The register map with the Celsius formats; the unsigned rows never change.
    EXPECT_EQ(form->map()->grid().grid().Rows(), 31);
    EXPECT_EQ(format(5), QStringLiteral("16 bits signed * 10"));
    EXPECT_EQ(format(1), QStringLiteral("16 bits unsigned"));
    // Loading the defaults does not count as a change.
    EXPECT_FALSE(form->mHayCambiosConexion);
    form->close();
    // With nothing changed, closing asks nothing, as the empty dialog list shows.
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(env.dialogs.shown.empty());
}

// The set points as their fields correct them on leaving or Enter, under both decimal
// separators; the other three fields at the unit's defaults.
TEST_F(PanasonicFormTest, SetPointsAreRoundedLimitedAndKeptApartFromTheirPartners)
{
    struct Case {
        const char* name;
        bool fahrenheit;
        const char* typed;
        const char* comma; // shown under a "," separator
        const char* point; // shown under a "."
    };
    // Traced: Celsius rounds to the half degree (22,3 becomes 22,5), with exact halves going to
    // even (22.25 becomes 22). A set point kept 2 above OHS turns 21 into 22. A value first capped
    // at 60 (140 in Fahrenheit) is then held at or below UCS. Fahrenheit rounds halves to the even
    // whole degree, so 72.5 becomes 72 and 73.5 becomes 74.
    const Case cases[] = {
        {"22,3 to the half degree", false, "22,3", "22,5", "22.5"}, {"22.3 reads the same", false, "22.3", "22,5", "22.5"},
        {"22.25 halves to even", false, "22.25", "22", "22"},       {"21 stays 2 above OHS", false, "21", "22", "22"},
        {"30 stops at UCS", false, "30", "25,5", "25.5"},           {"70 is 60, then UCS", false, "70", "25,5", "25.5"},
        {"72.5 to the even degree", true, "72.5", "72", "72"},      {"73.5 to the even degree", true, "73.5", "74", "74"},
        {"200 is 140, then UCS", true, "200", "78", "78"},
    };
    for (const bool fahrenheit : {false, true}) {
        // The form is opened once per unit, and only the cases of that unit run under it.
        open(fahrenheit ? "[Panasonic]\r\nTempUnits=Fahrenheit\r\n" : "[Panasonic]\r\n");
        chooseTab(2);
        for (const Case& c : cases) {
            for (const bool comma : {true, false}) {
                if (c.fahrenheit != fahrenheit)
                    continue;
                SCOPED_TRACE(std::string(c.name) + (comma ? " (comma)" : " (point)"));
                // All four set points go back to their defaults first, so the limits from partner
                // fields come from the defaults and not from an earlier case.
                for (int p = 0; p < 4; ++p)
                    form->occupancyTab()->txtSetPoint[static_cast<std::size_t>(p)]->setText(
                        gw::panasonic::setPointDefault(p, fahrenheit));
                // The separator is set explicitly, so each case is checked in both display forms
                // whatever the locale.
                form->occupancyTab()->setDecimalSeparator(comma ? QLatin1Char(',') : QLatin1Char('.'));
                // leave returns the field's text after it has corrected itself on losing focus.
                EXPECT_EQ(leave(form->occupancyTab()->txtSetPoint[0], QString::fromLatin1(c.typed)),
                          QString::fromLatin1(comma ? c.comma : c.point));
                // Enter corrects as leaving does, the focus staying.
                form->occupancyTab()->txtSetPoint[0]->setFocus();
                // Everything is selected first so that the typed text replaces the old value
                // instead of joining it.
                form->occupancyTab()->txtSetPoint[0]->selectAll();
                QTest::keyClicks(form->occupancyTab()->txtSetPoint[0], QString::fromLatin1(c.typed));
                QTest::keyClick(form->occupancyTab()->txtSetPoint[0], Qt::Key_Return);
                EXPECT_EQ(form->occupancyTab()->txtSetPoint[0]->text(), QString::fromLatin1(comma ? c.comma : c.point));
                EXPECT_TRUE(form->occupancyTab()->txtSetPoint[0]->hasFocus());
                // Set point 3 keeps its default of 19 or 66 whatever is typed into set point 0.
                EXPECT_EQ(form->occupancyTab()->txtSetPoint[3]->text(),
                          QString::fromLatin1(c.fahrenheit ? "66" : "19")); // untouched
            }
        }
    }
}

// The unit list: another unit replaces the set points by its defaults and turns the map's
// signed formats and the occupancy heading; the same unit only marks the form changed.
TEST_F(PanasonicFormTest, SwitchingTheTemperatureUnit)
{
    // Stored values are shown uncorrected; switching the unit below replaces them, so OCS=23 and
    // UHS=200 are not seen again.
    open("[Panasonic]\r\nOCS=23\r\nUHS=200\r\n");
    EXPECT_EQ(form->occupancyTab()->txtSetPoint[3]->text(), QStringLiteral("200")); // shown as stored until left
    struct Step {
        const char* unit;
        const char* setPoints[4];
        const char* signedFormat;
        const char* heading;
    };
    const Step steps[] = {
        {"Fahrenheit", {"72", "68", "78", "66"}, "16 bits signed", "  Occupancy defaults (units in \u00BAF)  "},
        {"Celsius", {"22", "20", "25,5", "19"}, "16 bits signed * 10", "  Occupancy defaults (units in \u00BAC)  "},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.unit);
        chooseTab(0);
        form->settingsPanel()->cboUnits->setFocus();
        // Down moves from Celsius to Fahrenheit and Up moves back; the steps rely on this order,
        // since each key moves one entry from the current one.
        QTest::keyClick(form->settingsPanel()->cboUnits, s.unit[0] == 'F' ? Qt::Key_Down : Qt::Key_Up);
        EXPECT_EQ(form->settingsPanel()->cboUnits->currentText(), QString::fromLatin1(s.unit));
        for (std::size_t p = 0; p < 4; ++p)
            EXPECT_EQ(form->occupancyTab()->txtSetPoint[p]->text(), QString::fromUtf8(s.setPoints[p]));
        EXPECT_EQ(format(5), QString::fromLatin1(s.signedFormat));
        // Rows 5 and 9 are both signed and follow the unit, while row 1 stays unsigned.
        EXPECT_EQ(format(9), QString::fromLatin1(s.signedFormat));
        EXPECT_EQ(format(1), QStringLiteral("16 bits unsigned"));
        chooseTab(2);
        EXPECT_EQ(form->occupancyTab()->lblOcc->text(), QString::fromUtf8(s.heading));
    }
}

// The adaptor gives the two link addresses; the numeric fields take the nearest bound.
TEST_F(PanasonicFormTest, NumericFieldsAreCorrectedOnLeaving)
{
    open();
    struct Case {
        const char* name;
        // Pointer to the settings-panel field under test; when it is null, the case targets the
        // pulse field given by `pulse`.
        QLineEdit* PanasonicSettingsPanel::*single;
        int pulse; // the pulse field 1..3 when `single` is null
        const char* typed;
        const char* after;
        const char* link1;
        const char* link2;
    };
    using F = PanasonicSettingsPanel;
    // The adaptor gives links 2n and 2n+1: 7 gives 14 and 15, and 20 is first capped at 15, giving
    // 30 and 31. Text with trailing letters stays as typed, but its leading 7 still sets the
    // links. The other ranges are 500..10000, 10..3000 and 1..255.
    const Case cases[] = {
        {"adaptor 7", &F::txtAddAdaptor, 0, "7", "7", "14", "15"},
        {"adaptor 20 is 15", &F::txtAddAdaptor, 0, "20", "15", "30", "31"},
        {"adaptor -3 is 0", &F::txtAddAdaptor, 0, "-3", "0", "0", "1"},
        {"adaptor .5 is 0", &F::txtAddAdaptor, 0, ".5", "0", "0", "1"},
        {"adaptor 7a stays as typed", &F::txtAddAdaptor, 0, "7a", "7a", "14", "15"},
        {"time-out 400 is 500", &F::txtTimeout, 0, "400", "500", nullptr, nullptr},
        {"time-out 20000 is 10000", &F::txtTimeout, 0, "20000", "10000", nullptr, nullptr},
        {"delay 5 is 10", &F::txtTimeoutInterframe, 0, "5", "10", nullptr, nullptr},
        {"delay 5000 is 3000", &F::txtTimeoutInterframe, 0, "5000", "3000", nullptr, nullptr},
        {"pulse 0 is 1", nullptr, 1, "0", "1", nullptr, nullptr},
        {"pulse 300 is 255", nullptr, 2, "300", "255", nullptr, nullptr},
        {"pulse 12a stays", nullptr, 3, "12a", "12a", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The member pointer is applied to the settings panel; otherwise the pulse array is
        // indexed from 0 for W1..W3.
        QLineEdit* edit = c.single ? form->settingsPanel()->*c.single
                                   : form->consumptionTab()->txtPulseVal[static_cast<std::size_t>(c.pulse - 1)];
        // Each field must be on its visible tab: tab 0 holds the settings fields and tab 3 the
        // pulse fields.
        chooseTab(c.single ? 0 : 3);
        // The flag is cleared so that each case proves its own leaving marks the form changed.
        form->mHayCambiosConexion = false;
        EXPECT_EQ(leave(edit, QString::fromLatin1(c.typed)), QString::fromLatin1(c.after));
        EXPECT_TRUE(form->mHayCambiosConexion);
        if (c.link1) {
            EXPECT_EQ(form->settingsPanel()->txtAddLink[0]->text(), QString::fromLatin1(c.link1));
            EXPECT_EQ(form->settingsPanel()->txtAddLink[1]->text(), QString::fromLatin1(c.link2));
        }
    }
    // The time-out's help is the response time-out's own, with the form's range once.
    chooseTab(0);
    form->settingsPanel()->txtTimeout->setFocus();
    // The help text is the shared A144 text followed by this form's range, shown only once.
    EXPECT_EQ(form->lblHelp()->text(), tr("A144") + QStringLiteral(" 500..10000 ms"));
    // Enter in the adaptor field corrects it there; Enter in W3 moves to W1.
    chooseTab(0);
    form->settingsPanel()->txtAddAdaptor->setFocus();
    form->settingsPanel()->txtAddAdaptor->selectAll();
    QTest::keyClicks(form->settingsPanel()->txtAddAdaptor, QStringLiteral("99"));
    QTest::keyClick(form->settingsPanel()->txtAddAdaptor, Qt::Key_Return);
    // 99 is capped at 15 when Enter is pressed, and link 2 follows at 2*15+1 = 31.
    EXPECT_EQ(form->settingsPanel()->txtAddAdaptor->text(), QStringLiteral("15"));
    EXPECT_EQ(form->settingsPanel()->txtAddLink[1]->text(), QStringLiteral("31"));
    chooseTab(3);
    form->consumptionTab()->txtPulseVal[2]->setFocus();
    // Enter in the last pulse field wraps the focus back to the first.
    QTest::keyClick(form->consumptionTab()->txtPulseVal[2], Qt::Key_Return);
    EXPECT_TRUE(form->consumptionTab()->txtPulseVal[0]->hasFocus());

    // Saved: the adaptor's leading number, the pulse value as typed.
    chooseTab(0);
    leave(form->settingsPanel()->txtAddAdaptor, QStringLiteral("7a"));
    // Ticking slot 1 keeps OK from stopping at its no-unit check.
    form->setUnitChecked(1, true);
    ok(1, 2);
    const QByteArray text = ini();
    EXPECT_TRUE(text.contains("\r\nAddAdaptor=7\r\n")) << text.toStdString();
    // 12a is the value left in W3 by the last pulse case; it is saved unparsed, while the adaptor
    // saves only its leading number.
    EXPECT_TRUE(text.contains("\r\nPulseVal-3=12a\r\n"));
}

TEST_F(PanasonicFormTest, UnitFieldsTakeTwoDigitAddressesAndRefuseEmptyOnes)
{
    open();
    using F = PanasonicUnitsPanel::UnitField;
    struct Case {
        const char* name;
        F field;
        const char* typed;
        const char* stored;
        bool refused;
    };
    // The cases run in order on slot 1, and a refused or untaken entry keeps the value from the
    // case before. Emptying a field brings back that value with a dialog, while letters simply
    // leave it unchanged. OU is held to 1..31, IU to 1..64, and both show two digits.
    const Case cases[] = {
        {"OU 7", F::kOu, "7", "07", false},
        {"OU 45 is 31", F::kOu, "45", "31", false},
        {"OU 0 is 01", F::kOu, "0", "01", false},
        {"IU 99 is 64", F::kIu, "99", "64", false},
        {"IU 5", F::kIu, "5", "05", false},
        {"letters are not taken", F::kIu, "abc", "05", false},
        {"an emptied IU is refused", F::kIu, "", "05", true},
        {"an emptied OU is refused", F::kOu, "", "01", true},
        {"an emptied name is refused", F::kName, "", "Indoor Unit 1", true},
        {"a name", F::kName, " Hall ", "Hall", false},
    };
    // Every unit field is a control of the form: a loop over them reaches each.
    for (QLineEdit* edit : form->unitsPanel()->txtMaquina) {
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->window(), form.get());
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so a refusal counts exactly one dialog.
        env.dialogs.shown.clear();
        QLineEdit* edit = form->unitsPanel()->txtMaquina[c.field];
        EXPECT_EQ(leave(edit, QString::fromLatin1(c.typed)), QString::fromLatin1(c.stored));
        // Indexed by the field enum, which relies on kOu, kIu and kName standing at 0, 1 and 2 in
        // that order.
        const QString fields[] = {form->slot(1).ou, form->slot(1).iu, form->slot(1).name};
        EXPECT_EQ(fields[c.field], QString::fromLatin1(c.stored));
        // The unit list's columns: link, then OU, IU and name.
        EXPECT_EQ(form->unitItem(1)->text(static_cast<int>(c.field) + 2), QString::fromLatin1(c.stored));
        if (c.refused) {
            ASSERT_EQ(env.dialogs.shown.size(), 1u);
            EXPECT_EQ(env.dialogs.shown[0].text, tr("NoPuedeDejarCampoVacio"));
            // A refused empty field shows the NoPuedeDejarCampoVacio text with icon 2.
            EXPECT_EQ(env.dialogs.shown[0].icon, 2);
        } else {
            EXPECT_TRUE(env.dialogs.shown.empty());
        }
    }
    // A pasted text is read on leaving: its leading number, or 01 without one.
    const std::pair<const char*, const char*> pasted[] = {{"3x", "03"}, {"abc", "01"}};
    for (const auto& [text, ou] : pasted) {
        form->unitsPanel()->txtMaquina[PanasonicUnitsPanel::kOu]->setFocus();
        form->unitsPanel()->txtMaquina[PanasonicUnitsPanel::kOu]->setText(QString::fromLatin1(text));
        form->cmdCancelar()->setFocus();
        EXPECT_EQ(form->slot(1).ou, QString::fromLatin1(ou));
    }
    // Enter moves on: OU, IU, Name, OU.
    form->unitsPanel()->txtMaquina[PanasonicUnitsPanel::kOu]->setFocus();
    QTest::keyClick(form->unitsPanel()->txtMaquina[PanasonicUnitsPanel::kOu], Qt::Key_Return);
    EXPECT_TRUE(form->unitsPanel()->txtMaquina[PanasonicUnitsPanel::kIu]->hasFocus());
    QTest::keyClick(form->unitsPanel()->txtMaquina[PanasonicUnitsPanel::kIu], Qt::Key_Return);
    EXPECT_TRUE(form->unitsPanel()->txtMaquina[PanasonicUnitsPanel::kName]->hasFocus());
    QTest::keyClick(form->unitsPanel()->txtMaquina[PanasonicUnitsPanel::kName], Qt::Key_Return);
    EXPECT_TRUE(form->unitsPanel()->txtMaquina[PanasonicUnitsPanel::kOu]->hasFocus());
    // A name stops at 254 characters, so it reads back whole.
    EXPECT_EQ(leave(form->unitsPanel()->txtMaquina[PanasonicUnitsPanel::kName], QString(300, u'n')).size(), 254);
}

// "Hide unselected" shows the ticked slots alone over the same rows; unticking there unticks
// the slot, and keyboard ticks count as changes.
TEST_F(PanasonicFormTest, HideUnselectedShowsTheTickedSlots)
{
    // Slots 3 and 70 are ticked, and 70 also has a stored name.
    open("[Panasonic]\r\nD3-Active=1\r\nD70-Active=1\r\nD70-Name=Hall\r\n");
    form->unitsPanel()->chkShowSel->click();
    EXPECT_TRUE(form->mHayCambiosConexion);
    EXPECT_TRUE(form->unitsPanel()->lwMaqSel->isVisible());
    EXPECT_FALSE(form->lwMaq()->isVisible());
    QAbstractItemModel* sel = form->unitsPanel()->lwMaqSel->model();
    // The chosen list shows only the two ticked slots, in slot order.
    ASSERT_EQ(sel->rowCount(), 2);
    EXPECT_EQ(sel->index(0, 0).data().toString(), QStringLiteral("IU-3"));
    EXPECT_EQ(sel->index(1, 4).data().toString(), QStringLiteral("Hall"));
    // Showing the chosen list makes its first row the current unit.
    EXPECT_EQ(form->unitsPanel()->mUnidadActual(), 3); // its first row is shown

    clickSelRow(1);
    EXPECT_EQ(form->unitsPanel()->mUnidadActual(), 70);
    EXPECT_EQ(form->unitsPanel()->txtMaquina[PanasonicUnitsPanel::kName]->text(), QStringLiteral("Hall"));
    leave(form->unitsPanel()->txtMaquina[PanasonicUnitsPanel::kName], QStringLiteral("Lobby"));
    // The rename shows in the chosen list at once, because it shows the same rows as the full
    // list.
    EXPECT_EQ(sel->index(1, 4).data().toString(), QStringLiteral("Lobby"));

    // Unticking in the chosen list unticks the slot, and its row goes.
    form->unitsPanel()->lwMaqSel->setCurrentIndex(sel->index(0, 0));
    // Space toggles the tick of the current row in the chosen list.
    QTest::keyClick(form->unitsPanel()->lwMaqSel, Qt::Key_Space);
    EXPECT_FALSE(form->unitChecked(3));
    ASSERT_EQ(sel->rowCount(), 1);
    EXPECT_EQ(sel->index(0, 0).data().toString(), QStringLiteral("IU-70"));

    // Every slot unticked: the list is empty, the fields keep the last slot.
    form->cmdSelectNone()->click();
    EXPECT_EQ(sel->rowCount(), 0);
    // With the list emptied, the unit fields keep showing slot 70.
    EXPECT_EQ(form->unitsPanel()->txtMaquina[PanasonicUnitsPanel::kName]->text(), QStringLiteral("Lobby"));
    form->cmdSelectAll()->click();
    // Ticking all slots shows every row, 128 in total.
    EXPECT_EQ(sel->rowCount(), 128);

    // Unchecked again: the whole list, slot 1 shown.
    form->unitsPanel()->chkShowSel->click();
    EXPECT_TRUE(form->lwMaq()->isVisible());
    // Leaving the chosen list makes slot 1 current again.
    EXPECT_EQ(form->unitsPanel()->mUnidadActual(), 1);

    // A tick with the space bar marks the form changed.
    open();
    form->lwMaq()->setFocus();
    form->lwMaq()->setCurrentItem(form->unitItem(5));
    // Cleared so that only the space bar tick can set the flag.
    form->mHayCambiosConexion = false;
    QTest::keyClick(form->lwMaq(), Qt::Key_Space);
    EXPECT_TRUE(form->unitChecked(5));
    EXPECT_TRUE(form->mHayCambiosConexion);

    // Stored on: the chosen list shows when the form opens.
    open("[Panasonic]\r\nShowSelected=1\r\nD9-Active=1\r\n");
    EXPECT_TRUE(form->unitsPanel()->lwMaqSel->isVisible());
    EXPECT_EQ(form->unitsPanel()->mUnidadActual(), 9);
    // Opening with ShowSelected=1 shows the list but marks nothing changed.
    EXPECT_FALSE(form->mHayCambiosConexion);
}

// OK's unit checks: the link, 64 per link, one address per link by number, the version.
TEST_F(PanasonicFormTest, OkChecksTheTickedUnits)
{
    QByteArray link1;
    // Builds 64 entries, D1 to D64, that fill link 1 with ticked slots.
    for (int n = 1; n <= 64; ++n)
        link1 += "D" + QByteArray::number(n) + "-Active=1\r\n";
    struct Case {
        const char* name;
        QByteArray stored;
        const char* message;
        int selected;
    };
    // Each failing case names the slot it selects: 12 for the later slot of a duplicate pair, 7
    // for a slot on a bad link, and 1 for the count checks. Slot 3's default OU 01 equals OU=1, so
    // D12 with IU 03 clashes with slot 3. D65 on link 1 gets OU 02 so it clashes only with the
    // count, not with D1's address.
    const Case cases[] = {
        {"one address twice", "[Panasonic]\r\nD3-Active=1\r\nD3-IU=05\r\nD12-Active=1\r\nD12-IU=05\r\n",
         "Is not possible to set 2 Indoor Units with the same address in the same Link\rIU: 12 and 3", 12},
        {"1 and 01 are one address", "[Panasonic]\r\nD3-Active=1\r\nD3-OU=1\r\nD12-Active=1\r\nD12-IU=03\r\n",
         "Is not possible to set 2 Indoor Units with the same address in the same Link\rIU: 12 and 3", 12},
        {"the same IU under another OU passes",
         "[Panasonic]\r\nD3-Active=1\r\nD3-IU=05\r\nD12-Active=1\r\nD12-IU=05\r\nD12-OU=02\r\n", nullptr, 1},
        {"the same address on the other link passes", "[Panasonic]\r\nD1-Active=1\r\nD65-Active=1\r\n", nullptr, 1},
        {"65 on link 1", "[Panasonic]\r\n" + link1 + "D65-Active=1\r\nD65-LK=1\r\nD65-OU=02\r\n",
         "More than 64 IUs selected in the same Link1, is not allowed.", 1},
        {"65 over both links fails the 64AC count", "[Panasonic]\r\n" + link1 + "D65-Active=1\r\n",
         "Too many Indoor Units selected for this Gateway version, unselect Indoor Units or select another version", 1},
        // The form has no link field: the message says where the link is kept.
        {"a link 3", "[Panasonic]\r\nD7-Active=1\r\nD7-LK=3\r\n",
         "IU-7 is set on Link 3: only Link 1 and Link 2 are allowed\r[Panasonic] D7-LK, \"Link\", IU-7, %tab", 7},
        {"none ticked", "[Panasonic]\r\n", "No Indoor Units selected, at least one is needed", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env.dialogs.shown.clear();
        open(c.stored);
        const QByteArray before = ini();
        // The answer queued for the one dialog differs: passing cases show A23 instead of an
        // error, and with answer 2 nothing is written.
        env.dialogs.answer(c.message ? 1 : 2);
        form->cmdAceptar()->click();
        ASSERT_EQ(env.dialogs.shown.size(), 1u);
        // The link message names its tab through %tab, which is replaced here by the PestanyaCampo
        // text and the quoted Conexion caption.
        const QString tab = tr("PestanyaCampo") + QStringLiteral(" \"") + tr("Conexion") + u'"';
        EXPECT_EQ(env.dialogs.shown[0].text,
                  c.message ? QString::fromLatin1(c.message).replace(QStringLiteral("%tab"), tab) : tr("A23"));
        EXPECT_EQ(form->selectedUnit(), c.selected);
        // The ini text is unchanged after every case, passing or failing.
        EXPECT_EQ(ini(), before);
    }
}

// Tab 4 lists each outdoor unit of the ticked slots once per link; its wattmeter goes to every
// slot of that outdoor unit and link, ticked or not.
TEST_F(PanasonicFormTest, AWattmeterChoiceReachesEverySlotOfItsOutdoorUnit)
{
    // Slots 2 and 5 are ticked with OU 03 on link 1. Slot 70 is ticked with OU 03 on link 2 and
    // wattmeter 3. Slots 6, 9 and 71 are unticked, and 9 is moved to link 2 by LK=2.
    open("[Panasonic]\r\nD2-Active=1\r\nD2-OU=03\r\nD5-Active=1\r\nD5-OU=03\r\nD6-OU=03\r\nD9-OU=03\r\nD9-LK=2\r\n"
         "D70-Active=1\r\nD70-OU=03\r\nD70-Watt=3\r\nD71-OU=03\r\n");
    chooseTab(3);
    // Every wattmeter control is a control of the form: a loop over either array reaches W1..W3.
    int w = 0;
    // The options are numbered 1..3 in order.
    for (QRadioButton* option : form->consumptionTab()->optWatt) {
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(option->text(), QString::number(++w));
    }
    for (QLineEdit* pulse : form->consumptionTab()->txtPulseVal) {
        ASSERT_NE(pulse, nullptr);
        EXPECT_EQ(pulse->window(), form.get());
    }
    // Only the ticked slots give rows: OU-03 once on link 1 and once on link 2, the latter with
    // wattmeter 3.
    ASSERT_EQ(form->consumptionTab()->lwOU->topLevelItemCount(), 2);
    EXPECT_EQ(form->consumptionTab()->lwOU->topLevelItem(0)->text(0), QStringLiteral("OU-03"));
    EXPECT_EQ(form->consumptionTab()->lwOU->topLevelItem(0)->text(1), QStringLiteral("1"));
    EXPECT_EQ(form->consumptionTab()->lwOU->topLevelItem(1)->text(1), QStringLiteral("2"));
    EXPECT_EQ(form->consumptionTab()->lwOU->topLevelItem(1)->text(2), QStringLiteral("3"));
    // Building the tab marks nothing changed.
    EXPECT_FALSE(form->mHayCambiosConexion);

    const QRect r = form->consumptionTab()->lwOU->visualItemRect(form->consumptionTab()->lwOU->topLevelItem(0));
    QTest::mouseClick(form->consumptionTab()->lwOU->viewport(), Qt::LeftButton, {}, r.center());
    // Choosing a row checks its wattmeter's option and counts as a change.
    EXPECT_TRUE(form->consumptionTab()->optWatt[0]->isChecked());
    EXPECT_TRUE(form->mHayCambiosConexion);
    form->consumptionTab()->optWatt[1]->click();
    // W2 is written to the chosen row at once.
    EXPECT_EQ(form->consumptionTab()->lwOU->topLevelItem(0)->text(2), QStringLiteral("2"));
    struct Slot {
        int n;
        const char* watt;
    };
    // 6 unticked, same outdoor unit and link; 9, 70 and 71 are OU 03 of link 2; 1 is OU 01.
    for (const Slot& slot :
         {Slot{2, "2"}, Slot{5, "2"}, Slot{6, "2"}, Slot{9, "3"}, Slot{70, "3"}, Slot{71, "3"}, Slot{1, "1"}}) {
        SCOPED_TRACE(slot.n);
        EXPECT_EQ(form->slot(slot.n).watt, QString::fromLatin1(slot.watt));
    }

    // A change of the chosen slots shows when the tab is chosen again.
    chooseTab(0);
    form->setUnitChecked(5, false);
    form->setUnitChecked(2, false);
    chooseTab(3);
    // Unticking both link 1 slots drops that row, and the list is rebuilt when tab 3 is chosen
    // again.
    ASSERT_EQ(form->consumptionTab()->lwOU->topLevelItemCount(), 1);
    EXPECT_EQ(form->consumptionTab()->lwOU->topLevelItem(0)->text(1), QStringLiteral("2"));
}

// A stored wattmeter outside 1..3 sets no option when its outdoor unit is chosen: the option
// chosen before stays, and the slot keeps its stored number.
TEST_F(PanasonicFormTest, AWattmeterOutsideItsOptionsSetsNone)
{
    // Slot 1 stores wattmeter 7, outside the options; slot 2 has OU 02 and wattmeter 2.
    open("[Panasonic]\r\nD1-Active=1\r\nD1-Watt=7\r\nD2-Active=1\r\nD2-OU=02\r\nD2-Watt=2\r\n");
    chooseTab(3);
    ASSERT_EQ(form->consumptionTab()->lwOU->topLevelItemCount(), 2);
    ASSERT_EQ(form->consumptionTab()->lwOU->topLevelItem(0)->text(2), QStringLiteral("7"));
    const auto click = [this](int row) {
        const QRect r = form->consumptionTab()->lwOU->visualItemRect(form->consumptionTab()->lwOU->topLevelItem(row));
        QTest::mouseClick(form->consumptionTab()->lwOU->viewport(), Qt::LeftButton, {}, r.center());
        // Each click must also make its row current, so the check below compares against a row
        // that was really chosen.
        EXPECT_EQ(form->consumptionTab()->lwOU->currentItem(), form->consumptionTab()->lwOU->topLevelItem(row));
    };
    click(1);
    EXPECT_TRUE(form->consumptionTab()->optWatt[1]->isChecked());
    click(0);
    // Row 0's 7 matches no option, so W2 stays checked from the row before.
    EXPECT_TRUE(form->consumptionTab()->optWatt[1]->isChecked());
    EXPECT_EQ(form->consumptionTab()->lwOU->topLevelItem(0)->text(2), QStringLiteral("7"));
    EXPECT_EQ(form->slot(1).watt, QStringLiteral("7"));
    EXPECT_EQ(form->slot(2).watt, QStringLiteral("2"));
}

TEST_F(PanasonicFormTest, TheTabStripNamesTheFirmwareOfTabsThreeAndFour)
{
    open();
    // Tabs 0 and 1 have no firmware hint and show their tool tip instead.
    const QString hints[] = {{},
                             {},
                             QStringLiteral("Occupancy functionality is available from FW version V.4.0.3"),
                             QStringLiteral("Consumption functionality is available from FW version V.4.0.4")};
    // Tab 0 comes last so that each round changes the current tab; the focus moves to Cancel first
    // so the tab bar gains focus anew each round.
    for (const int t : {1, 2, 3, 0}) {
        SCOPED_TRACE(t);
        form->cmdCancelar()->setFocus();
        chooseTab(t);
        form->TabStrip1()->tabBar()->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(form->lblHelp()->text(), hints[t].isEmpty() ? form->TabStrip1()->tabToolTip(t) : hints[t]);
    }
}

// OK saves both sections, every slot and the keys no control shows, then writes the file with
// the type's summary; a reopened form shows what was saved.
TEST_F(PanasonicFormTest, OkSavesGeneratesAndReopensTheSame)
{
    // SkipScan and the two tracking keys have no control, and the 128AC version is stored under
    // [MODBUS].
    open("[Panasonic]\r\nSkipScan=4\r\nPollingsXTracking=11\r\nTmInitialTrackingms=6\r\nD1-Active=1\r\n"
         "[MODBUS]\r\nGatewayVersion=128AC\r\n");
    // Index 1 is Fahrenheit, which resets the set points to the Fahrenheit defaults before OCS is
    // set to 73.
    form->settingsPanel()->cboUnits->setCurrentIndex(1);
    chooseTab(2);
    leave(form->occupancyTab()->txtSetPoint[0], QStringLiteral("73"));
    form->occupancyTab()->chkForceOnStartUp->click();
    chooseTab(3);
    form->consumptionTab()->chkDisableCons->click();
    leave(form->consumptionTab()->txtPulseVal[1], QStringLiteral("9"));
    chooseTab(0);
    form->settingsPanel()->chkWriteOnChange->click();
    // Slot 90 is on link 2 with IU 90-64 = 26, as the saved keys show.
    clickUnit(90);
    leave(form->unitsPanel()->txtMaquina[PanasonicUnitsPanel::kOu], QStringLiteral("2"));
    form->setUnitChecked(90, true);
    env.dialogs.shown.clear();
    ok(1, 1);
    // Three dialogs appear, the second of them being A24; the last is the summary, streamed out on
    // failure.
    ASSERT_EQ(env.dialogs.shown.size(), 3u) << lastMessage().toStdString();
    EXPECT_EQ(env.dialogs.shown[1].text, tr("A24"));
    const QString path = QDir::toNativeSeparators(projectFile(QStringLiteral("Panasonic.Orvn")));
    // The summary counts two ticked slots, 1 and 90, and gives the 333-byte size of the written
    // file.
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("IUs: 2") + tr("BytesFichero") + QStringLiteral("333. Checksum:")))
        << lastMessage().toStdString();
    EXPECT_TRUE(lastMessage().endsWith(QLatin1Char('\r') + tr("A20") + QLatin1Char('\r') + path));
    const QByteArray file = test::readAll(projectFile(QStringLiteral("Panasonic.Orvn")));
    ASSERT_EQ(file.size(), 333);
    // Offsets are counted after the file's first four bytes.
    EXPECT_EQ(file.at(4 + 222), 1);  // Fahrenheit
    EXPECT_EQ(file.at(4 + 223), 73); // OCS in whole degrees
    EXPECT_EQ(file.at(4 + 234), 4);  // SkipScan as stored
    EXPECT_EQ(file.at(4 + 202), 9);  // W2

    const QByteArray text = ini();
    EXPECT_TRUE(text.contains("[Panasonic]\r\nSkipScan=4\r\nPollingsXTracking=11\r\nTmInitialTrackingms=6\r\n"));
    // ShowSelected is written though it was never stored, and OHS holds the Fahrenheit default of
    // 68.
    EXPECT_TRUE(text.contains("\r\nTempUnits=Fahrenheit\r\nShowSelected=0\r\nOCS=73\r\nOHS=68\r\n"));
    EXPECT_TRUE(
        text.contains("\r\nD90-Active=1\r\nD90-LK=2\r\nD90-OU=02\r\nD90-IU=26\r\nD90-Name=Indoor Unit 90\r\nD90-Watt=1\r\n"));
    const qsizetype modbus = text.indexOf("[MODBUS]");
    EXPECT_TRUE(text.mid(modbus).contains("\r\nWriteOnChange=0\r\n")) << text.toStdString();
    EXPECT_TRUE(text.mid(modbus).contains("\r\nGatewayVersion=128AC\r\n"));
    // The version and write-on-change keys are written only under [MODBUS], never in the Panasonic
    // section.
    EXPECT_FALSE(text.left(modbus).contains("GatewayVersion"));
    EXPECT_FALSE(text.left(modbus).contains("WriteOnChange"));

    open();
    EXPECT_EQ(form->settingsPanel()->cboUnits->currentText(), QStringLiteral("Fahrenheit"));
    EXPECT_EQ(form->occupancyTab()->txtSetPoint[0]->text(), QStringLiteral("73"));
    EXPECT_EQ(format(5), QStringLiteral("16 bits signed"));
    EXPECT_TRUE(form->occupancyTab()->chkForceOnStartUp->isChecked());
    EXPECT_FALSE(form->consumptionTab()->chkDisableCons->isChecked());
    EXPECT_EQ(form->consumptionTab()->txtPulseVal[1]->text(), QStringLiteral("9"));
    EXPECT_FALSE(form->settingsPanel()->chkWriteOnChange->isChecked());
    // The stored 128AC version is read back as 128 units.
    EXPECT_EQ(form->mMaxUnidades(), 128);
    EXPECT_TRUE(form->unitChecked(90));
    EXPECT_EQ(form->unitItem(90)->text(2), QStringLiteral("02"));
    EXPECT_EQ(saved().skipScan, 4);
}

// The link as the form sees it: its state, and the commands handed to it.
class FakeLink final : public shell::GatewayLink {
public:
    int state = 0;
    QStringList sent;
    int EstadoEnlace() const override { return state; }
    // Commands are recorded only while the state is nonzero, so anything sent with state 0 is
    // lost.
    void TransmitOrvanta(const QString& trm, bool) override
    {
        if (state != 0)
            sent << trm;
    }
    QString IPGateway() const override { return {}; }
    void setIPGateway(const QString&) override { }
};

// "Auto discover" follows the link's state as the form opens; closing ends a running dialogue.
TEST_F(PanasonicFormTest, AutoDiscoverAsksThroughTheLinkOnlineAtOpening)
{
    FakeLink link;
    for (const int state : {0, int(shell::EnlaceConectado), int(shell::EnlaceOnline)}) {
        SCOPED_TRACE(state);
        link.state = state;
        // A form is built directly over the fake link, replacing the fixture's form for each
        // state.
        form = std::make_unique<PanasonicForm>(env.services(), nullptr, &link);
        form->show();
        const bool online = state == shell::EnlaceOnline;
        EXPECT_EQ(form->unitsPanel()->cmdGetConfig->isEnabled(), online);
        // The QNDR label is shown whenever the button is disabled.
        EXPECT_EQ(form->unitsPanel()->lblToolTip->isVisible(), !online);
        EXPECT_EQ(form->unitsPanel()->lblToolTip->text(), QStringLiteral("QNDR must be connected"));
    }
    // Only the state at opening counts.
    link.state = 0;
    EXPECT_TRUE(form->unitsPanel()->cmdGetConfig->isEnabled());
    link.state = shell::EnlaceOnline;

    // Answers the confirmation with icon 1 and buttons 2 that precedes discovery.
    env.dialogs.answer(1);
    form->unitsPanel()->cmdGetConfig->click();
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_EQ(env.dialogs.shown[0].icon, 1);
    EXPECT_EQ(env.dialogs.shown[0].buttons, 2);
    EXPECT_EQ(link.sent, QStringList{QStringLiteral("DISC")});
    EXPECT_TRUE(form->unitsPanel()->tmrGetConfig->isActive());
    // Discovery waits on a 5000 ms timer.
    EXPECT_EQ(form->unitsPanel()->tmrGetConfig->interval(), 5000);
    for (const char* line : {"/", "Link1", "LK1OU04IU09"})
        form->PANA_Rec(QString::fromLatin1(line));
    EXPECT_EQ(form->unitsPanel()->discovery().mEstadoDescubrir(), 3);

    // Rejecting the dialog stops the timer and resets discovery to 0.
    form->done(QDialog::Rejected);
    EXPECT_FALSE(form->unitsPanel()->tmrGetConfig->isActive());
    EXPECT_EQ(form->unitsPanel()->discovery().mEstadoDescubrir(), 0);
    // A line received after closing shows no dialog and ticks no slot.
    form->PANA_Rec(QStringLiteral("\\"));
    EXPECT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_FALSE(form->unitChecked(1));
}

} // namespace
