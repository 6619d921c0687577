/*
 * Builds and drives the EDP configuration form: a connection tab with the Modbus panel, the EDP
 * line settings and the gateway version, then a point table tab and a coding table tab.
 * runLoadSteps fills the menus, the coding table, the stored settings and the point rows in that
 * order, then applies the version and the coding choice. Every edit to the point grid passes
 * through UpdateRow, which sets the grid change flag and lets m_points put the row right. For the
 * base form's checks, beforeValidate commits the open cell and drops empty rows, ValidaDatos
 * checks the points and the priorities, and values() joins the controls with the loaded keys for
 * saving and for the gateway file.
 */
#include "gateways/edp/edpform.h"

#include "core/columns.h"
#include "core/gridops.h"
#include "core/text.h"
#include "core/services.h"
#include "core/widgets/gridwidget.h"
#include "gateways/common/maptab.h"
#include "gateways/common/modbuspanel.h"
#include "gateways/common/pointtableform.h"
#include "gateways/edp/edpfile.h"
#include "gateways/edp/edpimportdialog.h"
#include "gateways/edp/edpvaluemenus.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orv::gw::edp {

namespace {

using core::GridModel;

// Tab indices are zero-based and follow the addTab order below.
constexpr int kPointsTab = 1;
constexpr int kCodingTab = 2;

// The coding table's columns; the titles of columns 1 and 2 follow the coding.
constexpr core::ColumnDef kCodingColumns[kCodingCols] = {
    {"Element", kCodingWidths[0], GridModel::CenterCenter, core::kLocked, 0, 0, {}, {}},
    {"Bit", kCodingWidths[1], GridModel::CenterCenter, core::kLocked, 0, 0, {}, {}},
    {"Bit coded Status in Modbus register", kCodingWidths[2], GridModel::LeftCenter, core::kLocked, 0, 0, {}, {}},
    {"", kCodingWidths[3], GridModel::CenterCenter, core::kLocked, 0, 0, {}, {}},
    {"Value", kCodingWidths[4], GridModel::CenterCenter, core::kLocked, 0, 0, {}, {}},
    {"Value to write in Modbus register to execute Command",
     kCodingWidths[5],
     GridModel::LeftCenter,
     core::kLocked,
     0,
     0,
     {},
     {}},
};

QComboBox* dropDown(QWidget* parent, const QStringList& items)
{
    auto* c = new QComboBox(parent);
    c->addItems(items);
    return c;
}

} // namespace

EdpForm::EdpForm(core::Services& services, QWidget* parent) : ConfigForm(services, kEdp, parent), m_points(services)
{
    auto* connection = new QWidget(this);
    // The Modbus side of the connection tab lives in ModbusPanel, and its values come back through
    // m_panel->values() in values().
    m_panel = new ModbusPanel(*this, edpModbusParams(), connection);

    auto* edp = new QGroupBox(QStringLiteral(" EDP "), connection);
    cboBaud = dropDown(edp, edpBauds());
    cboRS485 = dropDown(edp, rs485Items());
    txtResynchTime = numberField(edp, 5, 60);
    txtTimeout = numberField(edp, 5, 60);
    txtTxDelay = numberField(edp, 5, 60);
    chkBitmap = new QCheckBox(QStringLiteral("Modbus registers as bitmap"), edp);
    auto* edpGrid = new QGridLayout(edp);
    edpGrid->addWidget(new QLabel(Traduce(QStringLiteral("Baudios")), edp), 0, 0, 1, 2);
    edpGrid->addWidget(cboBaud, 1, 0, 1, 2);
    edpGrid->addWidget(new QLabel(Traduce(QStringLiteral("Conexion")), edp), 2, 0, 1, 2);
    edpGrid->addWidget(cboRS485, 3, 0, 1, 2);
    // Each number field sits in column 0 with its label beside it in column 1. line keeps counting
    // so the checkbox and the stretch land below them.
    const std::pair<QLineEdit*, const char*> fields[] = {
        {txtResynchTime, "Resynch. time"}, {txtTimeout, "Timeout Comm. Error"}, {txtTxDelay, "Transmition Delay"}};
    int line = 4;
    for (const auto& [edit, label] : fields) {
        edpGrid->addWidget(edit, line, 0);
        edpGrid->addWidget(new QLabel(QString::fromLatin1(label), edp), line, 1);
        ++line;
    }
    edpGrid->addWidget(chkBitmap, line, 0, 1, 2);
    describeStoredKey(QStringLiteral("Baudios"), Traduce(QStringLiteral("Baudios")), cboBaud);
    describeStoredKey(QStringLiteral("RS485"), Traduce(QStringLiteral("Conexion")), cboRS485);
    describeKey(QStringLiteral("ResynchTime"), QStringLiteral("Resynch. time"), txtResynchTime);
    describeKey(QStringLiteral("TimeoutError"), QStringLiteral("Timeout Comm. Error"), txtTimeout);
    describeKey(QStringLiteral("TxDelay"), QStringLiteral("Transmition Delay"), txtTxDelay);
    edpGrid->setRowStretch(line + 1, 1);

    cboVersion = dropDown(connection, edpVersions());
    auto* version = new QVBoxLayout;
    version->addWidget(new QLabel(QStringLiteral("Gateway version"), connection));
    version->addWidget(cboVersion);
    version->addStretch(1);

    auto* edpColumn = new QVBoxLayout;
    edpColumn->addWidget(edp);
    edpColumn->addStretch(1);
    auto* tabRow = new QHBoxLayout(connection);
    tabRow->addWidget(m_panel);
    tabRow->addLayout(edpColumn);
    tabRow->addLayout(version);
    tabRow->addStretch(1);

    watchCombo(cboBaud, Traduce(QStringLiteral("Baudios")));
    watchCombo(cboRS485, QStringLiteral("RS232/RS485"));
    // The accepted ranges are resynch 0..86400 s, timeout 5..120 s and delay 1..100 ms, matching
    // the help texts.
    watchRange(*this, txtResynchTime,
               QStringLiteral("Time for triggering resynchronization on next reception of Sum Counter frame "
                              "(0-Disabled, 1..86400 s)"),
               {0, 86400});
    watchRange(*this, txtTimeout, QStringLiteral("Timeout for communication error 5..120 s"), {5, 120});
    watchRange(*this, txtTxDelay, QStringLiteral("Delay between Rx and Tx 1..100 ms"), {1, 100});
    // Switching the coding is a change of the settings like any other.
    watchCheck(chkBitmap, QStringLiteral("Modbus registers can be coded as a bitmap (several states can be read) or "
                                         "as a value (just one state, depending on priority)."));
    // Toggling, whether by the user or by setChecked during loading, retitles the coding tab and
    // rewrites its bit and status texts.
    connect(chkBitmap, &QCheckBox::toggled, this, &EdpForm::chkBitmap_Click);
    watchCombo(cboVersion, QStringLiteral("Select the Gateway Model. Modifies maximum number of available Points."));
    // activated fires only on a user choice, even when the same item is chosen again. Loading
    // therefore calls cboVersion_Click itself.
    connect(cboVersion, &QComboBox::activated, this, &EdpForm::cboVersion_Click);

    auto* points = new QWidget(this);
    m_grid = new core::GridWidget(points);
    // Ties the grid's modified state to change flag 0, the same flag that the edits below set.
    m_grid->setModified(mHayCambiosGrid.flag(0));
    m_grid->setColumnTable(&m_points.gridColumns());
    connect(m_grid, &core::GridWidget::cellEntered, this, [this](int, int, const QString& helpText) { setHelp(helpText); });
    // Every commit of a cell (focus, leaving the cell, scrolling) puts its row right again.
    m_grid->onEditEnded = [this](int gridRow) { UpdateRow(gridRow); };
    // The activity column counts as numeric there, so a digit typed in it opens nothing.
    setModbusColumnKeys(*m_grid, m_points.gridColumns(), mHayCambiosGrid[0], kColAddMB, kColActive, false);
    // Only right clicks are taken and reported as handled; other buttons go on to the grid.
    m_grid->onMouseDown = [this](Qt::MouseButton button, int row, int col, QPoint pos) {
        return grid_MouseDown(button, row, col, pos);
    };
    // The move keys run the same Up and Down buttons as the toolbar.
    setRowMoveKeys(*m_grid, [this](bool arriba) { runTypeButton(arriba ? TypeButton::Up : TypeButton::Down); });
    auto* pointsLayout = new QVBoxLayout(points);
    pointsLayout->setContentsMargins(0, 0, 0, 0);
    pointsLayout->addWidget(m_grid);

    m_gridBit = new MapTab(*this, this);

    // The tabs are added in this order so that indices 1 and 2 match kPointsTab and kCodingTab.
    addTab(connection, Traduce(QStringLiteral("Conexion")), Traduce(QStringLiteral("ConfConexion")));
    addTab(points, Traduce(QStringLiteral("Puntos2")), Traduce(QStringLiteral("ConfPuntos")));
    addTab(m_gridBit, codingCaption(true), codingTooltip());

    // Import and the row buttons are shown only on the points tab.
    addTypeButton(TypeButton::Import, Traduce(QStringLiteral("Import")) + QStringLiteral("..."), {kPointsTab}, [this] {
        EdpImportDialog importer(this->services(), *this, this);
        importer.exec();
    });
    addTypeButton(TypeButton::Up, QString(), {kPointsTab}, [this] { moveRow(true); });
    addTypeButton(TypeButton::Down, QString(), {kPointsTab}, [this] { moveRow(false); });
    addTypeButton(TypeButton::Insert, QString(), {kPointsTab}, [this] { cmdInsertar_Click(); });
    addTypeButton(TypeButton::Delete, QString(), {kPointsTab}, [this] { cmdElimina_Click(); });
    m_gridBit->addCopyButton(kCodingTab);

    // The menus are created empty here; captionMenus fills them on every load.
    popmnuEdicion = new QMenu(this);
    popmnuEnum = new QMenu(this);
    popmnuDZC = new QMenu(this);
    popmnuPSIG = new QMenu(this);
    popmnuSiNo = new QMenu(this);
    popmnuType = new QMenu(this);
    popmnuES = new QMenu(this);

    setMinimumTwips(QSize(5400, 4510));
    // Called last, once every control and menu above exists.
    Form_Load(QString());
    m_panel->txtIp->setFocus();
}

int EdpForm::mTabActual() const
{
    return TabStrip1()->currentIndex() + 1;
}

void EdpForm::captionMenus()
{
    const auto add = [](QMenu* menu, const QString& caption) { return menu->addAction(caption); };
    // Each menu is cleared before refilling, so a repeated load does not add its actions twice.
    popmnuEdicion->clear();
    popmnuCortar = add(popmnuEdicion, QStringLiteral("&Cut"));
    popmnuCopiar = add(popmnuEdicion, QStringLiteral("&Copy"));
    popmnuPegar = add(popmnuEdicion, QStringLiteral("&Paste"));
    // Paste stays off until a row has been copied or cut during this load.
    popmnuPegar->setEnabled(false);
    connect(popmnuCopiar, &QAction::triggered, this, [this] {
        popmnuPegar->setEnabled(true);
        // Copying leaves the grid unchanged and so sets no change flag.
        core::CopiaFilaGrid(m_grid->grid(), mFilaCopiada);
    });
    // Cut and Paste count as changes at once: a close from the keyboard would otherwise drop
    // them without asking.
    connect(popmnuCortar, &QAction::triggered, this, [this] {
        popmnuPegar->setEnabled(true);
        core::CortaFilaGrid(m_grid->grid(), mFilaCopiada);
        mHayCambiosGrid[0] = true;
    });
    connect(popmnuPegar, &QAction::triggered, this, [this] {
        core::PegaFilaGrid(m_grid->grid(), mFilaCopiada);
        mHayCambiosGrid[0] = true;
    });
    popmnuEnum->clear();
    mnuEnum = add(popmnuEnum, Traduce(QStringLiteral("AutoEnumerar")) + QStringLiteral("..."));
    connect(mnuEnum, &QAction::triggered, this, &EdpForm::mnuEnum_Click);
    const EdpCaptions& c = m_points.captions();
    popmnuType->clear();
    mnuType = add(popmnuType, c.type0);
    popmnuDZC->clear();
    // Each action writes its own caption into the column recorded at the last right-click, across
    // the whole selection.
    for (std::size_t i = 0; i < c.dzc.size(); ++i) {
        mnuDZC[i] = add(popmnuDZC, c.dzc[i]);
        connect(mnuDZC[i], &QAction::triggered, this, [this, i] { assign(mColPopup, m_points.captions().dzc[i]); });
    }
    popmnuPSIG->clear();
    for (std::size_t i = 0; i < c.psig.size(); ++i) {
        mnuPSIG[i] = add(popmnuPSIG, c.psig[i]);
        connect(mnuPSIG[i], &QAction::triggered, this, [this, i] { assign(mColPopup, m_points.captions().psig[i]); });
    }
    popmnuSiNo->clear();
    // The Si/No actions always target the activity column, whatever column was clicked.
    for (std::size_t i = 0; i < c.siNo.size(); ++i) {
        mnuSiNo[i] = add(popmnuSiNo, c.siNo[i]);
        connect(mnuSiNo[i], &QAction::triggered, this, [this, i] { assign(kColActive, m_points.captions().siNo[i]); });
    }
    popmnuES->clear();
    for (std::size_t i = 0; i < c.es.size(); ++i)
        mnuES[i] = add(popmnuES, c.es[i]);
}

void EdpForm::runLoadSteps()
{
    // Clearing the copied row and then rebuilding the menus leaves Paste disabled again after a
    // reload.
    mFilaCopiada.clear();
    captionMenus();
    ConfigGridBit();
    CargaConfig();
    m_points.ConfigGrid(m_grid->grid());
    m_points.CargaDat(m_grid->grid());
    // setChecked in CargaConfig emits toggled only when the state changes, so the coding texts are
    // set here explicitly. The version is applied again after the points have loaded.
    cboVersion_Click();
    chkBitmap_Click();
}

void EdpForm::ConfigGridBit()
{
    // One fixed header row. The body rows are filled one coding row ahead, so body row i shows
    // coding row i+1.
    m_gridBit->setColumns(kCodingColumns, 1);
    m_gridBit->addRows(kCodingRows - 1, [](int row, int col) { return codingText(row + 1, col, true); });
    GridModel& g = m_gridBit->grid().grid();
    GridModel::Batch batch(g);
    // Columns 0 and 3 merge equal neighbouring cells.
    g.setMergeCol(0, true);
    g.setMergeCol(3, true);
    for (const int separator : kCodingSeparators) {
        g.setRowHeight(separator, kCodingSeparatorHeight);
        g.setBackground(separator, 1, separator, kCodingCols - 1, GridModel::kButtonFace);
    }
    // Column 3 is shaded from row 1 down to the last coding row.
    g.setBackground(1, 3, kCodingRows - 1, 3, GridModel::kButtonFace);
    g.setCurrent(1, 3);
}

void EdpForm::chkBitmap_Click()
{
    // The loop starts at row 0, so the header titles of columns 1 and 2 change along with the
    // body.
    const bool bitmap = chkBitmap->isChecked();
    TabStrip1()->setTabText(kCodingTab, codingCaption(bitmap));
    GridModel& g = m_gridBit->grid().grid();
    GridModel::Batch batch(g);
    for (int row = 0; row < kCodingRows; ++row) {
        for (const int col : {1, 2})
            g.setText(row, col, codingText(row, col, bitmap));
    }
}

void EdpForm::cboVersion_Click()
{
    // Choosing a version, or loading one, marks the connection as changed.
    mHayCambiosConexion = true;
    // The current maximum is passed to maxPointsOfVersion together with the chosen version text.
    m_maxPoints = maxPointsOfVersion(cboVersion->currentText(), m_maxPoints);
    setWindowTitle(Traduce(QStringLiteral("Configuracion")) + QStringLiteral(" ") + mNomProt()
                   + QStringLiteral(" - Max. Panels: 32 - Max. ") + Traduce(QStringLiteral("Puntos")) + QStringLiteral(" ")
                   + QString::number(m_maxPoints));
}

void EdpForm::CargaConfig()
{
    // m_loaded keeps every stored key, including those no control shows, so that values() can
    // carry them back.
    m_loaded = EdpSettings::load(services().settings);
    txtTimeout->setText(m_loaded.timeoutError);
    txtTxDelay->setText(m_loaded.txDelay);
    cboRS485->setCurrentIndex(m_loaded.rs485);
    cboBaud->setCurrentIndex(m_loaded.baudios);
    chkBitmap->setChecked(m_loaded.bitmap);
    txtResynchTime->setText(m_loaded.resynchTime);
    m_panel->load(m_loaded.side);
    // A stored version missing from the list gives index -1, which leaves the combo with no
    // selection and an empty current text.
    cboVersion->setCurrentIndex(static_cast<int>(edpVersions().indexOf(m_loaded.gatewayVersion)));
    // setCurrentIndex does not emit activated, so the title and the maximum are updated by this
    // call.
    cboVersion_Click();
}

EdpSettings EdpForm::values() const
{
    // Starting from the loaded settings keeps MaxRepsEDP, the priorities and the other keys
    // without a control unchanged.
    EdpSettings e = m_loaded;
    e.timeoutError = txtTimeout->text();
    e.txDelay = txtTxDelay->text();
    e.resynchTime = txtResynchTime->text();
    e.rs485 = cboRS485->currentIndex();
    e.baudios = cboBaud->currentIndex();
    e.bitmap = chkBitmap->isChecked();
    e.side = m_panel->values();
    e.gatewayVersion = cboVersion->currentText();
    return e;
}

void EdpForm::UpdateRow(int fila)
{
    // Row 0 is the header, so it never counts as an edit.
    if (fila <= 0)
        return;
    mHayCambiosGrid[0] = true;
    m_points.UpdateRow(m_grid->grid(), fila);
}

void EdpForm::UpdateSelectedRows()
{
    core::GridModel& g = m_grid->grid();
    // Nothing is updated while the current row is the header.
    if (g.Row() <= 0)
        return;
    core::GridModel::Batch batch(g);
    // Hidden rows in the selection are left as they are. The Batch groups all the row updates into
    // one.
    for (int r = g.selTop(); r <= g.selBottom(); ++r) {
        if (g.isRowVisible(r))
            UpdateRow(r);
    }
}

bool EdpForm::grid_MouseDown(Qt::MouseButton button, int row, int col, QPoint pos)
{
    if (button != Qt::RightButton)
        return false;
    // The column is recorded only when the click opened a menu for a column, so mColPopup
    // otherwise keeps its last value.
    const MenuClick click = openValueMenu(*m_grid, edpValueMenus(),
                                          {nullptr, popmnuEdicion, popmnuEnum, popmnuDZC, popmnuPSIG, popmnuSiNo}, row, col, pos);
    if (click.column >= 0)
        mColPopup = click.column;
    return true;
}

void EdpForm::assign(int columnIndex, const QString& val)
{
    core::AsignaColumnaSeleccion(m_grid->grid(), columnIndex, val, mHayCambiosGrid[0]);
    UpdateSelectedRows();
}

void EdpForm::mnuEnum_Click()
{
    // The upper bounds are 32 for panel and detector, 9999 for zone, 30000 for the Modbus address
    // and 10000 for any other column.
    const double bound = mColPopup == kColPanel || mColPopup == kColDetector ? 32
                         : mColPopup == kColZone                             ? 9999
                         : mColPopup == kColAddMB                            ? 30000
                                                                             : 10000;
    core::GridModel& g = m_grid->grid();
    // The column's header text is passed along with the bound. The numbered rows are then put
    // right again.
    core::AutoEnumera(g, mColPopup, g.text(0, mColPopup), mHayCambiosGrid[0], bound, services());
    UpdateSelectedRows();
}

void EdpForm::cmdInsertar_Click()
{
    core::GridModel& g = m_grid->grid();
    const EdpCaptions& c = m_points.captions();
    // A new row gets fixed default captions and then goes through UpdateRow, which also sets the
    // change flag.
    core::InsertaFilaGrid(g, mHayCambiosGrid[0]);
    const int r = g.Row();
    g.setText(r, kColType, c.type0);
    g.setText(r, kColEdpType, c.dzc[4]);
    g.setText(r, kColES, c.es[2]);
    g.setText(r, kColActive, c.siNo[0]);
    UpdateRow(r);
}

void EdpForm::cmdElimina_Click()
{
    core::BorraFilasGrid(m_grid->grid(), m_grid->txtEdit(), mHayCambiosGrid[0], true);
}

void EdpForm::moveRow(bool arriba)
{
    core::MueveFilasGrid(m_grid->grid(), arriba, false);
    mHayCambiosGrid[0] = true;
}

void EdpForm::FinEdicionCelda()
{
    // The open editor is committed first, so that UpdateRow sees the committed text of the current
    // row.
    m_grid->FinEdicionCelda();
    UpdateRow(m_grid->grid().Row());
}

void EdpForm::beforeValidate()
{
    FinEdicionCelda();
    // Empty rows are removed before the checks, so they never count as points.
    core::QuitaFilasVaciasGrid(m_grid->grid());
}

bool EdpForm::ValidaDatos()
{
    core::GridModel& g = m_grid->grid();
    // One active row is enough to mark the grid as changed, and the scan stops there.
    for (int r = 1; r < g.Rows(); ++r) {
        // The check puts every active row right first.
        if (core::leadingNumber(g.text(r, kColActive)) > 0) {
            mHayCambiosGrid[0] = true;
            break;
        }
    }
    // The points stand on the second tab; the tab shown stays as it is.
    if (!gridCheckPasses(m_points.ValidaDatos(g, m_maxPoints), *m_grid, 1, FaultTab::Keep))
        return false;
    // Value coding tells the states apart by their priorities alone.
    if (!chkBitmap->isChecked()) {
        if (const std::optional<int> twice = duplicatedPriority(m_loaded.priorities)) {
            showNotice(priorityDuplicatedText(*twice), 3);
            return false;
        }
    }
    return true;
}

bool EdpForm::GrabaConfig()
{
    const EdpSettings e = values();
    // The project's IP is taken from the form before saving and is kept even if the save fails.
    services().project.IPNueva = e.side.ip;
    return e.save(services().settings);
}

bool EdpForm::GrabaDat()
{
    return m_points.GrabaDat(m_grid->grid());
}

EdpImage EdpForm::gatewayImage()
{
    return edpImage(services(), values(), m_grid->grid());
}

core::FrameBytes EdpForm::gatewayContent()
{
    // Without a point nothing is written: the generation says so.
    EdpImage image = gatewayImage();
    // An empty byte set stands for an image with no points.
    return image.pointCount == 0 ? core::FrameBytes{} : std::move(image.content);
}

void EdpForm::GeneraFichero()
{
    writeEdpFile(services(), gatewayImage(), fieldNamer());
}

} // namespace orv::gw::edp
