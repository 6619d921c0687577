#pragma once

#include "gateways/edp/edpimport.h"

#include <QDialog>
#include <QList>
#include <array>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTreeWidget;

namespace orv::core {
class Services;
}
namespace orv::gw {
class ImportFileChooser;
class ImportPointsPanel;
}

// The EDP importer (fImportEDP): a panel's ".csv" export read into a list of points, the chosen
// ones taken into the EDP form's point table as new rows or refreshed descriptions.
namespace orv::gw::edp {

class EdpForm;

class EdpImportDialog final : public QDialog {
    Q_OBJECT
public:
    EdpImportDialog(core::Services& services, EdpForm& form, QWidget* parent = nullptr);

    ImportFileChooser* chooser() const { return m_chooser; }
    // The list of what was read, the kind and add-mode boxes, Import and Salir.
    ImportPointsPanel* points() const { return m_points; }
    QComboBox* cboTipo = nullptr;
    QPushButton* cmdCargar = nullptr;
    QCheckBox* chkIPanels = nullptr;
    QCheckBox* chkILoops = nullptr;
    QCheckBox* chkIZones = nullptr;
    QCheckBox* chkIDetectors = nullptr;
    QCheckBox* chkIOutputs = nullptr;

    // LeeFicheroPuntos: the chosen file into the list (an unreadable file leaves it empty).
    void LeeFicheroPuntos();
    // Importar_Puntos: the selected items, in the order shown, into the EDP form's table.
    void Importar_Puntos();

private:
    core::Services& m_s;
    EdpForm& m_form;
    ImportFileChooser* m_chooser = nullptr;
    ImportPointsPanel* m_points = nullptr;
    QList<EdpItem> m_items;
    bool m_descending = false; // the order the next click on a column title sorts in
};

} // namespace orv::gw::edp
