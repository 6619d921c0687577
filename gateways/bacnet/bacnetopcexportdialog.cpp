/*
 * Lets the user pick an output folder through an ImportFileChooser and a gateway number QN1 to
 * QN16, then writes the OPC files for the BACnet form's snapshot into that folder. The constructor
 * reads the number last kept in the project settings' OPC section, and done() writes it back, so
 * the number persists whichever button or key closes the dialog through QDialog. Export is enabled
 * only while a number is chosen. A load request from the chooser passes the full path of its first
 * selected file to the openFile callback. The export runs only when the project's configuration
 * file is "Bacnet".
 */
#include "gateways/bacnet/bacnetopcexportdialog.h"

#include "core/services.h"
#include "core/text.h"
#include "gateways/common/importfilechooser.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orv::gw::bacnet {

namespace {
constexpr int kGateways = 16;
const QString kSection = QStringLiteral("OPC");
} // namespace

OpcExportDialog::OpcExportDialog(core::Services& services, OpcSource source, std::function<void(const QString&)> openFile,
                                 QWidget* parent)
    : QDialog(parent), m_s(services), m_source(std::move(source)), m_openFile(std::move(openFile))
{
    setWindowTitle(QStringLiteral("Export OPC files"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);

    auto* frame = new QGroupBox(QStringLiteral("Select the output folder to OPC configuration files:"), this);
    ImportFileChooser::Options options;
    options.pattern = QStringLiteral("QN*.*");
    options.section = kSection;
    options.key = QStringLiteral("Path");
    options.defaultFolder = m_s.project.PathProyecto;
    options.multiple = false;
    m_chooser = new ImportFileChooser(m_s, options, frame);
    auto* inFrame = new QVBoxLayout(frame);
    inFrame->addWidget(m_chooser);

    cboQN = new QComboBox(this);
    for (int n = 1; n <= kGateways; ++n)
        cboQN->addItem(QStringLiteral("QN") + QString::number(n));
    // A stored number outside the list chooses none: the export waits for a choice.
    const int stored = core::leadingInt(m_s.settings.LeeIniProyecto(kSection, QStringLiteral("QN"), QStringLiteral("1")));
    // For example, a stored "3" selects index 2 (QN3), while a stored "0" or "17" gives -1.
    cboQN->setCurrentIndex(stored >= 1 && stored <= kGateways ? stored - 1 : -1);
    cmdExportar = new QPushButton(QStringLiteral("Export"), this);
    cmdSalir = new QPushButton(m_s.Traduce(QStringLiteral("&Salir")), this);
    // Without auto-default, pressing Enter in the folder chooser does not press Export or Exit.
    cmdExportar->setAutoDefault(false);
    cmdSalir->setAutoDefault(false);
    // This sets the starting state; the connection made below keeps it in step with later choices.
    cmdExportar->setEnabled(cboQN->currentIndex() >= 0);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Select the QN to use:"), this));
    bottom->addWidget(cboQN);
    bottom->addStretch(1);
    bottom->addWidget(cmdExportar);
    bottom->addWidget(cmdSalir);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame, 1);
    layout->addLayout(bottom);
    resize(520, 420);

    connect(cboQN, &QComboBox::currentIndexChanged, this, [this](int index) { cmdExportar->setEnabled(index >= 0); });
    connect(cmdExportar, &QPushButton::clicked, this, &OpcExportDialog::ExportarOPC);
    connect(cmdSalir, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_chooser, &ImportFileChooser::loadRequested, this, [this] {
        const QStringList chosen = m_chooser->selectedFiles();
        if (!chosen.isEmpty() && m_openFile)
            m_openFile(QDir(m_chooser->folder()).filePath(chosen.front()));
    });
}

void OpcExportDialog::ExportarOPC()
{
    if (cboQN->currentIndex() < 0)
        return;
    if (m_s.project.FicheroConfProyecto == QStringLiteral("Bacnet"))
        exportOpc(m_s, m_chooser->folder(), cboQN->currentText(), m_source);
    // The listing is refreshed even when the project is not Bacnet and nothing was written.
    m_chooser->setFolder(m_chooser->folder()); // the new files appear
}

void OpcExportDialog::done(int result)
{
    // With no number chosen, the index -1 is stored as "0", which the constructor turns back into
    // no selection.
    m_s.settings.EscribeIniProyecto(kSection, QStringLiteral("QN"), QString::number(cboQN->currentIndex() + 1));
    QDialog::done(result);
}

} // namespace orv::gw::bacnet
