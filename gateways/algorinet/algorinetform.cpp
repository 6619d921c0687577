/*
 * Provides the Algorinet configuration dialog: a connection tab holding the Modbus panel and the
 * Algorinet timings, and three grid tabs for points, events and commands. Grid key and mouse
 * events go to the functions in algorinetediting, and the form opens the cell editor or a popup
 * menu as they answer. The column a right click records in mColPopup is the one the menu items
 * later write. Loading runs through runLoadSteps. Saving runs beforeValidate, ValidaDatos,
 * GrabaConfig and GrabaDat, and per-table change flags in mHayCambiosGrid record edits. Generation
 * builds the image through algorinetImage.
 */
#include "gateways/algorinet/algorinetform.h"

#include "core/gridops.h"
#include "gateways/algorinet/algorinetediting.h"
#include "gateways/algorinet/algorinetfile.h"
#include "core/services.h"
#include "core/text.h"
#include "core/twips.h"
#include "core/widgets/gridwidget.h"
#include "gateways/common/modbuspanel.h"

#include <QAction>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orv::gw::algorinet {

namespace {

using core::GridModel;

// The tab index given to the Insert and Delete buttons; the connection tab is index 0.
constexpr int kPointsTab = 1;

} // namespace

AlgorinetForm::AlgorinetForm(core::Services& services, QWidget* parent)
    : ConfigForm(services, kAlgorinet, parent), m_points(services)
{
    auto* connection = new QWidget(this);
    m_panel = new ModbusPanel(*this, algorinetModbusParams(), connection);

    auto* box = new QGroupBox(QStringLiteral(" Algorinet "), connection);
    txtTimeout = numberField(box, 5, 60);
    txtPollRate = numberField(box, 5, 60);
    txtNPanel = numberField(box, 3, 60);
    auto* boxForm = new QFormLayout(box);
    boxForm->addRow(new QLabel(QStringLiteral("RS232:"), box), new QLabel(QStringLiteral("9600 - 8-E-1"), box));
    boxForm->addRow(QStringLiteral("Timeout err. com."), txtTimeout);
    boxForm->addRow(QStringLiteral("Poll rate"), txtPollRate);
    describeKey(QStringLiteral("TimeoutResponse_ms"), QStringLiteral("Timeout err. com."), txtTimeout);
    describeKey(QStringLiteral("PollRate_ms"), QStringLiteral("Poll rate"), txtPollRate);
    // The gateway's own panel number: never shown, never filled, so the file carries 0.
    auto* panelLabel = new QLabel(QStringLiteral("Panel number"), box);
    boxForm->addRow(panelLabel, txtNPanel);
    panelLabel->hide();
    txtNPanel->hide();
    // Both keys read as 0 when missing, as a new project has them.
    watchRange(*this, txtTimeout, QStringLiteral("Time to wait for answer from Algorinet in ms"), {100, 30000});
    watchRange(*this, txtPollRate, QStringLiteral("Rate at which the Algorinet panel will be polled in ms"), {100, 30000});

    auto* right = new QVBoxLayout;
    right->addWidget(box);
    right->addStretch(1);
    auto* row = new QHBoxLayout(connection);
    row->addWidget(m_panel);
    row->addLayout(right, 1);

    // The connection tab comes first, so grid t is added as tab t + 1.
    addTab(connection, Traduce(QStringLiteral("Conexion")), Traduce(QStringLiteral("ConfConexion")));
    const QString captions[] = {Traduce(QStringLiteral("Puntos2")), QStringLiteral("Events/Status"), QStringLiteral("Commands")};
    const QString tooltips[] = {Traduce(QStringLiteral("ConfPuntos")), QStringLiteral("Events/Status to receive"),
                                QStringLiteral("Commands to send")};
    for (int t = 0; t < 3; ++t) {
        auto* page = new QWidget(this);
        auto* g = new core::GridWidget(page);
        m_grids[static_cast<std::size_t>(t)] = g;
        // Each grid reports its edits into the flag of its own table.
        g->setModified(mHayCambiosGrid.flag(t));
        // The points grid takes the column table of m_points; the side tables use the form's own
        // tables.
        g->setColumnTable(t == kPointTable ? &m_points.gridColumns() : &mTableColumns[static_cast<std::size_t>(t)]);
        connect(g, &core::GridWidget::cellEntered, this, [this](int, int, const QString& helpText) { setHelp(helpText); });
        g->onMouseDown = [this, t](Qt::MouseButton button, int r, int c, QPoint pos) {
            return grid_MouseDown(t, button, r, c, pos);
        };
        g->onGridKey = [this, t](int& key) { return grid_KeyPress(t, key); };
        // A double click opens the editor only where doubleClickEdits allows for this table.
        g->canEdit = [t](int r, int c) { return doubleClickEdits(static_cast<Tabla>(t), r, c); };
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(g);
        addTab(page, captions[t], tooltips[t]);
    }
    addTypeButton(TypeButton::Insert, Traduce(QStringLiteral("&Insertar")), {kPointsTab}, [this] { cmdInsertar_Click(); });
    addTypeButton(TypeButton::Delete, Traduce(QStringLiteral("&Eliminar")), {kPointsTab}, [this] { cmdElimina_Click(); });
    createMenus();

    setMinimumTwips(QSize(5400, 4510));
    // It opens larger than its minimum, room for the points table's columns.
    resize(minimumSize().expandedTo(QSize(core::twipsToPixels(12135), core::twipsToPixels(8265))));
    // The title shows the protocol name and the point limit kMaxAddMB.
    Form_Load(QStringLiteral(" - ") + mNomProt() + QStringLiteral(" - Max.") + Traduce(QStringLiteral("Puntos"))
              + QString::number(kMaxAddMB));
    m_panel->txtIp->setFocus();
}

int AlgorinetForm::mTabActual() const
{
    // The tab shown, numbered from 1.
    return TabStrip1()->currentIndex() + 1;
}

void AlgorinetForm::createMenus()
{
    popmnuEdicion = new QMenu(this);
    popmnuCortar = popmnuEdicion->addAction(QStringLiteral("&Cut"));
    popmnuCopiar = popmnuEdicion->addAction(QStringLiteral("&Copy"));
    popmnuPegar = popmnuEdicion->addAction(QStringLiteral("&Paste"));
    // Paste stays disabled until a Copy or Cut fills mFilaCopiada.
    popmnuPegar->setEnabled(false);
    GridModel& pointRows = grid(kPointTable).grid();
    connect(popmnuCopiar, &QAction::triggered, this, [this, &pointRows] {
        popmnuPegar->setEnabled(true);
        // Copy leaves the table as it is, so it sets no change flag.
        core::CopiaFilaGrid(pointRows, mFilaCopiada);
    });
    // Cut and Paste change the table: they count as changes, so that closing asks first.
    connect(popmnuCortar, &QAction::triggered, this, [this, &pointRows] {
        popmnuPegar->setEnabled(true);
        core::CortaFilaGrid(pointRows, mFilaCopiada);
        mHayCambiosGrid[kPointTable] = true;
    });
    connect(popmnuPegar, &QAction::triggered, this, [this, &pointRows] {
        core::PegaFilaGrid(pointRows, mFilaCopiada);
        mHayCambiosGrid[kPointTable] = true;
    });

    popmnuType = new QMenu(this);
    // One action per point type 0..kMaxType, hidden where enMenu is false; the data is empty for a
    // type without an event code.
    for (int t = 0; t <= kMaxType; ++t) {
        const TipoPunto& type = kPointTypes[static_cast<std::size_t>(t)];
        QAction* a = popmnuType->addAction(QString::fromLatin1(type.caption));
        // The menu item carries the panel's event code of the type.
        a->setData(type.codeValue >= 0 ? QString::number(type.codeValue) : QString());
        a->setVisible(type.enMenu);
        connect(a, &QAction::triggered, this, [this, t] { mnuType_Click(t); });
        mnuType[static_cast<std::size_t>(t)] = a;
    }
    // Yes/no items pass their index to mnuSiNo_Click, which picks the caption by that index.
    const AlgorinetCaptions& c = m_points.captions();
    popmnuSiNo = new QMenu(this);
    for (std::size_t i = 0; i < c.siNo.size(); ++i) {
        mnuSiNo[i] = popmnuSiNo->addAction(c.siNo[i]);
        connect(mnuSiNo[i], &QAction::triggered, this, [this, i] { mnuSiNo_Click(static_cast<int>(i)); });
    }
    popmnuES = new QMenu(this);
    for (std::size_t i = 0; i < c.es.size(); ++i)
        mnuES[i] = popmnuES->addAction(c.es[i]);
    popmnuAD = new QMenu(this);
    for (std::size_t i = 0; i < c.ad.size(); ++i)
        mnuAD[i] = popmnuAD->addAction(c.ad[i]);
    popmnuEnum = new QMenu(this);
    mnuEnum = popmnuEnum->addAction(Traduce(QStringLiteral("AutoEnumerar")) + QStringLiteral("..."));
    connect(mnuEnum, &QAction::triggered, this, &AlgorinetForm::mnuEnum_Click);
}

void AlgorinetForm::runLoadSteps()
{
    // The copy buffer from a previous load is dropped, so Paste cannot bring in old rows.
    mFilaCopiada.clear();
    CargaConfig();
    // The points grid is configured before its data is loaded into it.
    m_points.ConfigGrid(grid(kPointTable).grid());
    m_points.CargaDat(grid(kPointTable).grid());
    CargaTabla(kEventTable);
    CargaTabla(kCommandTable);
    GridModel& pointRows = grid(kPointTable).grid();
    // With data rows, the first row's type cell becomes current.
    if (pointRows.Rows() > 1)
        pointRows.setCurrent(1, kColType);
}

void AlgorinetForm::CargaTabla(Tabla tbl)
{
    core::GridWidget& g = grid(tbl);
    // The columns are set before the file loads so the rows land in a configured grid.
    configureTable(g.grid(), mTableColumns[static_cast<std::size_t>(tbl)], tbl, services().language);
    // A missing table has been reported; the form works on with the title row alone.
    g.CargaGridFichero(tableFile(tbl), services());
    if (g.grid().Rows() > 1)
        g.grid().setCurrent(1, kColValue);
}

void AlgorinetForm::CargaConfig()
{
    const AlgorinetSettings a = AlgorinetSettings::load(services().settings);
    txtTimeout->setText(a.timeoutResponse);
    txtPollRate->setText(a.pollRate);
    m_panel->load(a.side);
}

AlgorinetSettings AlgorinetForm::values() const
{
    // Only the Modbus side and the two timing fields come from the form; the other fields keep
    // their defaults, and algorinetImage reads the hidden keys.
    AlgorinetSettings a;
    a.side = m_panel->values();
    a.timeoutResponse = txtTimeout->text();
    a.pollRate = txtPollRate->text();
    return a;
}

void AlgorinetForm::UpdateRow(int fila)
{
    // Row 0 is the title row and is never updated.
    if (fila <= 0)
        return;
    // The row is flagged as changed before m_points recomputes it.
    mHayCambiosGrid[kPointTable] = true;
    m_points.UpdateRow(grid(kPointTable).grid(), fila);
}

void AlgorinetForm::UpdateSelectedRows()
{
    core::forEachSelectedRow(grid(kPointTable).grid(), [this](int gridRow) { UpdateRow(gridRow); });
}

void AlgorinetForm::EditaCelda(int tbl, int keyAscii)
{
    core::GridWidget& g = grid(tbl);
    // List and locked columns never open the free-text editor.
    if (g.conLista(g.grid().Col()) == core::kFreeEntry)
        g.Celda_Editar(keyAscii);
}

void AlgorinetForm::FinEdicionCelda(int tbl)
{
    grid(tbl).FinEdicionCelda();
}

void AlgorinetForm::showMenu(int tbl, QMenu* menu, QPoint pos, int rightTwips)
{
    grid(tbl).popupMenu(menu, pos, rightTwips);
}

bool AlgorinetForm::grid_KeyPress(int tbl, int& key)
{
    core::GridWidget& g = grid(tbl);
    const core::Columnas& gridColumns =
        tbl == kPointTable ? m_points.gridColumns() : mTableColumns[static_cast<std::size_t>(tbl)];
    // tableKey may rewrite key; only an OpenEditor answer opens the editor, with the rewritten
    // key.
    if (tableKey(g.grid(), gridColumns, static_cast<Tabla>(tbl), key, mHayCambiosGrid[tbl]) == KeyOutcome::OpenEditor)
        EditaCelda(tbl, key);
    // Always false, whatever tableKey decided.
    return false;
}

bool AlgorinetForm::grid_MouseDown(int tbl, Qt::MouseButton button, int row, int col, QPoint pos)
{
    // Only the right button is handled here; other buttons return false.
    if (button != Qt::RightButton)
        return false;
    const RightClick click = rightClick(grid(tbl).grid(), static_cast<Tabla>(tbl), row, col);
    // A click that did nothing keeps the previous popup column.
    if (click.colPopup >= 0)
        mColPopup = click.colPopup;
    switch (click.menu) {
    case Menu::Edit: showMenu(tbl, popmnuEdicion, pos, click.menuRightTwips); break;
    case Menu::Tipo: showMenu(tbl, popmnuType, pos, click.menuRightTwips); break;
    case Menu::Enumera: showMenu(tbl, popmnuEnum, pos, click.menuRightTwips); break;
    case Menu::SiNo: showMenu(tbl, popmnuSiNo, pos, click.menuRightTwips); break;
    case Menu::Nothing: break;
    }
    // An open cell editor gets an Enter key through EditaCelda after the click.
    if (click.colPopup >= 0 && grid(tbl).txtEdit().isShown())
        EditaCelda(tbl, core::kEnter);
    return true;
}

void AlgorinetForm::mnuType_Click(int type)
{
    // Writes the type caption into the recorded column across the selection, then recomputes each
    // selected row from its new type.
    core::AsignaColumnaSeleccion(grid(kPointTable).grid(), mColPopup,
                                 QString::fromLatin1(kPointTypes[static_cast<std::size_t>(type)].caption),
                                 mHayCambiosGrid[kPointTable]);
    UpdateSelectedRows();
}

void AlgorinetForm::mnuSiNo_Click(int index)
{
    // Always the Activa column, across the selection.
    core::AsignaColumnaSeleccion(grid(kPointTable).grid(), kColActive, m_points.captions().siNo[static_cast<std::size_t>(index)],
                                 mHayCambiosGrid[kPointTable]);
}

void AlgorinetForm::mnuEnum_Click()
{
    const int t = mGridActual();
    // A negative index means no grid is current, and nothing is numbered.
    if (t < 0)
        return;
    GridModel& g = grid(t).grid();
    // The column's title text names the enumeration, and the limit depends on the table and
    // column.
    core::AutoEnumera(g, mColPopup, g.text(0, mColPopup), mHayCambiosGrid[t], enumerateMaximum(static_cast<Tabla>(t), mColPopup),
                      services());
}

void AlgorinetForm::cmdInsertar_Click()
{
    // When a row was added, the editor opens on it as if Enter were pressed.
    if (insertRow(grid(kPointTable).grid(), mHayCambiosGrid[kPointTable], m_points.captions()))
        EditaCelda(kPointTable, core::kEnter);
}

void AlgorinetForm::cmdElimina_Click()
{
    core::GridWidget& g = grid(kPointTable);
    deleteRows(g.grid(), g.txtEdit(), mHayCambiosGrid[kPointTable]);
}

void AlgorinetForm::beforeValidate()
{
    // Open editors in all three tables are closed first, so typed text reaches the grids before
    // the checks; then empty point rows are removed.
    for (int t = 0; t < 3; ++t)
        FinEdicionCelda(t);
    core::QuitaFilasVaciasGrid(grid(kPointTable).grid());
}

bool AlgorinetForm::ValidaDatos()
{
    std::optional<AlgorinetFault> fault;
    {
        // The wait cursor lasts only for the check, not for the message that may follow.
        WaitCursor wait;
        fault = m_points.ValidaDatos(grid(kPointTable).grid(), grid(kEventTable).grid(), grid(kCommandTable).grid());
    }
    if (!fault)
        return true;
    // The failing cell is selected in its own table (table t stands on tab t + 1); the tab shown
    // stays as it is, so a side table's message says where its row stands.
    return gridCheckPasses(fault, grid(fault->tbl), fault->tbl + 1,
                           fault->tbl == kPointTable ? FaultTab::Keep : FaultTab::KeepAndName);
}

bool AlgorinetForm::GrabaConfig()
{
    const AlgorinetSettings a = values();
    // The new IP is recorded before the save, whatever the save returns.
    services().project.IPNueva = a.side.ip;
    return a.save(services().settings);
}

bool AlgorinetForm::GrabaDat()
{
    // The side tables are written only after the points, and a failure stops the save there.
    return m_points.GrabaDat(grid(kPointTable).grid()) && grid(kEventTable).GrabaGridFichero(tableFile(kEventTable), services())
           && grid(kCommandTable).GrabaGridFichero(tableFile(kCommandTable), services());
}

AlgorinetImage AlgorinetForm::gatewayImage()
{
    return algorinetImage(services(), values(), grid(kPointTable).grid(), grid(kEventTable).grid(), grid(kCommandTable).grid());
}

core::FrameBytes AlgorinetForm::gatewayContent()
{
    // Without a point entry nothing is written: the generation says so.
    AlgorinetImage image = gatewayImage();
    // An image without points gives empty content.
    return image.pointCount == 0 ? core::FrameBytes{} : std::move(image.content);
}

void AlgorinetForm::GeneraFichero()
{
    // The field namer names the form's fields in the written report.
    writeAlgorinetFile(services(), gatewayImage(), fieldNamer());
}

} // namespace orv::gw::algorinet
