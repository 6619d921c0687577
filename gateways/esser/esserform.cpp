/*
 * Builds and runs the Esser configuration dialog. Its connection tab holds the Modbus panel, the
 * serial-line lists, the activation-code checks and two time-outs; its points tab holds the point
 * grid. Loading reads the settings into the widgets, then configures and fills the grid. values()
 * collects the widgets back into EsserSettings, which both saving and the gateway file use. Grid
 * edits set change flag 0, and each edited row is passed to the points' UpdateRow. Right clicks go
 * through the value-menu table and remember the column the menus then write into.
 */
#include "gateways/esser/esserform.h"

#include "core/clock.h"
#include "core/framefile.h"
#include "core/gridops.h"
#include "core/services.h"
#include "core/text.h"
#include "core/widgets/gridwidget.h"
#include "gateways/esser/esserfile.h"
#include "gateways/esser/esserimportdialog.h"
#include "gateways/esser/esservaluemenus.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/common/pointtableform.h"
#include "gateways/common/firepanelsettings.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orv::gw::esser {

namespace {

// Index of the points tab, second after the connection tab; the type buttons are bound to it.
constexpr int kPointsTab = 1;

// A combo filled with the texts; Qt selects the first item once any is added.
QComboBox* dropDown(QWidget* parent, const QStringList& items)
{
    auto* c = new QComboBox(parent);
    c->addItems(items);
    return c;
}

} // namespace

EsserForm::EsserForm(core::Services& services, QWidget* parent) : ConfigForm(services, kEsser, parent), m_points(services)
{
    auto* connection = new QWidget(this);
    m_panel = new ModbusPanel(*this, esserParams(), connection);

    auto* esser = new QGroupBox(QStringLiteral(" Esser "), connection);
    cboBaud = dropDown(esser, esserBauds());
    cmbBits = dropDown(esser, orv::gw::panelBitsItems());
    cmbParidad = dropDown(esser, parityChoices());
    cboRS485 = dropDown(esser, rs485Items());
    auto* lists = new QVBoxLayout;
    // Label and list pairs, stacked in this order in the left column.
    const std::pair<QString, QComboBox*> rows[] = {
        {Traduce(QStringLiteral("Baudios")), cboBaud},
        {Traduce(QStringLiteral("BitsDatos")), cmbBits},
        {Traduce(QStringLiteral("Paridad")) + QStringLiteral("-Stop"), cmbParidad},
        {QStringLiteral("Conexión:"), cboRS485},
    };
    for (const auto& [label, list] : rows) {
        lists->addWidget(new QLabel(label, esser));
        lists->addWidget(list);
    }
    lists->addStretch(1);
    // One checkable item per activation code, in esserCodes() order, which CargaConfig and
    // values() index by position.
    lstCodigos = new QListWidget(esser);
    for (const QString& code : esserCodes()) {
        auto* item = new QListWidgetItem(code, lstCodigos);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // Tall enough for all kEsserCodes rows plus the frame, using the first row's height; the list
    // needs at least one item.
    lstCodigos->setFixedHeight(lstCodigos->sizeHintForRow(0) * kEsserCodes + 2 * lstCodigos->frameWidth());
    txtTimeout = numberField(esser, 5, 50);
    txtTimeoutStatus = numberField(esser, 5, 50);
    auto* codes = new QVBoxLayout;
    codes->addWidget(new QLabel(Traduce(QStringLiteral("A132")), esser));
    codes->addWidget(lstCodigos);
    auto* timeouts = new QFormLayout;
    timeouts->addRow(txtTimeout, new QLabel(QStringLiteral("Timeout Error"), esser));
    timeouts->addRow(txtTimeoutStatus, new QLabel(QStringLiteral("Timeout Status"), esser));
    describeKey(QStringLiteral("TimeoutError"), QStringLiteral("Timeout Error"), txtTimeout);
    describeKey(QStringLiteral("TimeoutStatus"), QStringLiteral("Timeout Status"), txtTimeoutStatus);
    codes->addLayout(timeouts);
    codes->addStretch(1);
    auto* esserColumns = new QHBoxLayout(esser);
    esserColumns->addLayout(lists);
    esserColumns->addLayout(codes);

    auto* esserColumn = new QVBoxLayout;
    esserColumn->addWidget(esser);
    esserColumn->addStretch(1);
    auto* tabRow = new QHBoxLayout(connection);
    tabRow->addWidget(m_panel);
    tabRow->addLayout(esserColumn);
    tabRow->addStretch(1);

    watchCombo(cboBaud, Traduce(QStringLiteral("Baudios")));
    watchCombo(cmbBits, Traduce(QStringLiteral("BitsDatos")));
    watchCombo(cmbParidad, Traduce(QStringLiteral("Paridad")) + QStringLiteral("-Stop bits"));
    watchCombo(cboRS485, QStringLiteral("If RS485 write commands to Panel not available."));
    watchChecks(lstCodigos, Traduce(QStringLiteral("CodigosAct")));
    // Out of 8..120 s a time-out takes the nearest bound; inside, the text stays as typed.
    watchRange(*this, txtTimeout, Traduce(QStringLiteral("TimeoutEsser")) + QStringLiteral(" 8..120 s"), {8, 120});
    watchRange(*this, txtTimeoutStatus, Traduce(QStringLiteral("TimeoutStatusEsser")) + QStringLiteral(" 8..120 s"), {8, 120});

    auto* points = new QWidget(this);
    m_grid = new core::GridWidget(points);
    // Edits in the grid raise change flag 0, which every grid action below also sets.
    m_grid->setModified(mHayCambiosGrid.flag(0));
    m_grid->setColumnTable(&m_points.gridColumns());
    connect(m_grid, &core::GridWidget::cellEntered, this, [this](int, int, const QString& helpText) { setHelp(helpText); });
    // Keys tied to the AddMB and Active columns, reporting changes through flag 0.
    setModbusColumnKeys(*m_grid, m_points.gridColumns(), mHayCambiosGrid[0], kEsserColAddMB, kEsserColActive, true);
    // The handler's result tells the grid whether the click was taken.
    m_grid->onMouseDown = [this](Qt::MouseButton button, int row, int col, QPoint pos) {
        return grid_MouseDown(button, row, col, pos);
    };
    setRowMoveKeys(*m_grid, [this](bool arriba) { moveRow(arriba); });
    auto* pointsLayout = new QVBoxLayout(points);
    pointsLayout->setContentsMargins(0, 0, 0, 0);
    pointsLayout->addWidget(m_grid);

    // Tab order matters: mGridActual subtracts one from the current index, so the connection tab
    // must stay first.
    addTab(connection, Traduce(QStringLiteral("Conexion")), Traduce(QStringLiteral("ConfConexion")));
    addTab(points, Traduce(QStringLiteral("Puntos2")), Traduce(QStringLiteral("ConfPuntos")));

    // The import dialog runs modally on this form.
    addTypeButton(TypeButton::Import, Traduce(QStringLiteral("Import")) + QStringLiteral("..."), {kPointsTab}, [this] {
        EsserImportDialog importer(this->services(), *this, this);
        importer.exec();
    });
    addTypeButton(TypeButton::Up, QString(), {kPointsTab}, [this] { moveRow(true); });
    addTypeButton(TypeButton::Down, QString(), {kPointsTab}, [this] { moveRow(false); });
    addTypeButton(TypeButton::Insert, QString(), {kPointsTab}, [this] { cmdInsertar_Click(); });
    addTypeButton(TypeButton::Delete, QString(), {kPointsTab},
                  [this] { core::BorraFilasGrid(m_grid->grid(), m_grid->txtEdit(), mHayCambiosGrid[0], true); });

    // editMenu needs the grid, so the menus are built after it is made.
    buildMenus();
    // Wide enough for every column of the point table and the bar's buttons.
    setMinimumTwips(QSize(11400, 6000));
    Form_Load(QStringLiteral(" Esser - Max.") + Traduce(QStringLiteral("Puntos")) + QString::number(kEsserMaxAddress));
    m_panel->txtIp->setFocus();
}

// The connection tab (0) gives -1 and the points tab (1) gives 0.
int EsserForm::mGridActual() const
{
    return TabStrip1()->currentIndex() - 1;
}

// Each DZC action writes its caption into the column of the last right click; each yes/no action
// always writes the Active column.
void EsserForm::buildMenus()
{
    const EsserCaptions& c = m_points.captions();
    popmnuEdicion = editMenu(*m_grid, m_clipboard);
    popmnuEnum = new QMenu(this);
    mnuEnum = popmnuEnum->addAction(Traduce(QStringLiteral("AutoEnumerar")) + QStringLiteral("..."));
    connect(mnuEnum, &QAction::triggered, this, &EsserForm::mnuEnum_Click);
    popmnuDZC = new QMenu(this);
    for (std::size_t i = 0; i < c.dzc.size(); ++i) {
        mnuDZC[i] = popmnuDZC->addAction(c.dzc[i]);
        // The caption is looked up again by index at click time, not captured.
        connect(mnuDZC[i], &QAction::triggered, this, [this, i] { assign(m_colPopup, m_points.captions().dzc[i]); });
    }
    popmnuSiNo = new QMenu(this);
    for (std::size_t i = 0; i < c.siNo.size(); ++i) {
        mnuSiNo[i] = popmnuSiNo->addAction(c.siNo[i]);
        connect(mnuSiNo[i], &QAction::triggered, this, [this, i] { assign(kEsserColActive, m_points.captions().siNo[i]); });
    }
}

// Settings come before the grid, and the grid gets its columns before its data is loaded into
// them.
void EsserForm::runLoadSteps()
{
    CargaConfig();
    m_points.ConfigGrid(m_grid->grid());
    m_points.CargaDat(m_grid->grid());
}

void EsserForm::CargaConfig()
{
    const EsserSettings e = EsserSettings::load(services().settings);
    // Indexes go straight in; -1 leaves a combo with no selection.
    cboRS485->setCurrentIndex(e.rs485);
    cboBaud->setCurrentIndex(e.baudios);
    cmbParidad->setCurrentIndex(e.parityIndex);
    cmbBits->setCurrentIndex(e.bits);
    txtTimeout->setText(e.timeoutError);
    txtTimeoutStatus->setText(e.timeoutStatus);
    for (int i = 0; i < kEsserCodes; ++i)
        lstCodigos->item(i)->setCheckState(e.codes[static_cast<std::size_t>(i)] ? Qt::Checked : Qt::Unchecked);
    m_panel->load(e.side);
}

EsserSettings EsserForm::values() const
{
    EsserSettings e;
    // An unselected combo reads -1.
    e.baudios = cboBaud->currentIndex();
    e.bits = cmbBits->currentIndex();
    e.parityIndex = cmbParidad->currentIndex();
    e.rs485 = cboRS485->currentIndex();
    e.timeoutError = txtTimeout->text();
    e.timeoutStatus = txtTimeoutStatus->text();
    for (int i = 0; i < kEsserCodes; ++i)
        e.codes[static_cast<std::size_t>(i)] = lstCodigos->item(i)->checkState() == Qt::Checked;
    e.side = m_panel->values();
    return e;
}

void EsserForm::UpdateRow(int fila)
{
    // Row 0 is the header row and is never updated.
    if (fila <= 0)
        return;
    mHayCambiosGrid[0] = true;
    m_points.UpdateRow(m_grid->grid(), fila);
}

void EsserForm::UpdateSelectedRows()
{
    // Runs UpdateRow on each selected row, and each run sets flag 0.
    core::forEachSelectedRow(m_grid->grid(), [this](int gridRow) { UpdateRow(gridRow); });
}

void EsserForm::EditaCelda(int keyAscii)
{
    // Only columns without a value list open the editor on a key.
    if (m_grid->conLista(m_grid->grid().Col()) == core::kFreeEntry)
        m_grid->Celda_Editar(keyAscii);
}

bool EsserForm::grid_MouseDown(Qt::MouseButton button, int row, int col, QPoint pos)
{
    if (button != Qt::RightButton)
        return false;
    // The menus follow a fixed order with the first slot empty, so a cell given that menu opens
    // nothing.
    const MenuClick click =
        openValueMenu(*m_grid, esserValueMenus(), {nullptr, popmnuEdicion, popmnuEnum, popmnuDZC, popmnuSiNo}, row, col, pos);
    // A click that names no column keeps the previous target column.
    if (click.column >= 0)
        m_colPopup = click.column;
    // Every right click is taken, whether or not a menu opened.
    return true;
}

void EsserForm::assign(int columnIndex, const QString& val)
{
    core::AsignaColumnaSeleccion(m_grid->grid(), columnIndex, val, mHayCambiosGrid[0]);
    UpdateSelectedRows();
}

void EsserForm::mnuEnum_Click()
{
    // Upper bound for each column: 9999 for zone, 32 for detector, the top Modbus address for
    // AddMB, 10000 otherwise.
    const double bound = m_colPopup == kEsserColZone       ? 9999
                         : m_colPopup == kEsserColDetector ? 32
                         : m_colPopup == kEsserColAddMB    ? kEsserMaxAddress
                                                           : 10000;
    core::GridModel& g = m_grid->grid();
    // Numbers the last right-clicked column, then refreshes the selected rows.
    core::AutoEnumera(g, m_colPopup, g.text(0, m_colPopup), mHayCambiosGrid[0], bound, services());
    UpdateSelectedRows();
}

void EsserForm::cmdInsertar_Click()
{
    // A row is inserted only on the points tab; elsewhere only the editor call runs.
    if (mGridActual() == 0) {
        core::GridModel& g = m_grid->grid();
        const EsserCaptions& c = m_points.captions();
        core::InsertaFilaGrid(g, mHayCambiosGrid[0]);
        const int r = g.Row();
        // The new row is a data row with the first DZC, third E/S, first A/D and first yes/no
        // caption.
        g.setText(r, kEsserColType, c.type0);
        g.setText(r, kEsserColDzc, c.dzc[0]);
        g.setText(r, kEsserColES, c.es[2]);
        g.setText(r, kEsserColAD, c.ad[0]);
        g.setText(r, kEsserColActive, c.siNo[0]);
        UpdateRow(r);
    }
    // The type column is current: no editor opens.
    EditaCelda(core::kEnter);
}

void EsserForm::moveRow(bool arriba)
{
    // Flag 0 is set even when nothing could move.
    core::MueveFilasGrid(m_grid->grid(), arriba, false);
    mHayCambiosGrid[0] = true;
}

void EsserForm::beforeValidate()
{
    // A cell still being edited is committed before the checks read the grid.
    finishGridEdit(*m_grid);
}

bool EsserForm::ValidaDatos()
{
    return gridCheckPasses(m_points.ValidaDatos(m_grid->grid()), *m_grid, kPointsTab);
}

bool EsserForm::GrabaConfig()
{
    const EsserSettings e = values();
    // The project takes the new IP before saving, so it holds even when the save fails.
    services().project.IPNueva = e.side.ip;
    return e.save(services().settings);
}

bool EsserForm::GrabaDat()
{
    return m_points.GrabaDat(m_grid->grid());
}

EsserImage EsserForm::gatewayImage()
{
    // Built from the form's current values, not the saved settings, with the clock's time.
    return esserFile(values(), m_grid->grid(), services().clock.now());
}

core::FrameBytes EsserForm::gatewayContent()
{
    return gatewayImage().content;
}

void EsserForm::GeneraFichero()
{
    EsserImage image;
    {
        // The wait cursor lasts only while the image is built, not while the notice shows.
        WaitCursor wait;
        image = gatewayImage();
    }
    // Without a point there is nothing to send: the earlier file stays as it was.
    if (image.noPoints) {
        showNotice(Traduce(QStringLiteral("NPuntosConfigurados>0")), 2);
        return;
    }
    // The message counts the listed signals: the points plus the status types in use.
    writeQuenderlinFile(image.content,
                        {Traduce(QStringLiteral("Puntos")) + QString::number(image.signalList) + QStringLiteral(". \r")});
}

} // namespace orv::gw::esser
