#pragma once

#include "gateways/lon/lonxifreader.h"

#include <QDialog>
#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTreeWidget;

namespace orv::core {
class Services;
}
namespace orv::gw {
class ImportFileChooser;
}

// The XIF importer (fImportXif): the network variables of LonMark XIF files listed, and the
// chosen ones added to the LON form's points table for a range of devices.
namespace orv::gw::lon {

class LonForm;

class XifImportDialog final : public QDialog {
    Q_OBJECT
public:
    XifImportDialog(core::Services& services, LonForm& form, QWidget* parent = nullptr);

    ImportFileChooser* chooser() const { return m_chooser; }
    QPushButton* cmdCargar = nullptr;
    QCheckBox* chkDevStatus = nullptr; // "Load Node Object vars"
    QTreeWidget* lvwPro = nullptr;
    std::array<QPushButton*, 2> cmdSelAll{};
    QCheckBox* chkNDevice = nullptr;
    QComboBox* cboDini = nullptr;
    QComboBox* cboDfin = nullptr;
    QPushButton* cmdImportar = nullptr;
    QPushButton* cmdSalir = nullptr;

    // The chosen files of the folder, in list order, into a cleared import list.
    void load();
    // The import list as shown.
    const std::vector<XifEntry>& entries() const { return m_entries; }
    // Importar_Puntos: the selected variable entries for each device of the range.
    void Importar_Puntos();

private:
    void selectAll(bool select);

    core::Services& m_s;
    LonForm& m_form;
    ImportFileChooser* m_chooser = nullptr;
    std::vector<XifEntry> m_entries;
};

} // namespace orv::gw::lon
