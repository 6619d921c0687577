#include "gateways/panasonic/panasonicform.h"

#include "core/framefile.h"
#include "core/services.h"
#include "core/text.h"
#include "core/widgets/gridwidget.h"
#include "gateways/common/maptab.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/panasonic/panasonicmap.h"
#include "shell/gatewaytype.h"
#include "shell/model/shellstate.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSignalBlocker>
#include <QSortFilterProxyModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orv::gw::panasonic {

namespace {

using core::GridModel;
using core::LangKey;

constexpr core::ColumnDef kMapColumns[] = {
    {LangKey("Address/Formula"), 1900, GridModel::CenterCenter, core::kBloqueada, 0, 0, {}, {}},
    {"R/W", 600, GridModel::CenterCenter, core::kBloqueada, 0, 0, LangKey("A96"), {}},
    {"Format", 1500, GridModel::LeftCenter, core::kBloqueada, 0, 0, LangKey("A96"), {}},
    {LangKey("Senyal"), 2300, GridModel::LeftCenter, core::kBloqueada, 0, 0, LangKey("A97"), {}},
    {LangKey("A98"), 5700, GridModel::LeftCenter, core::kBloqueada, 0, 0, LangKey("A99"), {}},
};

AcFrame panasonicFrame()
{
    AcFrame f;
    f.protocol = kPanasonic;
    f.minimumTwips = QSize(11000, 5370);
    f.units = kPanasonicUnits;
    f.noUnitText = QStringLiteral("No Indoor Units selected, at least one is needed");
    f.tooManyText = QStringLiteral("Too many Indoor Units selected for this Gateway version, unselect Indoor Units or "
                                   "select another version");
    f.unitColumns = {QStringLiteral("Indoor Units"), QStringLiteral("Link"), QStringLiteral("OU"), QStringLiteral("IU"),
                     QStringLiteral("Name")};
    f.versions = panasonicVersions();
    f.pointsCaptionKey = "Senyales";
    f.pointsTipKey = "ConfSenyales";
    f.versionCaptionOnLoad = true;
    return f;
}

// The rows of the unit list whose slot is ticked.
class TickedRows final : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        return sourceModel()->index(row, 0, parent).data(Qt::CheckStateRole).toInt() == Qt::Checked;
    }
};

const char* const kSetPointTitles[] = {"Occupancy Cool Setpoint (OCS)", "Occupancy Heat Setpoint (OHS)",
                                       "Unoccupancy Cool Setpoint (UCS)", "Unoccupancy Heat Setpoint (UHS)"};
const char* const kSetPointHelp[] = {"Occupancy Cool", "Occupancy Heat", "Unoccupancy Cool", "Unoccupancy Heat"};

const QString kOccupancyHint = QStringLiteral("Occupancy functionality is available from FW version V.4.0.3");
const QString kConsumptionHint = QStringLiteral("Consumption functionality is available from FW version V.4.0.4");

// Below 1 the field shows 0 (a fraction included), above `hi` it shows `hi`; else as typed.
void clampFromZero(QLineEdit* edit, int hi)
{
    if (core::leadingNumber(edit->text()) < 1)
        edit->setText(QStringLiteral("0"));
    else
        clampField(edit, 0, hi);
}

QString twoDigits(std::int64_t v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

} // namespace

PanasonicForm::PanasonicForm(core::Services& services, QWidget* parent, shell::GatewayLink* link)
    : AcForm(services, panasonicFrame(), panasonicParams(), parent), m_link(link), m_decimal(QLocale().decimalPoint().at(0))
{
    okQuestionKey = QStringLiteral("A23");
    generateQuestionKey = QStringLiteral("A24");

    QWidget* area = typeArea();
    auto* box = new QGroupBox(QStringLiteral("Indoor Units"), area);
    auto* fields = new QVBoxLayout;
    const char* titles[] = {"OU", "IU", "Name"};
    const QString help[] = {QStringLiteral("Outdoor Unit Address (1..31)"), QStringLiteral("Indoor Unit Address (1..64)"),
                            Traduce(QStringLiteral("NombreDescriptivo"))};
    txtMaquina[kOu] = numberField(box, 2, 40);
    txtMaquina[kIu] = numberField(box, 2, 40);
    txtMaquina[kName] = unitNameField(box);
    for (std::size_t i = 0; i < txtMaquina.size(); ++i) {
        fields->addWidget(new QLabel(QString::fromLatin1(titles[i]), box));
        fields->addWidget(txtMaquina[i]);
        // Enter moves on (and so runs the field's check): OU, IU, Name, OU again.
        enterMovesTo(txtMaquina[i], txtMaquina[(i + 1) % txtMaquina.size()]);
        watchEdit(txtMaquina[i], help[i], [this, i] { checkUnitField(static_cast<UnitField>(i)); });
    }
    chkShowSel = new QCheckBox(QStringLiteral("Hide unselected"), box);
    watchCheck(chkShowSel, QStringLiteral("Not used IUs are hidden"));
    connect(chkShowSel, &QCheckBox::clicked, this, [this] { chkShowSel_Click(); });
    fields->addSpacing(8);
    fields->addWidget(chkShowSel);
    fields->addStretch(1);
    cmdGetConfig = new QPushButton(QStringLiteral("Auto discover"), box);
    cmdGetConfig->setAutoDefault(false);
    connect(cmdGetConfig, &QPushButton::clicked, this, [this] { cmdGetConfig_Click(); });
    lblToolTip = new QLabel(QStringLiteral("QNDR must be connected"), box);
    fields->addWidget(cmdGetConfig);
    fields->addWidget(lblToolTip);
    // The link's state when the form opens decides; the button does not follow it later.
    const bool online = m_link && m_link->EstadoEnlace() == shell::EnlaceOnline;
    cmdGetConfig->setEnabled(online);
    lblToolTip->setEnabled(!online);
    lblToolTip->setVisible(!online);
    tmrGetConfig = new QTimer(this);
    tmrGetConfig->setSingleShot(true);
    tmrGetConfig->setInterval(5000);
    connect(tmrGetConfig, &QTimer::timeout, this, [this] { tmrGetConfig_Timer(); });

    lwMaqSel = new QTreeView(box);
    m_ticked = new TickedRows(this);
    m_ticked->setFilterRole(Qt::CheckStateRole);
    m_ticked->setSourceModel(lwMaq()->model());
    lwMaqSel->setModel(m_ticked);
    lwMaqSel->setRootIsDecorated(false);
    lwMaqSel->setUniformRowHeights(true);
    lwMaqSel->setAllColumnsShowFocus(true);
    lwMaqSel->setSelectionMode(QAbstractItemView::SingleSelection);
    lwMaqSel->header()->setStretchLastSection(true);
    lwMaqSel->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lwMaqSel->hide();
    watchChecks(lwMaqSel, Traduce(QStringLiteral("MarcarDispoAUtilizar")));
    connect(lwMaqSel->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (m_cargando || !current.isValid())
            return;
        if (!m_programSel)
            mHayCambiosConexion = true;
        unitSelected(m_ticked->mapToSource(current).row() + 1);
    });
    layUnitBox(box, fields, 330, lwMaqSel);

    auto* settings = new QVBoxLayout;
    settings->addWidget(connectionSettings());
    settings->addStretch(1);
    layTypeArea(box, settings);

    const auto general = panasonicMapaGeneral();
    const auto perUnit = panasonicMapaIU();
    ConfigGrid(kMapColumns, static_cast<int>(general.size() + perUnit.size()), [&](int r, int c) {
        const auto ur = static_cast<std::size_t>(r);
        const PanasonicMapRow& m = ur < general.size() ? general[ur] : perUnit[ur - general.size()];
        const char* cells[] = {m.direccion, m.acceso, m.tipoDato, m.senyal, m.valores};
        return QString::fromUtf8(cells[c]);
    });
    map()->setColumnHelp(0, Traduce(QStringLiteral("A95")) + QLatin1Char('.'));

    addTab(occupancyTab(), QStringLiteral("Occupancy"), QStringLiteral("Occupancy parameters"));
    addTab(consumptionTab(), QStringLiteral("Consumption"), QStringLiteral("Consumption configuration"));
    // The tab strip's focus tells which firmware the shown tab needs.
    TabStrip1()->tabBar()->installEventFilter(this);

    Form_Load(QString());
}

QWidget* PanasonicForm::connectionSettings()
{
    QWidget* area = typeArea();
    auto* page = new QWidget(area);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(QStringLiteral("  PANASONIC "), page));

    auto* lists = new QFormLayout;
    cboUnits = new QComboBox(page);
    cboUnits->addItems(panasonicTempUnits());
    watchCombo(cboUnits, QStringLiteral("Temperature related objects are shown in Celsius/Fahrenheit."));
    connect(cboUnits, &QComboBox::currentIndexChanged, this, [this] { cboUnits_Click(); });
    lists->addRow(new QLabel(QStringLiteral("Temp. units"), page), cboUnits);
    lists->addRow(new QLabel(QStringLiteral("Gateway version"), page), cboVersion());
    watchCombo(cboVersion(), Traduce(QStringLiteral("A30")));
    column->addLayout(lists);

    auto* addressing = new QGroupBox(QStringLiteral("Adaptor addressing"), page);
    auto* addresses = new QFormLayout(addressing);
    txtAddAdaptor = numberField(addressing, 2, 40);
    addresses->addRow(new QLabel(QStringLiteral("Adaptor Address"), addressing), txtAddAdaptor);
    watchEdit(txtAddAdaptor, QStringLiteral("Address configured in CZ-CFUNC2 adaptor (0..15)"), [this] { checkAdaptor(); });
    connect(txtAddAdaptor, &QLineEdit::returnPressed, this, [this] { checkAdaptor(); });
    for (std::size_t l = 0; l < txtAddLink.size(); ++l) {
        QLineEdit* link = numberField(addressing, 2, 40);
        txtAddLink[l] = link;
        link->setReadOnly(true);
        QPalette face = link->palette();
        face.setColor(QPalette::Base, face.color(QPalette::Button));
        link->setPalette(face);
        addresses->addRow(new QLabel(QStringLiteral("Link%1 Address").arg(l + 1), addressing), link);
        watchEdit(link,
                  QStringLiteral("Address configured in CZ-CFUNC2 adaptor, for Link%1 (%2..%3)").arg(l + 1).arg(l).arg(30 + l),
                  [link] { clampFromZero(link, 31); });
    }
    column->addWidget(addressing);

    auto* advanced = new QGroupBox(QStringLiteral("Advanced adjustments"), page);
    auto* timeouts = new QFormLayout(advanced);
    txtTimeout = numberField(advanced, 5, 60);
    timeouts->addRow(new QLabel(QStringLiteral("Timeout response"), advanced), txtTimeout);
    watchEdit(txtTimeout, Traduce(QStringLiteral("A77")) + QStringLiteral(" 500..10000 ms"),
              [this] { clampField(txtTimeout, 500, 10000); });
    txtTimeoutInterframe = numberField(advanced, 5, 60);
    timeouts->addRow(new QLabel(QStringLiteral("Delay interframe"), advanced), txtTimeoutInterframe);
    watchEdit(txtTimeoutInterframe, QStringLiteral("Time between frames 10..3000 ms"),
              [this] { clampField(txtTimeoutInterframe, 10, 3000); });
    column->addWidget(advanced);

    chkWriteOnChange = new QCheckBox(QStringLiteral("Write to AC only on change of value of ModBus register"), page);
    watchCheck(chkWriteOnChange,
               QStringLiteral("Write received from Modbus (function 6 or 16) is sent to AC only if the written value is "
                              "diffent from current register value (just for R/W registers)"));
    column->addWidget(chkWriteOnChange);
    return page;
}

QWidget* PanasonicForm::occupancyTab()
{
    auto* page = new QWidget(this);
    lblOcc = new QLabel(QStringLiteral("  Occupancy defaults (units in \u00BAC)  "), page);
    auto* setPoints = new QFormLayout;
    for (int p = OCS; p <= UHS; ++p) {
        QLineEdit* edit = numberField(page, 5, 60);
        txtSetPoint[static_cast<std::size_t>(p)] = edit;
        setPoints->addRow(new QLabel(QString::fromLatin1(kSetPointTitles[p]), page), edit);
        watchEdit(edit,
                  QStringLiteral("Default value of ") + QString::fromLatin1(kSetPointHelp[p])
                      + QStringLiteral(" Setpoint (-15..60\u00BAC/5..140\u00BAF). Min. difference between Cool and Heat = "
                                       "2\u00BAC/4\u00BAF"),
                  [this, p] { checkSetPoint(p); });
        connect(edit, &QLineEdit::returnPressed, this, [this, p] { checkSetPoint(p); });
    }
    chkContCheck = new QCheckBox(QStringLiteral("Continuous Check"), page);
    watchCheck(chkContCheck, QStringLiteral("Occupancy conditions are checked (default value): 0-When triggered, 1-On "
                                            "every change of RoomTemp"));
    chkStandby = new QCheckBox(QStringLiteral("Standby for Unoccupancy"), page);
    watchCheck(chkStandby, QStringLiteral("Unoccupancy deadband action (default value): 0-Off, 1-Standby"));
    chkForceOnStartUp = new QCheckBox(QStringLiteral("Force on startup"), page);
    watchCheck(chkForceOnStartUp, QStringLiteral("Default values will be forced on each startup of the gateway"));

    auto* column = new QVBoxLayout;
    column->addWidget(lblOcc);
    column->addLayout(setPoints);
    for (QCheckBox* c : {chkContCheck, chkStandby, chkForceOnStartUp})
        column->addWidget(c);
    column->addStretch(1);
    auto* row = new QHBoxLayout(page);
    row->addLayout(column);
    row->addStretch(1);
    return page;
}

QWidget* PanasonicForm::consumptionTab()
{
    auto* page = new QWidget(this);
    auto* outdoor = new QGroupBox(QStringLiteral("Outdoor Units"), page);
    lwOU = new QTreeWidget(outdoor);
    lwOU->setRootIsDecorated(false);
    lwOU->setUniformRowHeights(true);
    lwOU->setAllColumnsShowFocus(true);
    lwOU->setHeaderLabels({QStringLiteral("Outdoor Unit"), QStringLiteral("Link"), QStringLiteral("Wattmeter")});
    lwOU->header()->setStretchLastSection(false);
    lwOU->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lwOU->setMinimumWidth(260);
    lwOU->setMaximumWidth(360);
    connect(lwOU, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_cargando)
            lwOU_Click();
    });
    auto* wattmeter = new QGroupBox(QStringLiteral("Wattmeter"), outdoor);
    auto* options = new QHBoxLayout(wattmeter);
    m_watt = new QButtonGroup(this);
    for (int w = 1; w <= 3; ++w) {
        auto* option = new QRadioButton(QString::number(w), wattmeter);
        optWatt[static_cast<std::size_t>(w)] = option;
        m_watt->addButton(option, w);
        options->addWidget(option);
        watchCheck(option, QStringLiteral("Wattmeter selection depending on OU (1..3)"));
    }
    connect(m_watt, &QButtonGroup::idClicked, this, [this](int w) { optWatt_Click(w); });
    auto* outdoorColumn = new QHBoxLayout(outdoor);
    outdoorColumn->addWidget(lwOU, 1);
    outdoorColumn->addWidget(wattmeter, 0, Qt::AlignTop);
    outdoorColumn->addStretch(1);

    auto* pulses = new QGroupBox(QStringLiteral("Wattmeter pulse value"), page);
    auto* pulseRows = new QFormLayout(pulses);
    for (std::size_t w = 1; w < txtPulseVal.size(); ++w) {
        QLineEdit* edit = numberField(pulses, 3, 48);
        txtPulseVal[w] = edit;
        auto* row = new QHBoxLayout;
        row->addWidget(edit);
        row->addWidget(new QLabel(QStringLiteral("kWh"), pulses));
        row->addStretch(1);
        pulseRows->addRow(new QLabel(QStringLiteral("W%1").arg(w), pulses), row);
        watchEdit(edit, QStringLiteral("Value in kWh of each pulse received from the wattmeter (1..255 kWh)"),
                  [edit] { clampField(edit, 1, 255); });
    }
    for (std::size_t w = 1; w < txtPulseVal.size(); ++w)
        enterMovesTo(txtPulseVal[w], txtPulseVal[w % 3 + 1]);
    chkDisableCons = new QCheckBox(QStringLiteral("Energy consumption disablement"), page);
    watchCheck(chkDisableCons, QStringLiteral("Energy consumption disablement: no consumption data is read from AC "
                                              "and no calculation is performed"));
    auto* disablement = new QGroupBox(QStringLiteral("Consumption disablement"), page);
    auto* disablementRow = new QVBoxLayout(disablement);
    disablementRow->addWidget(chkDisableCons);

    auto* right = new QVBoxLayout;
    right->addWidget(pulses);
    right->addWidget(disablement);
    right->addStretch(1);
    auto* row = new QHBoxLayout(page);
    row->addWidget(outdoor, 1);
    row->addLayout(right);
    return page;
}

bool PanasonicForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TabStrip1()->tabBar() && event->type() == QEvent::FocusIn) {
        const int tab = TabStrip1()->currentIndex();
        if (tab == 2)
            setHelp(kOccupancyHint);
        else if (tab == 3)
            setHelp(kConsumptionHint);
    }
    // The address fields take digits and the editing keys; copy and paste pass, and what is
    // pasted is read on leaving like what is typed.
    if ((watched == txtMaquina[kOu] || watched == txtMaquina[kIu]) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        mHayCambiosConexion = true;
        if (key->modifiers() & Qt::ControlModifier) {
            if (key->key() != Qt::Key_C && key->key() != Qt::Key_V)
                return true;
        } else if (!key->text().isEmpty() && key->text().at(0).isPrint() && !key->text().at(0).isDigit()) {
            return true;
        }
    }
    return AcForm::eventFilter(watched, event);
}

void PanasonicForm::onTabChanged(int index)
{
    if (index == 2) {
        lblOcc->setText(m_fahrenheit ? QStringLiteral("  Occupancy defaults (units in \u00BAF)  ")
                                     : QStringLiteral("  Occupancy defaults (units in \u00BAC)  "));
    } else if (index == 3) {
        CargaListaUnidadesExt();
    }
}

void PanasonicForm::cboUnits_Click()
{
    mHayCambiosConexion = true;
    const bool fahrenheit = cboUnits->currentIndex() > 0;
    if (fahrenheit == m_fahrenheit)
        return;
    // The defaults of the other unit, not a conversion: the user sets them again.
    for (int p = OCS; p <= UHS; ++p)
        txtSetPoint[static_cast<std::size_t>(p)]->setText(setPointDefault(p, fahrenheit));
    m_fahrenheit = fahrenheit;
    ActualizaFormatoTemperatura();
}

void PanasonicForm::ActualizaFormatoTemperatura()
{
    GridModel& g = map()->grid().grid();
    // " signed" with its blank: "16 bits unsigned" stays.
    for (int r = 1; r < g.Rows(); ++r) {
        if (g.text(r, 2).contains(QStringLiteral(" signed")))
            g.setText(r, 2, m_fahrenheit ? QStringLiteral("16 bits signed") : QStringLiteral("16 bits signed * 10"));
    }
}

void PanasonicForm::checkSetPoint(int field)
{
    std::array<QString, 4> texts;
    for (std::size_t p = 0; p < texts.size(); ++p)
        texts[p] = txtSetPoint[p]->text();
    QLineEdit* edit = txtSetPoint[static_cast<std::size_t>(field)];
    edit->setText(FormateaTemperatura(edit->text(), field, m_fahrenheit, texts, m_decimal));
}

void PanasonicForm::SetAddLink()
{
    const std::int64_t a = core::roundHalfEven(core::leadingNumber(txtAddAdaptor->text()));
    txtAddLink[0]->setText(QString::number(2 * a));
    txtAddLink[1]->setText(QString::number(2 * a + 1));
}

void PanasonicForm::checkAdaptor()
{
    clampFromZero(txtAddAdaptor, 15);
    SetAddLink();
}

void PanasonicForm::unitSelected(int n)
{
    m_actual = n;
    const PanasonicUnit& u = unit(n);
    txtMaquina[kOu]->setText(u.ou);
    txtMaquina[kIu]->setText(u.iu);
    txtMaquina[kName]->setText(u.name);
}

void PanasonicForm::showUnitRow(int n)
{
    QTreeWidgetItem* item = unitItem(n);
    if (!item)
        return;
    const PanasonicUnit& u = unit(n);
    item->setText(1, u.link);
    item->setText(2, u.ou);
    item->setText(3, u.iu);
    item->setText(4, u.name);
}

void PanasonicForm::checkUnitField(UnitField field)
{
    QLineEdit* edit = txtMaquina[field];
    PanasonicUnit& u = unit(m_actual);
    if (field == kName) {
        if (refuseEmpty(edit, u.name))
            return;
        edit->setText(core::trimBlanks(edit->text()));
        u.name = edit->text();
    } else {
        // An emptied outdoor unit is refused like the others: every ticked slot needs both.
        QString& stored = field == kOu ? u.ou : u.iu;
        if (!checkUnitNumber(edit, stored, field == kOu ? 31 : 64))
            return;
        edit->setText(twoDigits(std::max<std::int64_t>(1, core::leadingInt(edit->text()))));
        stored = edit->text();
    }
    showUnitRow(m_actual);
}

void PanasonicForm::selectSelRow(int row)
{
    const QModelIndex index = m_ticked->index(row, 0);
    m_programSel = true;
    lwMaqSel->setCurrentIndex(index);
    m_programSel = false;
    unitSelected(m_ticked->mapToSource(index).row() + 1);
}

void PanasonicForm::showVisibleList()
{
    const bool ticked = chkShowSel->isChecked();
    lwMaqSel->setVisible(ticked);
    lwMaq()->setVisible(!ticked);
    // The shown list takes the place at once, not at the next turn of the event loop.
    if (QLayout* layout = lwMaqSel->parentWidget()->layout())
        layout->activate();
    if (ticked) {
        // With no ticked slot the fields keep the slot they show.
        if (m_ticked->rowCount() > 0)
            selectSelRow(0);
    } else if (unitItem(1)) {
        selectUnit(1);
        unitSelected(1);
    }
}

void PanasonicForm::chkShowSel_Click()
{
    mHayCambiosConexion = true;
    showVisibleList();
}

void PanasonicForm::CargaListaUnidadesExt()
{
    m_cargando = true;
    lwOU->clear();
    QSet<QString> pairs;
    for (int n = 1; n <= kPanasonicUnits; ++n) {
        if (!unitChecked(n))
            continue;
        const PanasonicUnit& u = unit(n);
        const QString pair = u.link + QLatin1Char('|') + u.ou;
        if (pairs.contains(pair))
            continue;
        pairs.insert(pair);
        auto* item = new QTreeWidgetItem(lwOU, {QStringLiteral("OU-") + u.ou, u.link, u.watt});
        item->setTextAlignment(1, Qt::AlignCenter);
        item->setTextAlignment(2, Qt::AlignCenter);
    }
    lwOU->setCurrentItem(nullptr);
    m_cargando = false;
}

void PanasonicForm::lwOU_Click()
{
    if (QTreeWidgetItem* item = lwOU->currentItem()) {
        const std::int64_t w = core::roundHalfEven(core::leadingNumber(item->text(2)));
        // A wattmeter outside 1..3 (a hand-edited Dn-Watt) sets no option: the options stay as
        // they were, and the row keeps its number until one is clicked.
        if (w >= 1 && w <= 3) {
            optWatt[static_cast<std::size_t>(w)]->setChecked(true);
            optWatt_Click(static_cast<int>(w));
        }
    }
    mHayCambiosConexion = true;
}

void PanasonicForm::optWatt_Click(int index)
{
    if (m_cargando)
        return;
    if (QTreeWidgetItem* item = lwOU->currentItem())
        item->setText(2, QString::number(index));
    ActualizaListaUnidadesExt();
    mHayCambiosConexion = true;
}

void PanasonicForm::ActualizaListaUnidadesExt()
{
    // The wattmeter belongs to the outdoor unit: every slot of it on that link takes it,
    // ticked or not.
    QHash<QString, QString> watt;
    for (int r = 0; r < lwOU->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* item = lwOU->topLevelItem(r);
        watt.insert(item->text(0) + QLatin1Char('-') + item->text(1), item->text(2));
    }
    for (int n = 1; n <= kPanasonicUnits; ++n) {
        PanasonicUnit& u = unit(n);
        const auto it = watt.constFind(QStringLiteral("OU-") + u.ou + QLatin1Char('-') + u.link);
        if (it != watt.constEnd())
            u.watt = *it;
    }
}

void PanasonicForm::cmdGetConfig_Click()
{
    if (services().dialogs.MuestraMsgBox(QStringLiteral("Indoor Units configuration from Adaptor will overwrite current "
                                                        "configuration. Are you sure you want to proceed?"),
                                         {}, 1, 2, 2, Traduce(QStringLiteral("Si")), Traduce(QStringLiteral("No")))
        == 2)
        return;
    // Offline the link sends nothing; the timer then ends it without an answer.
    if (m_link)
        m_link->TransmitOrvanta(QStringLiteral("DISC"), false);
    m_discovery.start();
    tmrGetConfig->start();
}

void PanasonicForm::PANA_Rec(const QString& trm)
{
    const PanasonicDiscovery::End end = m_discovery.PANA_Rec(trm);
    if (end != PanasonicDiscovery::End::None)
        endDiscovery(end);
}

void PanasonicForm::tmrGetConfig_Timer()
{
    const PanasonicDiscovery::End end = m_discovery.tick();
    if (end != PanasonicDiscovery::End::None)
        endDiscovery(end);
}

void PanasonicForm::endDiscovery(PanasonicDiscovery::End end)
{
    tmrGetConfig->stop();
    if (end == PanasonicDiscovery::End::Updated) {
        // Exactly the units found become the chosen ones, at their reported addresses; links,
        // names and wattmeters stay, as do the addresses of the slots not found.
        for (int n = 1; n <= kPanasonicUnits; ++n) {
            const PanasonicDiscovery::Found& f = m_discovery.found(n);
            if (f.found()) {
                unit(n).ou = f.ou;
                unit(n).iu = f.iu;
                showUnitRow(n);
            }
            setUnitChecked(n, f.found());
        }
        chkShowSel->setChecked(true);
        chkShowSel_Click();
    }
    services().dialogs.notice(PanasonicDiscovery::message(end), PanasonicDiscovery::icon(end));
}

void PanasonicForm::done(int result)
{
    tmrGetConfig->stop();
    m_discovery.stop();
    AcForm::done(result);
}

void PanasonicForm::CargaConfig()
{
    m_cargando = true;
    m_values = PanasonicSettings::load(services().settings);
    txtAddAdaptor->setText(m_values.addAdaptor);
    SetAddLink();
    txtTimeout->setText(m_values.timeoutPolling);
    txtTimeoutInterframe->setText(m_values.timeoutInterframe);
    chkShowSel->setChecked(m_values.showSelected);
    {
        const QSignalBlocker quiet(cboUnits);
        cboUnits->setCurrentIndex(static_cast<int>(panasonicTempUnits().indexOf(m_values.tempUnits)));
    }
    m_fahrenheit = m_values.fahrenheit();
    for (std::size_t p = 0; p < txtSetPoint.size(); ++p)
        txtSetPoint[p]->setText(m_values.setPoints[p]);
    chkContCheck->setChecked(m_values.continuousCheck);
    chkStandby->setChecked(m_values.unoccStandby);
    chkForceOnStartUp->setChecked(m_values.forceOnStartUp);
    for (std::size_t w = 1; w < txtPulseVal.size(); ++w)
        txtPulseVal[w]->setText(m_values.pulseVal[w - 1]);
    chkDisableCons->setChecked(m_values.disableConsumption);
    fillUnits(
        [this](int n) {
            const PanasonicUnit& u = unit(n);
            return QStringList{QStringLiteral("IU-%1").arg(n), u.link, u.ou, u.iu, u.name};
        },
        [this](int n) { return unit(n).active; });
    for (int n = 1; n <= kPanasonicUnits; ++n)
        unitItem(n)->setTextAlignment(3, Qt::AlignCenter);
    m_cargando = false;
    showVisibleList();
    panel()->load(m_values.side);
    chkWriteOnChange->setChecked(m_values.writeOnChange);
    loadVersion(m_values.gatewayVersion);
    ActualizaFormatoTemperatura();
}

PanasonicSettings PanasonicForm::values() const
{
    PanasonicSettings s = m_values;
    s.side = panel()->values();
    s.gatewayVersion = cboVersion()->currentText();
    s.writeOnChange = chkWriteOnChange->isChecked();
    s.addAdaptor = txtAddAdaptor->text();
    s.timeoutPolling = txtTimeout->text();
    s.timeoutInterframe = txtTimeoutInterframe->text();
    s.tempUnits = cboUnits->currentText();
    s.showSelected = chkShowSel->isChecked();
    for (std::size_t p = 0; p < txtSetPoint.size(); ++p)
        s.setPoints[p] = txtSetPoint[p]->text();
    s.continuousCheck = chkContCheck->isChecked();
    s.unoccStandby = chkStandby->isChecked();
    s.forceOnStartUp = chkForceOnStartUp->isChecked();
    for (std::size_t w = 1; w < txtPulseVal.size(); ++w)
        s.pulseVal[w - 1] = txtPulseVal[w]->text();
    s.disableConsumption = chkDisableCons->isChecked();
    for (int n = 1; n <= kPanasonicUnits; ++n)
        s.units[static_cast<std::size_t>(n - 1)].active = unitChecked(n);
    return s;
}

bool PanasonicForm::ValidaDirDispositivos()
{
    std::array<int, 3> perLink{};
    QHash<QString, int> firstSlot;
    for (int n = 1; n <= kPanasonicUnits; ++n) {
        if (!unitChecked(n))
            continue;
        const PanasonicUnit& u = unit(n);
        const std::int64_t link = fieldNumber(u.link);
        if (link != 1 && link != 2) {
            // Only a hand-edited settings file gets here: the form offers no link field.
            aviso(QStringLiteral("IU-%1 is set on Link %2: only Link 1 and Link 2 are allowed").arg(n).arg(u.link), 2);
            selectUnit(n);
            return false;
        }
        if (++perLink[static_cast<std::size_t>(link)] > 64) {
            aviso(QStringLiteral("More than 64 IUs selected in the same Link%1, is not allowed.").arg(link), 2);
            return false;
        }
        // The gateway file holds the addresses as numbers: "1" and "01" name one unit.
        const QString key = QStringLiteral("K%1-%2-%3").arg(link).arg(fieldNumber(u.ou)).arg(fieldNumber(u.iu));
        if (const auto it = firstSlot.constFind(key); it != firstSlot.constEnd()) {
            aviso(QStringLiteral("Is not possible to set 2 Indoor Units with the same address in the same Link\rIU: %1 and %2")
                      .arg(n)
                      .arg(*it),
                  2);
            selectUnit(n);
            return false;
        }
        firstSlot.insert(key, n);
    }
    return true;
}

bool PanasonicForm::GrabaConfig()
{
    const PanasonicSettings s = values();
    services().project.IPNueva = s.side.ip;
    return s.save(services().settings);
}

void PanasonicForm::GeneraFichero()
{
    repaint(); // the question box is gone from the form before the writing starts
    PanasonicSettings s = values();
    s.loadFileOnlyKeys(services().settings);
    const int units = s.activeUnits();
    if (units == 0) {
        aviso(QStringLiteral("No objects selected for any selected IU, please, must select at least one"), 3);
        return;
    }
    core::GeneratedFile file;
    {
        WaitCursor wait;
        file = core::writeGatewayFile(services(), services().project.PathProyecto, mNomProt(),
                                      panasonicFile(s, services().clock.now()));
    }
    core::FileSummary summary;
    summary.lead = QStringLiteral("IUs: %1").arg(units);
    summary.lengthKey = QStringLiteral("BytesFichero");
    summary.closingKey = QStringLiteral("A20");
    core::reportGatewayFile(services(), file, summary);
}

} // namespace orv::gw::panasonic
