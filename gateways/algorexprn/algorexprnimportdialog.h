#pragma once

#include "gateways/algorexprn/algorexprnimport.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QPushButton;
class QTreeWidget;

namespace orv::core {
class Services;
}

namespace orv::gw {
class ImportFileChooser;
class ImportMergePanel;
} // namespace orv::gw

// The EP5 and EP7 importer (fImportAlgorexPrn): the chosen exports read into a list of points
// under one row per file, the selected points taken into the Algorex form's points table as new
// rows or refreshed descriptions.
namespace orv::gw::algorexprn {

class AlgorexPrnForm;

class AlgorexImportDialog final : public QDialog {
    Q_OBJECT
public:
    AlgorexImportDialog(core::Services& services, AlgorexPrnForm& form, QWidget* parent = nullptr);

    ImportFileChooser* chooser() const { return m_chooser; }
    QComboBox* cboTipo = nullptr; // "EP5", "EP7"
    QPushButton* cmdCargar = nullptr;
    QTreeWidget* lvwPro = nullptr;
    // cmdSelAll, the four boxes, cmdImportar and cmdSalir.
    ImportMergePanel& merge() const { return *m_merge; }

    // The load command: every chosen file, in list order, into the list (a file that cannot be
    // read is passed over).
    void load();
    // Importar_Puntos: the selected points, in list order, into the form's points table.
    void Importar_Puntos();

private:
    core::Services& m_s;
    AlgorexPrnForm& m_form;
    ImportFileChooser* m_chooser = nullptr;
    ImportMergePanel* m_merge = nullptr;
    QList<ImportEntry> m_entries; // by list row
};

} // namespace orv::gw::algorexprn
