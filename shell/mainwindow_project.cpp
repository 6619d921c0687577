// The main window's project commands: opening a project, the configuration form of its type, the
// signal table rebuild and the link settings dialog.
#include "shell/mainwindow.h"

#include "core/datafile.h"
#include "core/files.h"
#include "core/text.h"
#include "shell/linksettingsdialog.h"
#include "shell/viewercontrols.h"
#include "core/widgets/waitcursor.h"
#include "core/widgets/windowplace.h"
#include "core/helpers.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMdiArea>
#include <QScreen>

namespace orv::shell {

namespace {

// The form or builder of a row; a type with two layouts picks one by the data version of the
// project's data file (a missing file is reported there and gives the first layout).
template <class F> const F& variantOf(core::Services& s, const GatewayType& row, const F& first, const F& second)
{
    if (row.altDataVersion.isEmpty() || (!first && !second))
        return first;
    return core::VersionDatosProtocolo(s, row.number) == row.altDataVersion ? second : first;
}

} // namespace

void MainWindow::SeleccionaProyecto()
{
    const QString pathBefore = m_s.project.PathProyecto;
    const int typeBefore = m_s.project.ProtocoloActual;
    showProjectExplorer();
    // A bus viewer belongs to the project it was opened for (its caption, its log, whether the
    // type has that side): another project closes it as its close box does, so its button is
    // released and its monitor is no longer wanted.
    if (m_s.project.PathProyecto != pathBefore || m_s.project.ProtocoloActual != typeBefore)
        closeBusViewers();
    AplicaProyecto();
}

void MainWindow::AplicaProyecto()
{
    core::ProjectState& p = m_s.project;
    const bool open = p.ProtocoloActual != 0;
    if (open) {
        m_buttons.value(QStringLiteral("BusExt"))->setText(m_s.protocols.NombreProtocolo(p.ProtocoloActual).left(7));
        m_link.ConexionUDP = m_s.settings.LeeIniProyectoEntero(QStringLiteral("Console"), QStringLiteral("UDPConsole"), 0) != 0;
        m_link.PuertoUDP = core::leadingInt(
            m_s.settings.LeeIniProyecto(QStringLiteral("Console"), QStringLiteral("Port"), QStringLiteral("23")));
        const QString ip = core::NormalizaIP(m_s.settings.LeeIniProyecto(m_s.protocols.NombreProtocolo(0), QStringLiteral("IP"),
                                                                         QStringLiteral("192.168.100.100")));
        m_link.IPGateway = ip;
        p.IPNueva = ip;
        ActualizaBotonConexion();
    } else {
        p.NombreProyecto.clear();
        p.DescProyecto.clear();
    }
    ActualizaBarraEstado();
    for (const char* key : {"Config", "Connect", "Serial", "BusInt"})
        m_buttons.value(QString::fromLatin1(key))->setEnabled(open);
    const GatewayType* row = m_types.find(p.ProtocoloActual);
    for (const char* key : {"Signals", "BusExt"})
        m_buttons.value(QString::fromLatin1(key))->setEnabled(open && (!row || row->hasOtherSide));
}

void MainWindow::AbreConfiguracion()
{
    core::ProjectState& p = m_s.project;
    // A modeless form already open is brought forward; opening it again would drop its saves.
    if (m_modelessForm && m_modelessForm->isVisible()) {
        if (m_modelessForm->isMinimized())
            m_modelessForm->setWindowState(m_modelessForm->windowState() & ~Qt::WindowMinimized);
        m_modelessForm->raise();
        m_modelessForm->activateWindow();
        return;
    }
    p.ConfigModificada = false;
    const GatewayType* row = m_types.find(p.ProtocoloActual);
    if (!row) {
        activateWindow();
        return;
    }
    const auto& factory = variantOf(m_s, *row, row->createForm, row->createAltForm);
    if (!factory) {
        m_s.dialogs.notice(m_s.Traduce(QStringLiteral("FormularioNoDisponible")) + m_s.protocols.NombreProtocolo(row->number), 2);
        return;
    }
    QPointer<QDialog> form = factory(context());
    if (!form)
        return;
    placeForm(*form);
    m_openForm = form;
    m_formType = row->number;

    if (!row->modal) {
        // Runs beside the main window; it stamps the project itself when it closes.
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->setWindowState(Qt::WindowNoState);
        m_modelessForm = form;
        m_buttons.value(QStringLiteral("Projects"))->setEnabled(false);
        connect(form, &QDialog::finished, this, [this, form] {
            // Unloaded: no reply line reaches it any more, and the project may change again.
            if (m_openForm == form)
                m_openForm = nullptr;
            if (m_modelessForm == form)
                m_modelessForm = nullptr;
            HabilitaProyectos();
            activateWindow();
        });
        form->show();
        return;
    }

    form->exec();
    delete form.data();
    if (p.ConfigModificada) {
        // One stamp per form session, however often the form saved.
        const QString ini = core::pathNoCase(p.PathProyecto, QStringLiteral("Project.ini"));
        m_s.settings.EscribeIniFichero(QStringLiteral("Project"), QStringLiteral("Modified"), core::stamp(m_s.clock.now()), ini);
        m_s.settings.EscribeIniFichero(QStringLiteral("Project"), QStringLiteral("ModifiedVersion"), m_s.app.versionText(), ini);
        if (m_flags.VisorSenyalesAbierto) {
            Carga_DatosMFAOrvanta(0);
            emit loadDataRequested();
        }
    }
    activateWindow();
}

void MainWindow::placeForm(QWidget& form) const
{
    if (!isVisible())
        return; // no window to keep in sight: the platform places it
    const QRect windows(m_mdi->mapToGlobal(QPoint(0, 0)), m_mdi->size());
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect area = m_screenArea ? *m_screenArea : screen ? screen->availableGeometry() : windows;
    core::placeWithin(form, area, windows);
}

void MainWindow::Carga_DatosMFAOrvanta(int Lic)
{
    const core::WaitCursor wait;
    m_signals.clear();
    const GatewayType* row = m_types.find(m_s.project.ProtocoloActual);
    if (!row)
        return;
    const auto& build = variantOf(m_s, *row, row->buildSignals, row->buildAltSignals);
    if (build)
        build(context(), m_signals, Lic);
}

void MainWindow::MuestraConfPuerto()
{
    // The serial port is in use exactly while a serial link is open.
    const bool serialOpen = EstadoEnlace() != EnlaceOffline && !m_link.ConexionUDP;
    LinkSettingsDialog dialog(m_s, m_link, EstadoEnlace(), serialOpen, this);
    dialog.exec();
    ActualizaBotonConexion();
}

} // namespace orv::shell
