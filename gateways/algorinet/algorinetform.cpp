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
    // The gateway's own panel number: never shown, never filled, so the file carries 0.
    auto* panelLabel = new QLabel(QStringLiteral("Panel number"), box);
    boxForm->addRow(panelLabel, txtNPanel);
    panelLabel->hide();
    txtNPanel->hide();
    watchEdit(txtTimeout, QStringLiteral("Time to wait for answer from Algorinet in ms"),
              [this] { clampField(txtTimeout, 100, 30000); });
    watchEdit(txtPollRate, QStringLiteral("Rate at which the Algorinet panel will be polled in ms"),
              [this] { clampField(txtPollRate, 100, 30000); });

    auto* right = new QVBoxLayout;
    right->addWidget(box);
    right->addStretch(1);
    auto* row = new QHBoxLayout(connection);
    row->addWidget(m_panel);
    row->addLayout(right, 1);

    addTab(connection, Traduce(QStringLiteral("Conexion")), Traduce(QStringLiteral("ConfConexion")));
    const QString captions[] = {Traduce(QStringLiteral("Puntos2")), QStringLiteral("Events/Status"),
                                QStringLiteral("Commands")};
    const QString tooltips[] = {Traduce(QStringLiteral("ConfPuntos")), QStringLiteral("Events/Status to receive"),
                                QStringLiteral("Commands to send")};
    for (int t = 0; t < 3; ++t) {
        auto* page = new QWidget(this);
        auto* g = new core::GridWidget(page);
        m_grids[static_cast<std::size_t>(t)] = g;
        g->setModificado(mHayCambiosGrid.flag(t));
        g->setColumnas(t == kTablaPuntos ? &m_points.columnas() : &mColumnasTablas[static_cast<std::size_t>(t)]);
        connect(g, &core::GridWidget::celdaEntrada, this, [this](int, int, const QString& ayuda) { setHelp(ayuda); });
        g->onMouseDown = [this, t](Qt::MouseButton button, int r, int c, QPoint pos) {
            return grid_MouseDown(t, button, r, c, pos);
        };
        g->onGridKey = [this, t](int& key) { return grid_KeyPress(t, key); };
        g->puedeEditar = [t](int r, int c) { return dobleClicEdita(static_cast<Tabla>(t), r, c); };
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(g);
        addTab(page, captions[t], tooltips[t]);
    }
    addTypeButton(TypeButton::Insert, Traduce(QStringLiteral("&Insertar")), {kPointsTab}, [this] { cmdInsertar_Click(); });
    addTypeButton(TypeButton::Delete, Traduce(QStringLiteral("&Eliminar")), {kPointsTab}, [this] { cmdElimina_Click(); });
    creaMenus();

    setMinimumTwips(QSize(5400, 4510));
    // It opens larger than its minimum, room for the points table's columns.
    resize(minimumSize().expandedTo(QSize(core::twipsToPixels(12135), core::twipsToPixels(8265))));
    Form_Load(QStringLiteral(" - ") + mNomProt() + QStringLiteral(" - Max.") + Traduce(QStringLiteral("Puntos"))
              + QString::number(kMaxAddMB));
    m_panel->txtIp->setFocus();
}

int AlgorinetForm::mTabActual() const
{
    return TabStrip1()->currentIndex() + 1;
}

void AlgorinetForm::creaMenus()
{
    popmnuEdicion = new QMenu(this);
    popmnuCortar = popmnuEdicion->addAction(QStringLiteral("&Cut"));
    popmnuCopiar = popmnuEdicion->addAction(QStringLiteral("&Copy"));
    popmnuPegar = popmnuEdicion->addAction(QStringLiteral("&Paste"));
    popmnuPegar->setEnabled(false);
    GridModel& puntos = grid(kTablaPuntos).grid();
    connect(popmnuCopiar, &QAction::triggered, this, [this, &puntos] {
        popmnuPegar->setEnabled(true);
        core::CopiaFilaGrid(puntos, mFilaCopiada);
    });
    // Cut and Paste change the table: they count as changes, so that closing asks first.
    connect(popmnuCortar, &QAction::triggered, this, [this, &puntos] {
        popmnuPegar->setEnabled(true);
        core::CortaFilaGrid(puntos, mFilaCopiada);
        mHayCambiosGrid[kTablaPuntos] = true;
    });
    connect(popmnuPegar, &QAction::triggered, this, [this, &puntos] {
        core::PegaFilaGrid(puntos, mFilaCopiada);
        mHayCambiosGrid[kTablaPuntos] = true;
    });

    popmnuType = new QMenu(this);
    for (int t = 0; t <= kMaxTipo; ++t) {
        const TipoPunto& tipo = kTiposPunto[static_cast<std::size_t>(t)];
        QAction* a = popmnuType->addAction(QString::fromLatin1(tipo.caption));
        // The menu item carries the panel's event code of the type.
        a->setData(tipo.codigo >= 0 ? QString::number(tipo.codigo) : QString());
        a->setVisible(tipo.enMenu);
        connect(a, &QAction::triggered, this, [this, t] { mnuType_Click(t); });
        mnuType[static_cast<std::size_t>(t)] = a;
    }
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

void AlgorinetForm::PasosDeCarga()
{
    mFilaCopiada.clear();
    CargaConfig();
    m_points.ConfigGrid(grid(kTablaPuntos).grid());
    m_points.CargaDat(grid(kTablaPuntos).grid());
    CargaTabla(kTablaEventos);
    CargaTabla(kTablaComandos);
    GridModel& puntos = grid(kTablaPuntos).grid();
    if (puntos.Rows() > 1)
        puntos.setCurrent(1, kColTipo);
}

void AlgorinetForm::CargaTabla(Tabla tabla)
{
    core::GridWidget& g = grid(tabla);
    configTabla(g.grid(), mColumnasTablas[static_cast<std::size_t>(tabla)], tabla, services().language);
    // A missing table has been reported; the form works on with the title row alone.
    g.CargaGridFichero(ficheroTabla(tabla), services());
    if (g.grid().Rows() > 1)
        g.grid().setCurrent(1, kColValor);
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
    AlgorinetSettings a;
    a.side = m_panel->values();
    a.timeoutResponse = txtTimeout->text();
    a.pollRate = txtPollRate->text();
    return a;
}

void AlgorinetForm::UpdateRow(int fila)
{
    if (fila <= 0)
        return;
    mHayCambiosGrid[kTablaPuntos] = true;
    m_points.UpdateRow(grid(kTablaPuntos).grid(), fila);
}

void AlgorinetForm::UpdateSelectedRows()
{
    core::ParaFilasSeleccionadas(grid(kTablaPuntos).grid(), [this](int fila) { UpdateRow(fila); });
}

void AlgorinetForm::EditaCelda(int tabla, int keyAscii)
{
    core::GridWidget& g = grid(tabla);
    if (g.conLista(g.grid().Col()) == core::kEntradaLibre)
        g.Celda_Editar(keyAscii);
}

void AlgorinetForm::FinEdicionCelda(int tabla)
{
    grid(tabla).FinEdicionCelda();
}

void AlgorinetForm::showMenu(int tabla, QMenu* menu, QPoint pos, int rightTwips)
{
    grid(tabla).popupMenu(menu, pos, rightTwips);
}

bool AlgorinetForm::grid_KeyPress(int tabla, int& key)
{
    core::GridWidget& g = grid(tabla);
    const core::Columnas& columnas = tabla == kTablaPuntos ? m_points.columnas()
                                                          : mColumnasTablas[static_cast<std::size_t>(tabla)];
    if (teclaEnTabla(g.grid(), columnas, static_cast<Tabla>(tabla), key, mHayCambiosGrid[tabla]) == Tecla::Editar)
        EditaCelda(tabla, key);
    return false;
}

bool AlgorinetForm::grid_MouseDown(int tabla, Qt::MouseButton button, int row, int col, QPoint pos)
{
    if (button != Qt::RightButton)
        return false;
    const ClicDerecho clic = clicDerecho(grid(tabla).grid(), static_cast<Tabla>(tabla), row, col);
    if (clic.colPopup >= 0)
        mColPopup = clic.colPopup;
    switch (clic.menu) {
    case Menu::Edicion:
        showMenu(tabla, popmnuEdicion, pos, clic.derechaTwips);
        break;
    case Menu::Tipo:
        showMenu(tabla, popmnuType, pos, clic.derechaTwips);
        break;
    case Menu::Enumera:
        showMenu(tabla, popmnuEnum, pos, clic.derechaTwips);
        break;
    case Menu::SiNo:
        showMenu(tabla, popmnuSiNo, pos, clic.derechaTwips);
        break;
    case Menu::Ninguno:
        break;
    }
    if (clic.colPopup >= 0 && grid(tabla).txtEdit().isShown())
        EditaCelda(tabla, core::kEnter);
    return true;
}

void AlgorinetForm::mnuType_Click(int tipo)
{
    core::AsignaColumnaSeleccion(grid(kTablaPuntos).grid(), mColPopup,
                                 QString::fromLatin1(kTiposPunto[static_cast<std::size_t>(tipo)].caption),
                                 mHayCambiosGrid[kTablaPuntos]);
    UpdateSelectedRows();
}

void AlgorinetForm::mnuSiNo_Click(int index)
{
    core::AsignaColumnaSeleccion(grid(kTablaPuntos).grid(), kColActiva,
                                 m_points.captions().siNo[static_cast<std::size_t>(index)], mHayCambiosGrid[kTablaPuntos]);
}

void AlgorinetForm::mnuEnum_Click()
{
    const int t = mGridActual();
    if (t < 0)
        return;
    GridModel& g = grid(t).grid();
    core::AutoEnumera(g, mColPopup, g.text(0, mColPopup), mHayCambiosGrid[t], maximoEnumera(static_cast<Tabla>(t), mColPopup),
                      services());
}

void AlgorinetForm::cmdInsertar_Click()
{
    if (insertaFila(grid(kTablaPuntos).grid(), mHayCambiosGrid[kTablaPuntos], m_points.captions()))
        EditaCelda(kTablaPuntos, core::kEnter);
}

void AlgorinetForm::cmdElimina_Click()
{
    core::GridWidget& g = grid(kTablaPuntos);
    borraFilas(g.grid(), g.txtEdit(), mHayCambiosGrid[kTablaPuntos]);
}

void AlgorinetForm::AntesDeValidar()
{
    for (int t = 0; t < 3; ++t)
        FinEdicionCelda(t);
    core::QuitaFilasVaciasGrid(grid(kTablaPuntos).grid());
}

bool AlgorinetForm::ValidaDatos()
{
    std::optional<FalloAlgorinet> fallo;
    {
        WaitCursor wait;
        fallo = m_points.ValidaDatos(grid(kTablaPuntos).grid(), grid(kTablaEventos).grid(),
                                     grid(kTablaComandos).grid());
    }
    if (!fallo)
        return true;
    // The failing cell is selected in its own table (table t stands on tab t + 1); the tab shown
    // stays as it is.
    return gridCheckPasses(fallo, grid(fallo->tabla), fallo->tabla + 1, FaultTab::Keep);
}

bool AlgorinetForm::GrabaConfig()
{
    const AlgorinetSettings a = values();
    services().project.IPNueva = a.side.ip;
    return a.save(services().settings);
}

bool AlgorinetForm::GrabaDat()
{
    // The side tables are written only after the points, and a failure stops the save there.
    return m_points.GrabaDat(grid(kTablaPuntos).grid())
        && grid(kTablaEventos).GrabaGridFichero(ficheroTabla(kTablaEventos), services())
        && grid(kTablaComandos).GrabaGridFichero(ficheroTabla(kTablaComandos), services());
}

void AlgorinetForm::GeneraFichero()
{
    GeneraFicheroAlgorinet(services(), values(), grid(kTablaPuntos).grid(), grid(kTablaEventos).grid(),
                           grid(kTablaComandos).grid());
}

} // namespace orv::gw::algorinet
