#include "gateways/cerberus/cerberusform.h"

#include "core/gridops.h"
#include "core/services.h"
#include "core/widgets/gridwidget.h"
#include "gateways/cerberus/cerberusconnectiontab.h"
#include "gateways/cerberus/cerberusfile.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orv::gw::cerberus {

namespace {

// What a W gateway does with the clock registers, shown above its points.
const char* const kClockNote = " Add:1->dd, Add:2->mm, Add:3->yy, Add:4->hh, Add:5->nn, Add:6->wd, Add:7->1 to execute "
                               "the write date/time to Cerberus. (wd:1-Monday..7-Sunday)";

} // namespace

CerberusForm::CerberusForm(core::Services& services, Variant variant, QWidget* parent)
    : ConfigForm(services, kCerberusMK7022, parent), m_variant(variant), m_points(services, variant)
{
    m_connection = new CerberusConnectionTab(*this, variant, this);

    auto* pointsPage = new QWidget(this);
    auto* pointsLayout = new QVBoxLayout(pointsPage);
    pointsLayout->setContentsMargins(0, 0, 0, 0);
    if (variant == Variant::W) {
        auto* note = new QLabel(QString::fromLatin1(kClockNote), pointsPage);
        note->setWordWrap(true);
        pointsLayout->addWidget(note);
    }
    m_grid = new core::GridWidget(pointsPage);
    m_grid->setColumnas(&m_points.columnas());
    m_grid->setModificado(mHayCambiosGrid.flag(0));
    pointsLayout->addWidget(m_grid, 1);
    connect(m_grid, &core::GridWidget::celdaEntrada, this, [this](int, int, const QString& ayuda) { setHelp(ayuda); });

    addTab(m_connection, Traduce(QStringLiteral("Conexion")), Traduce(QStringLiteral("ConfConexion")));
    addTab(pointsPage, Traduce(QStringLiteral("Puntos2")), Traduce(QStringLiteral("ConfPuntos")));

    const QList<int> pointsTab{1};
    addTypeButton(TypeButton::Insert, QString(), pointsTab, [this] {
        core::InsertaFilaGrid(m_grid->grid(), mHayCambiosGrid[0]);
    });
    addTypeButton(TypeButton::Delete, QString(), pointsTab, [this] {
        core::BorraFilasGrid(m_grid->grid(), m_grid->txtEdit(), mHayCambiosGrid[0], true);
    });

    setMinimumTwips(QSize(5400, 4510));
    Form_Load(QString());
}

void CerberusForm::PasosDeCarga()
{
    CargaConfig();
    m_points.ConfigGrid(m_grid->grid());
    m_points.CargaDat(m_grid->grid());
    QString caption = Traduce(QStringLiteral("ConfCerbMK7022")) + QStringLiteral(" - Max.") + Traduce(QStringLiteral("Puntos"));
    caption += m_variant == Variant::W ? QStringLiteral("6000 - Writes enabled") : QStringLiteral("5000");
    setWindowTitle(caption);
}

void CerberusForm::CargaConfig()
{
    m_connection->load(CerberusSettings::load(services().settings, m_variant));
}

void CerberusForm::AntesDeValidar()
{
    m_grid->FinEdicionCelda();
    core::QuitaFilasVaciasGrid(m_grid->grid());
}

bool CerberusForm::ValidaDatos()
{
    const std::optional<FalloValidacion> fallo = m_points.ValidaDatos(m_grid->grid());
    if (!fallo)
        return true;
    aviso(fallo->mensaje, 2);
    TabStrip1()->setCurrentIndex(1);
    m_grid->grid().setCurrent(fallo->fila, fallo->columna);
    m_grid->grid().showRow(fallo->fila);
    m_grid->setFocus();
    return false;
}

bool CerberusForm::GrabaConfig()
{
    const CerberusSettings s = m_connection->values();
    services().project.IPNueva = s.side.ip;
    return s.save(services().settings);
}

bool CerberusForm::GrabaDat()
{
    return m_points.GrabaDat(m_grid->grid());
}

void CerberusForm::GeneraFichero()
{
    generateCerberusFile(services(), m_connection->values(), m_grid->grid());
}

} // namespace orv::gw::cerberus
