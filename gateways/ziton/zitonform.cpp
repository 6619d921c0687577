/*
 * A dialog that edits a Ziton ZP3 gateway on three tabs: the Modbus side with the panel line, ids,
 * time-out and device states; the read-only register map; and the groups grid. runLoadSteps fills
 * the tabs from the settings, the map rows and the .grp table, in that order. Each device state's
 * code is kept in its list item's user data and changed through txtEstado, one entry at a time.
 * Saving writes the settings through ZitonSettings and the grid to the .grp table. The gateway
 * file is built from what the controls hold now, not from what was saved.
 */
#include "gateways/ziton/zitonform.h"

#include "core/gridops.h"
#include "core/services.h"
#include "core/text.h"
#include "core/widgets/gridwidget.h"
#include "gateways/common/maptab.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/common/firepanelsettings.h"
#include "gateways/ziton/zitonmap.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace orv::gw::ziton {

namespace {

using core::GridModel;
using core::LangKey;

// The groups page is the third tab added, after the connection and map tabs; the type buttons
// appear only there.
constexpr int kGroupsTab = 2;

// Every map column is locked, so the points tab only shows the map.
constexpr core::ColumnDef kMapColumns[] = {
    {"#", 200, -1, core::kLocked, 0, 0, {}, {}},
    {LangKey("A103"), 2200, GridModel::CenterCenter, core::kLocked, 0, 0, LangKey("A95"), {}},
    {"R/W", 600, GridModel::CenterCenter, core::kLocked, 0, 0, LangKey("A96"), {}},
    {LangKey("Senyal"), 4000, GridModel::LeftCenter, core::kLocked, 0, 0, LangKey("A97"), {}},
    {LangKey("A98"), 2300, GridModel::LeftCenter, core::kLocked, 0, 0, LangKey("A99"), {}},
};

// The loop and the point stop taking keys at 1 and 3 characters.
constexpr core::ColumnDef kGroupColumns[] = {
    {LangKey("A128"), 600, GridModel::RightCenter, core::kFreeEntry, 2, 0, LangKey("A129"), {}},
    {LangKey("Lazo"), 700, GridModel::CenterCenter, core::kFreeEntry, 8, 1, {}, {}},
    {LangKey("Punto"), 1000, GridModel::CenterCenter, core::kFreeEntry, 8, 3, {}, {}},
    {LangKey("Descripcion"), 5900, GridModel::LeftCenter, core::kFreeEntry, 8, 0, LangKey("NombrePunto"), {}},
};

// Items are added in list order, so a combo's index is the same list index that ZitonSettings
// loads and saves.
QComboBox* list(QWidget* parent, const QStringList& items)
{
    auto* c = new QComboBox(parent);
    c->addItems(items);
    return c;
}

// For example, 7 gives "007" and 255 gives "255".
QString code3(int code)
{
    return QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0'));
}

} // namespace

ZitonZp3Form::ZitonZp3Form(core::Services& services, QWidget* parent) : ConfigForm(services, kZitonZp3, parent)
{
    auto* connection = new QWidget(this);
    // The Modbus side starts from the type's own parameters, with the gateway's default IP.
    m_panel = new ModbusPanel(*this, zitonZp3Params(), connection);

    auto* box = new QGroupBox(QStringLiteral("  ZitonZP3  "), connection);
    cboBaud = list(box, zitonBaudItems());
    cmbBits = list(box, panelBitsItems());
    cmbParidad = list(box, parityChoices());
    txtNPanel = numberField(box, 3, 60);
    txtNCentral = numberField(box, 3, 60);
    txtTimeout = numberField(box, 5, 60);
    lstEstados = new QListWidget(box);
    txtEstado = new QLineEdit(box);
    // Three characters are enough for any code from 0 to 255.
    txtEstado->setMaxLength(3);
    txtEstado->setFixedWidth(60);
    // The form's eventFilter takes Enter in this field to store the typed code.
    txtEstado->installEventFilter(this);

    auto* fields = new QGridLayout;
    // Each control goes in column 0 with its label beside it; row 0 also carries an RS232 label in
    // column 2.
    const auto field = [&](int row, QWidget* w, const QString& label) {
        fields->addWidget(w, row, 0);
        fields->addWidget(underlinedLabel(label, box), row, 1);
    };
    field(0, cboBaud, Traduce(QStringLiteral("Baudios")));
    fields->addWidget(new QLabel(QStringLiteral("RS232"), box), 0, 2);
    field(1, cmbBits, Traduce(QStringLiteral("BitsDatos")));
    field(2, cmbParidad, Traduce(QStringLiteral("Paridad")) + QStringLiteral("-Stop"));
    field(3, txtNPanel, QStringLiteral("Panel ID"));
    field(4, txtNCentral, QStringLiteral("QNDR ID"));
    field(5, txtTimeout, Traduce(QStringLiteral("A74")));
    fields->setRowStretch(6, 1);
    // Each settings key or file field name is tied to a label and a control, so that a value that
    // fails can be pointed at on the form.
    describeStoredKey(QStringLiteral("Baudios"), Traduce(QStringLiteral("Baudios")), cboBaud);
    describeStoredKey(QStringLiteral("Bits"), Traduce(QStringLiteral("BitsDatos")), cmbBits);
    describeStoredKey(QStringLiteral("Paridad"), Traduce(QStringLiteral("Paridad")) + QStringLiteral("-Stop"), cmbParidad);
    describeField(QStringLiteral("PanelNumber"), mNomProt(), QStringLiteral("NPanel"), QStringLiteral("Panel ID"), txtNPanel);
    describeKey(QStringLiteral("NCentral"), QStringLiteral("QNDR ID"), txtNCentral);
    describeKey(QStringLiteral("TimeoutErrCom_s"), Traduce(QStringLiteral("A74")), txtTimeout);
    auto* states = new QVBoxLayout;
    states->addWidget(underlinedLabel(Traduce(QStringLiteral("A132")), box));
    states->addWidget(lstEstados, 1);
    states->addWidget(txtEstado);
    auto* boxLayout = new QHBoxLayout(box);
    boxLayout->addLayout(fields);
    boxLayout->addLayout(states, 1);

    auto* row = new QHBoxLayout(connection);
    row->addWidget(m_panel);
    row->addWidget(box, 1);

    // The number of states comes from the settings file alone: the list shows the states and
    // edits their codes, never how many there are.
    describeField(
        QStringLiteral("DeviceStatus"),
        FieldPlace{QStringLiteral("DeviceStatus"), QStringLiteral("Num"), Traduce(QStringLiteral("A132")), nullptr, {}});
    // A device state's code is named with the state as the list shows it.
    describeFields([this](const QString& failed) -> std::optional<FieldPlace> {
        // The names T1..Tn match the ones zitonFile gives the state codes; name Ti points at the
        // list's entry i-1.
        for (int i = 1; i <= lstEstados->count(); ++i) {
            if (failed == QStringLiteral("T%1").arg(i))
                return FieldPlace{QStringLiteral("DeviceStatus"), failed, Traduce(QStringLiteral("A132")), lstEstados,
                                  lstEstados->item(i - 1)->text()};
        }
        // Any other name is left to the other descriptions.
        return std::nullopt;
    });
    watchCombo(cboBaud, Traduce(QStringLiteral("Baudios")));
    watchCombo(cmbBits, Traduce(QStringLiteral("BitsDatos")));
    watchCombo(cmbParidad, Traduce(QStringLiteral("Paridad")) + QStringLiteral("-Stop bits"));
    // The ids must be 1..999 here; zitonFile itself takes 0..999.
    watchRange(*this, txtNPanel, QStringLiteral("Panel ID for Ziton protocol (1..999)"), {1, 999});
    watchRange(*this, txtNCentral, QStringLiteral("QNDR ID for Ziton protocol (1..999)"), {1, 999});
    watchRange(*this, txtTimeout, Traduce(QStringLiteral("A119")) + QStringLiteral(" (s)"), {1, 600});
    watchEdit(txtEstado, Traduce(QStringLiteral("A62")));
    // A choice in the list shows the code; it changes nothing.
    watchChecks(lstEstados, Traduce(QStringLiteral("A61")));
    // A click on the entry already selected shows its code again over what was typed.
    connect(lstEstados, &QListWidget::currentRowChanged, this, &ZitonZp3Form::lstEstados_Click);
    // currentRowChanged alone would not fire when the entry already selected is clicked again.
    connect(lstEstados, &QListWidget::itemClicked, this, &ZitonZp3Form::lstEstados_Click);

    m_map = new MapTab(*this, this);

    auto* groupsPage = new QWidget(this);
    m_groups = new core::GridWidget(groupsPage);
    m_groups->setColumnTable(&mColumnas);
    // Edits in the grid raise the form's change flag for the groups table.
    m_groups->setModified(mHayCambiosGrid.flag(kGroupsGrid));
    connect(m_groups, &core::GridWidget::cellEntered, this, [this](int, int, const QString& helpText) { setHelp(helpText); });
    // Column 0 holds the group id, which is data like the rest of the row.
    m_groups->canEdit = [](int gridRow, int) { return gridRow > 0; };
    auto* groupsLayout = new QVBoxLayout(groupsPage);
    groupsLayout->setContentsMargins(0, 0, 0, 0);
    groupsLayout->addWidget(m_groups);

    addTab(connection, Traduce(QStringLiteral("Conexion")), Traduce(QStringLiteral("ConfConexion")));
    addTab(m_map, Traduce(QStringLiteral("Puntos2")), Traduce(QStringLiteral("ConfPuntos")));
    addTab(groupsPage, Traduce(QStringLiteral("Grupos")), QString());
    addTypeButton(TypeButton::Insert, QString(), {kGroupsTab}, [this] { cmdInsertar_Click(); });
    addTypeButton(TypeButton::Delete, QString(), {kGroupsTab}, [this] { cmdElimina_Click(); });

    setMinimumTwips(QSize(5400, 4510));
    Form_Load(QStringLiteral(" ZitonZP3 - Protocol ZCP2-2"));
    // The IP field has the focus when the form opens.
    m_panel->txtIp->setFocus();
}

// Settings first, then the map rows, then the groups table, whose columns CargaTabla sets up anew
// each time.
void ZitonZp3Form::runLoadSteps()
{
    CargaConfig();
    ConfigGrid();
    CargaTabla();
}

void ZitonZp3Form::ConfigGrid()
{
    m_map->setColumns(kMapColumns, 1);
    const std::vector<ZitonMapRow> rows = zitonMapRows(services());
    m_map->addRows(static_cast<int>(rows.size()),
                   [&rows](int r, int c) { return rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]; });
    GridModel& g = m_map->grid().grid();
    // The first data row's column 1 becomes current when the map has any rows.
    if (g.Rows() > 1)
        g.setCurrent(1, 1);
}

void ZitonZp3Form::CargaTabla()
{
    GridModel& g = m_groups->grid();
    {
        // The batch covers the rebuild of the grid's shape and columns; the help texts below are
        // set once applyColumns has refilled mColumnas.
        GridModel::Batch batch(g);
        g.setRows(1);
        g.setCols(static_cast<int>(std::size(kGroupColumns)));
        g.setFixedCols(0);
        mColumnas.clear();
        core::applyColumns(g, mColumnas, kGroupColumns, services().language);
    }
    // Columns 1 and 2 are the loop and the point; their help shows the same ranges that
    // validateGroups enforces.
    mColumnas[1].Ayuda = Traduce(QStringLiteral("NLazo")) + QStringLiteral(" (1..4).");
    mColumnas[2].Ayuda = Traduce(QStringLiteral("NPuntoDentroDelLazo")) + QStringLiteral(" (1..127)");
    // A missing table has been reported; the table starts without rows and OK writes it anew.
    m_groups->CargaGridFichero(mNomProt() + QStringLiteral(".grp"), services());
}

void ZitonZp3Form::CargaConfig()
{
    const ZitonSettings z = ZitonSettings::load(services().settings);
    txtTimeout->setText(z.timeout);
    txtNCentral->setText(z.nCentral);
    txtNPanel->setText(z.nPanel);
    // A loaded index of -1 leaves the combo with no entry selected.
    cboBaud->setCurrentIndex(z.baudios);
    cmbParidad->setCurrentIndex(z.parityIndex);
    cmbBits->setCurrentIndex(z.bits);
    lstEstados->clear();
    for (const ZitonState& s : z.states) {
        // The code goes in the item's user data, which values() and the code edits read; the text
        // is shown as stored.
        auto* item = new QListWidgetItem(s.text, lstEstados);
        item->setData(Qt::UserRole, s.code);
    }
    // No entry is current after loading, so Enter in txtEstado changes nothing until a state is
    // chosen.
    lstEstados->setCurrentRow(-1);
    m_panel->load(z.side);
}

ZitonSettings ZitonZp3Form::values() const
{
    ZitonSettings z;
    z.side = m_panel->values();
    z.timeout = txtTimeout->text();
    z.nCentral = txtNCentral->text();
    z.nPanel = txtNPanel->text();
    z.baudios = cboBaud->currentIndex();
    z.parityIndex = cmbParidad->currentIndex();
    z.bits = cmbBits->currentIndex();
    // The states are taken in list order, which becomes the T1..Tn numbering when saved.
    for (int i = 0; i < lstEstados->count(); ++i) {
        const QListWidgetItem* item = lstEstados->item(i);
        z.states.push_back({item->text(), item->data(Qt::UserRole).toInt()});
    }
    return z;
}

void ZitonZp3Form::lstEstados_Click()
{
    // The code is shown as three digits, for example "012".
    if (const QListWidgetItem* item = lstEstados->currentItem())
        txtEstado->setText(code3(item->data(Qt::UserRole).toInt()));
}

void ZitonZp3Form::txtEstado_Enter()
{
    QListWidgetItem* item = lstEstados->currentItem();
    if (!item)
        return;
    const std::int64_t typed = core::roundHalfEven(core::leadingNumber(txtEstado->text()));
    int code = item->data(Qt::UserRole).toInt();
    // Out of a byte the entry keeps its code.
    if (typed >= 0 && typed <= 255) {
        // Only the part from the first dash is kept. For example, "012-Fire" with 7 typed becomes
        // "007-Fire"; a text without a dash becomes just "007".
        code = static_cast<int>(typed);
        const QString text = item->text();
        const qsizetype dash = text.indexOf(QLatin1Char('-'));
        item->setText(code3(code) + (dash >= 0 ? text.mid(dash) : QString()));
        item->setData(Qt::UserRole, code);
    }
    // The field then shows the stored code without padding. If 300 was typed, it shows the entry's
    // old code again.
    txtEstado->setText(QString::number(code));
}

bool ZitonZp3Form::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtEstado && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // The connection tab is marked changed on any Enter here, even when no entry is
            // current or the typed value is refused.
            mHayCambiosConexion = true;
            txtEstado_Enter();
            return true; // Enter goes no further (not to the default button)
        }
    }
    // All other events go through the base form's filter.
    return ConfigForm::eventFilter(watched, event);
}

void ZitonZp3Form::cmdInsertar_Click()
{
    GridModel& g = m_groups->grid();
    mHayCambiosGrid[kGroupsGrid] = true;
    // Below the current row; a table without rows may have none current.
    const int at = std::max(g.Row(), 0) + 1;
    g.insertRows(at, 1);
    // The grid takes the focus first (which ends any edit), then the new row's loop cell
    // becomes current: never the title row, even in a table that had no rows.
    m_groups->setFocus();
    g.setCurrent(at, 1);
    m_groups->Celda_Editar(13);
}

void ZitonZp3Form::cmdElimina_Click()
{
    // Deletes rows from the groups grid and updates that grid's change flag.
    core::BorraFilasGrid(m_groups->grid(), m_groups->txtEdit(), mHayCambiosGrid[kGroupsGrid], false);
}

void ZitonZp3Form::beforeValidate()
{
    // Closes any cell edit so that the check sees what was typed last.
    m_groups->FinEdicionCelda();
}

bool ZitonZp3Form::ValidaDatos()
{
    // The groups stand on the third tab; the tab shown stays as it is, and the message says where.
    return runGridCheck([this] { return validateGroups(m_groups->grid(), services().language); }, *m_groups, 2,
                        FaultTab::KeepAndName);
}

bool ZitonZp3Form::GrabaConfig()
{
    const ZitonSettings z = values();
    // The new IP is passed to the project before the settings are written, whether or not the
    // write succeeds.
    services().project.IPNueva = z.side.ip;
    return z.save(services().settings);
}

bool ZitonZp3Form::GrabaDat()
{
    // Writes to the same .grp file that CargaTabla reads.
    return m_groups->GrabaGridFichero(mNomProt() + QStringLiteral(".grp"), services());
}

core::FrameBytes ZitonZp3Form::gatewayContent()
{
    // Uses the form's current values and the groups grid, stamped with the clock's current time.
    return zitonFile(values(), zitonGroupRows(m_groups->grid()), services().clock.now());
}

void ZitonZp3Form::GeneraFichero()
{
    writeQuenderlinFile(gatewayContent());
}

} // namespace orv::gw::ziton
