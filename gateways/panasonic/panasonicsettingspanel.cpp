/*
 * Builds the Panasonic settings panel: the temperature unit combo, the form's version combo, the
 * adaptor address with its two read-only link addresses, the two time-outs and the write-on-change
 * option. The link addresses are never typed. SetAddLink derives them from the adaptor address
 * after each adaptor check and on load. load and store move the fields to and from
 * PanasonicSettings; the unit combo is loaded with its signals blocked so the form's change
 * handler does not run.
 */
#include "gateways/panasonic/panasonicsettingspanel.h"

#include "core/text.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/panasonic/panasonic.h"
#include "gateways/panasonic/panasonicform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace orv::gw::panasonic {

namespace {

// The highest address of a CZ-CFUNC2 adaptor.
constexpr int kAdaptorHigh = 15;

// Below 1 the field shows 0 (a fraction included), above `hi` it shows `hi`; else as typed.
void clampFromZero(QLineEdit* edit, int hi)
{
    // "0.5" and "-3" both become "0". A value of 1 or more is passed to clampField with 0..hi.
    if (core::leadingNumber(edit->text()) < 1)
        edit->setText(QStringLiteral("0"));
    else
        clampField(edit, 0, hi);
}

} // namespace

PanasonicSettingsPanel::PanasonicSettingsPanel(PanasonicForm& form, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(QStringLiteral("  PANASONIC "), this));

    auto* lists = new QFormLayout;
    cboUnits = new QComboBox(this);
    cboUnits->addItems(panasonicTempUnits());
    form.watchCombo(cboUnits, QStringLiteral("Temperature related objects are shown in Celsius/Fahrenheit."));
    lists->addRow(new QLabel(QStringLiteral("Temp. units"), this), cboUnits);
    // The form's own version combo is placed in this panel's layout.
    lists->addRow(new QLabel(QStringLiteral("Gateway version"), this), form.cboVersion());
    form.watchCombo(form.cboVersion(), form.Traduce(QStringLiteral("A30")));
    column->addLayout(lists);

    auto* addressing = new QGroupBox(QStringLiteral("Adaptor addressing"), this);
    auto* addresses = new QFormLayout(addressing);
    txtAddAdaptor = numberField(addressing, 2, 40);
    addresses->addRow(new QLabel(QStringLiteral("Adaptor Address"), addressing), txtAddAdaptor);
    form.describeKey(QStringLiteral("AddAdaptor"), QStringLiteral("Adaptor Address"), txtAddAdaptor);
    // The field is checked when it is left, and on Enter through the connect below; each check
    // also rewrites both link addresses.
    form.watchEdit(txtAddAdaptor, QStringLiteral("Address configured in CZ-CFUNC2 adaptor (0..15)"), [this] { checkAdaptor(); });
    form.keepsRange(txtAddAdaptor, {0, kAdaptorHigh});
    connect(txtAddAdaptor, &QLineEdit::returnPressed, this, [this] { checkAdaptor(); });
    // Both link fields are read-only and given the button colour as their background. Their help
    // gives 0..30 for Link1 and 1..31 for Link2, both computed from l.
    for (std::size_t l = 0; l < txtAddLink.size(); ++l) {
        QLineEdit* link = numberField(addressing, 2, 40);
        txtAddLink[l] = link;
        link->setReadOnly(true);
        QPalette face = link->palette();
        face.setColor(QPalette::Base, face.color(QPalette::Button));
        link->setPalette(face);
        addresses->addRow(new QLabel(QStringLiteral("Link%1 Address").arg(l + 1), addressing), link);
        form.watchEdit(
            link, QStringLiteral("Address configured in CZ-CFUNC2 adaptor, for Link%1 (%2..%3)").arg(l + 1).arg(l).arg(30 + l),
            [link] { clampFromZero(link, 31); });
    }
    column->addWidget(addressing);

    auto* advanced = new QGroupBox(QStringLiteral("Advanced adjustments"), this);
    auto* timeouts = new QFormLayout(advanced);
    txtTimeout = numberField(advanced, 5, 60);
    timeouts->addRow(new QLabel(QStringLiteral("Timeout response"), advanced), txtTimeout);
    form.describeKey(QStringLiteral("TimeoutPolling"), QStringLiteral("Timeout response"), txtTimeout);
    // The response time-out's own help, not the FC330A's poll rate; the range is the form's.
    watchRange(form, txtTimeout, form.Traduce(QStringLiteral("A144")) + QStringLiteral(" 500..10000 ms"), {500, 10000});
    txtTimeoutInterframe = numberField(advanced, 5, 60);
    timeouts->addRow(new QLabel(QStringLiteral("Delay interframe"), advanced), txtTimeoutInterframe);
    form.describeKey(QStringLiteral("TimeoutInterframe"), QStringLiteral("Delay interframe"), txtTimeoutInterframe);
    watchRange(form, txtTimeoutInterframe, QStringLiteral("Time between frames 10..3000 ms"), {10, 3000});
    column->addWidget(advanced);

    chkWriteOnChange = new QCheckBox(QStringLiteral("Write to AC only on change of value of ModBus register"), this);
    form.watchCheck(chkWriteOnChange,
                    QStringLiteral("Write received from Modbus (function 6 or 16) is sent to AC only if the written value "
                                   "is diffent from current register value (just for R/W registers)"));
    column->addWidget(chkWriteOnChange);
}

void PanasonicSettingsPanel::SetAddLink()
{
    // Rounded half to even, so "7" gives links 14 and 15, "2.5" rounds to 2 and gives 4 and 5, and
    // 15 gives 30 and 31.
    const std::int64_t a = core::roundHalfEven(core::leadingNumber(txtAddAdaptor->text()));
    txtAddLink[0]->setText(QString::number(2 * a));
    txtAddLink[1]->setText(QString::number(2 * a + 1));
}

void PanasonicSettingsPanel::checkAdaptor()
{
    // The clamp runs first so the links follow the clamped value: "20" becomes "15", then 30 and
    // 31.
    clampFromZero(txtAddAdaptor, kAdaptorHigh);
    SetAddLink();
}

void PanasonicSettingsPanel::load(const PanasonicSettings& s)
{
    txtAddAdaptor->setText(s.addAdaptor);
    // Called right after the adaptor text is set, because the links are never loaded on their own.
    SetAddLink();
    txtTimeout->setText(s.timeoutPolling);
    txtTimeoutInterframe->setText(s.timeoutInterframe);
    {
        const QSignalBlocker quiet(cboUnits);
        // The saved text is looked up in the combo's list. A text not in the list gives index -1,
        // which leaves the combo with no selection.
        cboUnits->setCurrentIndex(static_cast<int>(panasonicTempUnits().indexOf(s.tempUnits)));
    }
    chkWriteOnChange->setChecked(s.writeOnChange);
}

void PanasonicSettingsPanel::store(PanasonicSettings& s) const
{
    s.writeOnChange = chkWriteOnChange->isChecked();
    s.addAdaptor = txtAddAdaptor->text();
    s.timeoutPolling = txtTimeout->text();
    s.timeoutInterframe = txtTimeoutInterframe->text();
    // Stored as the shown text, which load looks up again with indexOf.
    s.tempUnits = cboUnits->currentText();
}

} // namespace orv::gw::panasonic
