/*
 * Builds the Consumption tab and keeps its outdoor-unit list in step with the form's slots.
 * CargaListaUnidadesExt fills the list from the ticked slots, with one row per link and outdoor
 * unit. Choosing a row ticks the wattmeter option its number names. Clicking an option writes that
 * number into the row and, through ActualizaListaUnidadesExt, into every slot of that outdoor unit
 * on that link. m_filling mutes the list's handlers during a rebuild, and load and store move the
 * pulse values and the disablement between the controls and PanasonicSettings.
 */
#include "gateways/panasonic/panasonicconsumptiontab.h"

#include "core/text.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/panasonic/panasonic.h"
#include "gateways/panasonic/panasonicform.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orv::gw::panasonic {

PanasonicConsumptionTab::PanasonicConsumptionTab(PanasonicForm& form, QWidget* parent) : QWidget(parent), m_form(form)
{
    auto* outdoor = new QGroupBox(QStringLiteral("Outdoor Units"), this);
    lwOU = new QTreeWidget(outdoor);
    lwOU->setRootIsDecorated(false);
    lwOU->setUniformRowHeights(true);
    lwOU->setAllColumnsShowFocus(true);
    lwOU->setHeaderLabels({QStringLiteral("Outdoor Unit"), QStringLiteral("Link"), QStringLiteral("Wattmeter")});
    lwOU->header()->setStretchLastSection(false);
    lwOU->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lwOU->setMinimumWidth(260);
    lwOU->setMaximumWidth(360);
    // currentItemChanged also fires while the list is cleared and its current item reset during a
    // rebuild; m_filling keeps those signals from reaching lwOU_Click.
    connect(lwOU, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_filling)
            lwOU_Click();
    });
    auto* wattmeter = new QGroupBox(QStringLiteral("Wattmeter"), outdoor);
    auto* options = new QHBoxLayout(wattmeter);
    m_watt = new QButtonGroup(this);
    // Each button's id is its wattmeter number 1..3, so idClicked hands optWatt_Click the number
    // to write; optWatt[w - 1] holds button w.
    for (int w = 1; w <= static_cast<int>(optWatt.size()); ++w) {
        auto* option = new QRadioButton(QString::number(w), wattmeter);
        optWatt[static_cast<std::size_t>(w - 1)] = option;
        m_watt->addButton(option, w);
        options->addWidget(option);
        form.watchCheck(option, QStringLiteral("Wattmeter selection depending on OU (1..3)"));
    }
    connect(m_watt, &QButtonGroup::idClicked, this, [this](int w) { optWatt_Click(w); });
    auto* outdoorColumn = new QHBoxLayout(outdoor);
    outdoorColumn->addWidget(lwOU, 1);
    outdoorColumn->addWidget(wattmeter, 0, Qt::AlignTop);
    outdoorColumn->addStretch(1);

    auto* pulses = new QGroupBox(QStringLiteral("Wattmeter pulse value"), this);
    auto* pulseRows = new QFormLayout(pulses);
    for (std::size_t w = 1; w <= txtPulseVal.size(); ++w) {
        QLineEdit* edit = numberField(pulses, 3, 48);
        txtPulseVal[w - 1] = edit;
        auto* row = new QHBoxLayout;
        row->addWidget(edit);
        row->addWidget(new QLabel(QStringLiteral("kWh"), pulses));
        row->addStretch(1);
        pulseRows->addRow(new QLabel(QStringLiteral("W%1").arg(w), pulses), row);
        // The callback given to watchEdit keeps the field's number within 1..255.
        form.watchEdit(edit, QStringLiteral("Value in kWh of each pulse received from the wattmeter (1..255 kWh)"),
                       [edit] { clampField(edit, 1, 255); });
    }
    // Enter moves from each pulse field to the next, and from W3 back to W1, since (2 + 1) mod 3
    // is 0.
    for (std::size_t w = 0; w < txtPulseVal.size(); ++w)
        form.enterMovesTo(txtPulseVal[w], txtPulseVal[(w + 1) % txtPulseVal.size()]);
    chkDisableCons = new QCheckBox(QStringLiteral("Energy consumption disablement"), this);
    form.watchCheck(chkDisableCons, QStringLiteral("Energy consumption disablement: no consumption data is read from "
                                                   "AC and no calculation is performed"));
    auto* disablement = new QGroupBox(QStringLiteral("Consumption disablement"), this);
    auto* disablementRow = new QVBoxLayout(disablement);
    disablementRow->addWidget(chkDisableCons);

    auto* right = new QVBoxLayout;
    right->addWidget(pulses);
    right->addWidget(disablement);
    right->addStretch(1);
    auto* row = new QHBoxLayout(this);
    row->addWidget(outdoor, 1);
    row->addLayout(right);
}

void PanasonicConsumptionTab::CargaListaUnidadesExt()
{
    m_filling = true;
    lwOU->clear();
    // Slots sharing a link and outdoor unit make one row, and the first ticked slot of the pair in
    // slot order gives the wattmeter shown; unticked slots add no row.
    QSet<QString> pairs;
    for (int n = 1; n <= kPanasonicUnits; ++n) {
        if (!m_form.unitChecked(n))
            continue;
        const PanasonicUnit& u = m_form.slot(n);
        const QString pair = u.link + QLatin1Char('|') + u.ou;
        if (pairs.contains(pair))
            continue;
        pairs.insert(pair);
        auto* item = new QTreeWidgetItem(lwOU, {QStringLiteral("OU-") + u.ou, u.link, u.watt});
        item->setTextAlignment(1, Qt::AlignCenter);
        item->setTextAlignment(2, Qt::AlignCenter);
    }
    // No row is left selected, so the options keep their state until the user picks a row.
    lwOU->setCurrentItem(nullptr);
    m_filling = false;
}

void PanasonicConsumptionTab::lwOU_Click()
{
    if (QTreeWidgetItem* item = lwOU->currentItem()) {
        const std::int64_t w = core::roundHalfEven(core::leadingNumber(item->text(2)));
        // A wattmeter outside 1..3 (a hand-edited Dn-Watt) sets no option: the options stay as
        // they were, and the row keeps its number until one is clicked.
        if (w >= 1 && w <= static_cast<std::int64_t>(optWatt.size())) {
            optWatt[static_cast<std::size_t>(w - 1)]->setChecked(true);
            // setChecked emits no idClicked, so optWatt_Click is called directly; it writes the
            // same number back and spreads it to the outdoor unit's slots.
            optWatt_Click(static_cast<int>(w));
        }
    }
    // This runs for every selection change outside a rebuild, including a change to no row.
    m_form.mHayCambiosConexion = true;
}

void PanasonicConsumptionTab::optWatt_Click(int index)
{
    if (m_filling)
        return;
    // With no row selected, the click only reruns the propagation, which gives each listed pair's
    // slots the wattmeter its row already shows.
    if (QTreeWidgetItem* item = lwOU->currentItem())
        item->setText(2, QString::number(index));
    ActualizaListaUnidadesExt();
    m_form.mHayCambiosConexion = true;
}

void PanasonicConsumptionTab::ActualizaListaUnidadesExt()
{
    // The wattmeter belongs to the outdoor unit: every slot of it on that link takes it,
    // ticked or not.
    QHash<QString, QString> watt;
    for (int r = 0; r < lwOU->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* item = lwOU->topLevelItem(r);
        // Keys read outdoor unit, then link, matching the lookup below: a row OU-01, link 2,
        // wattmeter 3 gives the key "OU-01-2", and every slot with OU "01" on link "2" takes
        // wattmeter "3".
        watt.insert(item->text(0) + QLatin1Char('-') + item->text(1), item->text(2));
    }
    for (int n = 1; n <= kPanasonicUnits; ++n) {
        PanasonicUnit& u = m_form.unit(n);
        const auto it = watt.constFind(QStringLiteral("OU-") + u.ou + QLatin1Char('-') + u.link);
        if (it != watt.constEnd())
            u.watt = *it;
    }
}

void PanasonicConsumptionTab::load(const PanasonicSettings& s)
{
    for (std::size_t w = 0; w < txtPulseVal.size(); ++w)
        txtPulseVal[w]->setText(s.pulseVal[w]);
    chkDisableCons->setChecked(s.disableConsumption);
}

void PanasonicConsumptionTab::store(PanasonicSettings& s) const
{
    for (std::size_t w = 0; w < txtPulseVal.size(); ++w)
        s.pulseVal[w] = txtPulseVal[w]->text();
    s.disableConsumption = chkDisableCons->isChecked();
}

} // namespace orv::gw::panasonic
