#pragma once

#include "gateways/cerberus/cerberuscc11import.h"

#include <QDialog>
#include <QList>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace orv::core {
class Services;
}
namespace orv::gw {
class ImportFileChooser;
class ImportPointsPanel;
} // namespace orv::gw

// The CC11 importer (fImportCerberusMK7022): the chosen ".txt" exports read into a list of
// points, the selected ones taken into the W form's points grid under one DMS station, as new
// rows or refreshed descriptions.
namespace orv::gw::cerberus {

class CerberusForm;

class Cc11ImportDialog final : public QDialog {
    Q_OBJECT
public:
    Cc11ImportDialog(core::Services& services, CerberusForm& form, QWidget* parent = nullptr);

    ImportFileChooser* chooser() const { return m_chooser; }
    // The list of what was read, the kind and add-mode boxes, Import and Salir.
    ImportPointsPanel* points() const { return m_points; }
    QCheckBox* chkParSet = nullptr;
    QPushButton* cmdCargar = nullptr;
    QCheckBox* chkIAreas = nullptr;
    QCheckBox* chkISectors = nullptr;
    QCheckBox* chkiZones = nullptr;
    QCheckBox* chkIElems = nullptr;
    QCheckBox* chkIOthers = nullptr;
    QLineEdit* txtDMS = nullptr;

    // The entries listed, headings included, in list order.
    const QList<Cc11Entry>& entryList() const { return m_entries; }

    // Load: the selected files, in list order, into the list.
    void cmdCargar_Click();
    // Importar_Puntos: the selected entries into the W form's grid.
    void Importar_Puntos();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    core::Services& m_s;
    CerberusForm& m_form;
    ImportFileChooser* m_chooser = nullptr;
    ImportPointsPanel* m_points = nullptr;
    QLabel* m_parSetText = nullptr;
    QList<Cc11Entry> m_entries;
};

} // namespace orv::gw::cerberus
