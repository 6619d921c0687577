/*
 * Builds the Occupancy tab: four set point fields in OCS..UHS order and three option boxes, each
 * registered with the form for help, key description and checks. A set point's limits and
 * formatting depend on the form's temperature unit and on all four fields together, through
 * setPointRange and FormateaTemperatura. load and store copy the fields by index, so txtSetPoint,
 * setPointTexts and PanasonicSettings::setPoints share one order.
 */
#include "gateways/panasonic/panasonicoccupancytab.h"

#include "gateways/common/modbuspanel.h"
#include "gateways/panasonic/panasonic.h"
#include "gateways/panasonic/panasonicform.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

namespace orv::gw::panasonic {

namespace {

const char* const kSetPointTitles[] = {"Occupancy Cool Setpoint (OCS)", "Occupancy Heat Setpoint (OHS)",
                                       "Unoccupancy Cool Setpoint (UCS)", "Unoccupancy Heat Setpoint (UHS)"};
const char* const kSetPointHelp[] = {"Occupancy Cool", "Occupancy Heat", "Unoccupancy Cool", "Unoccupancy Heat"};

} // namespace

PanasonicOccupancyTab::PanasonicOccupancyTab(PanasonicForm& form, QWidget* parent)
    : QWidget(parent), m_form(form), m_decimal(QLocale().decimalPoint().at(0))
{
    lblOcc = new QLabel(QStringLiteral("  Occupancy defaults (units in \u00BAC)  "), this);
    auto* setPoints = new QFormLayout;
    // The loop value p indexes txtSetPoint and the title, help and key arrays alike.
    for (int p = OCS; p <= UHS; ++p) {
        QLineEdit* edit = numberField(this, 5, 60);
        txtSetPoint[static_cast<std::size_t>(p)] = edit;
        setPoints->addRow(new QLabel(QString::fromLatin1(kSetPointTitles[p]), this), edit);
        form.describeKey(QString::fromLatin1(kSetPointKeys[p]), QString::fromLatin1(kSetPointTitles[p]), edit);
        // Leaving the field runs checkSetPoint, which rewrites the text in corrected form.
        form.watchEdit(edit,
                       QStringLiteral("Default value of ") + QString::fromLatin1(kSetPointHelp[p])
                           + QStringLiteral(" Setpoint (-15..60\u00BAC/5..140\u00BAF). Min. difference between Cool and "
                                            "Heat = 2\u00BAC/4\u00BAF"),
                       [this, p] { checkSetPoint(p); });
        // The range is worked out again each time it is asked for, so it follows the current unit
        // and the other three fields.
        form.keepsRange(edit, [this, p] {
            const auto [lo, hi] = setPointRange(p, m_form.mFahrenheit(), setPointTexts());
            return FieldRange{lo, hi};
        });
        // Enter corrects the field the same way leaving it does.
        connect(edit, &QLineEdit::returnPressed, this, [this, p] { checkSetPoint(p); });
    }
    chkContCheck = new QCheckBox(QStringLiteral("Continuous Check"), this);
    form.watchCheck(chkContCheck, QStringLiteral("Occupancy conditions are checked (default value): 0-When triggered, "
                                                 "1-On every change of RoomTemp"));
    chkStandby = new QCheckBox(QStringLiteral("Standby for Unoccupancy"), this);
    form.watchCheck(chkStandby, QStringLiteral("Unoccupancy deadband action (default value): 0-Off, 1-Standby"));
    chkForceOnStartUp = new QCheckBox(QStringLiteral("Force on startup"), this);
    form.watchCheck(chkForceOnStartUp, QStringLiteral("Default values will be forced on each startup of the gateway"));

    auto* column = new QVBoxLayout;
    column->addWidget(lblOcc);
    column->addLayout(setPoints);
    for (QCheckBox* c : {chkContCheck, chkStandby, chkForceOnStartUp})
        column->addWidget(c);
    column->addStretch(1);
    auto* row = new QHBoxLayout(this);
    row->addLayout(column);
    row->addStretch(1);
}

void PanasonicOccupancyTab::showHeading(bool fahrenheit)
{
    // Only the label changes here; the set point texts are left as they are.
    lblOcc->setText(fahrenheit ? QStringLiteral("  Occupancy defaults (units in \u00BAF)  ")
                               : QStringLiteral("  Occupancy defaults (units in \u00BAC)  "));
}

void PanasonicOccupancyTab::showDefaults(bool fahrenheit)
{
    // All four fields are overwritten with the unit's defaults, discarding whatever was typed.
    for (int p = OCS; p <= UHS; ++p)
        txtSetPoint[static_cast<std::size_t>(p)]->setText(setPointDefault(p, fahrenheit));
}

std::array<QString, 4> PanasonicOccupancyTab::setPointTexts() const
{
    std::array<QString, 4> texts;
    // Read fresh on each call, so a check always sees the fields as they are at that moment.
    for (std::size_t p = 0; p < texts.size(); ++p)
        texts[p] = txtSetPoint[p]->text();
    return texts;
}

void PanasonicOccupancyTab::checkSetPoint(int field)
{
    QLineEdit* edit = txtSetPoint[static_cast<std::size_t>(field)];
    // The field being checked is passed by index along with all four texts, because the correction
    // depends on the other set points as well.
    edit->setText(FormateaTemperatura(edit->text(), field, m_form.mFahrenheit(), setPointTexts(), m_decimal));
}

void PanasonicOccupancyTab::load(const PanasonicSettings& s)
{
    for (std::size_t p = 0; p < txtSetPoint.size(); ++p)
        txtSetPoint[p]->setText(s.setPoints[p]);
    // The three options map one to one to boolean settings.
    chkContCheck->setChecked(s.continuousCheck);
    chkStandby->setChecked(s.unoccStandby);
    chkForceOnStartUp->setChecked(s.forceOnStartUp);
}

void PanasonicOccupancyTab::store(PanasonicSettings& s) const
{
    for (std::size_t p = 0; p < txtSetPoint.size(); ++p)
        s.setPoints[p] = txtSetPoint[p]->text();
    s.continuousCheck = chkContCheck->isChecked();
    s.unoccStandby = chkStandby->isChecked();
    s.forceOnStartUp = chkForceOnStartUp->isChecked();
}

} // namespace orv::gw::panasonic
