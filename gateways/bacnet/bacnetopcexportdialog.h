#pragma once

#include "gateways/bacnet/bacnetopc.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QPushButton;

namespace orv::core {
class Services;
}
namespace orv::gw {
class ImportFileChooser;
}

// The OPC export dialog (fExportOPC): the output folder with the "QN" files already in it, the
// gateway number the files are named after, and the export of a snapshot of the BACnet form.
namespace orv::gw::bacnet {

class OpcExportDialog final : public QDialog {
    Q_OBJECT
public:
    // `openFile` opens a listed file with the desktop's program for it (a double click).
    OpcExportDialog(core::Services& services, OpcSource source, std::function<void(const QString&)> openFile,
                    QWidget* parent = nullptr);

    ImportFileChooser* chooser() const { return m_chooser; }
    QComboBox* cboQN = nullptr;
    QPushButton* cmdExportar = nullptr;
    QPushButton* cmdSalir = nullptr;

    // Writes the three files into the folder shown, then lists them.
    void ExportarOPC();

    // Keeps the chosen number for the next opening.
    void done(int result) override;

private:
    core::Services& m_s;
    const OpcSource m_source;
    std::function<void(const QString&)> m_openFile;
    ImportFileChooser* m_chooser = nullptr;
};

} // namespace orv::gw::bacnet
