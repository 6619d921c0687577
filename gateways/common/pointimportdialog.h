#pragma once

#include "core/importmerge.h"
#include "gateways/common/importpointspanel.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <vector>

class QComboBox;
class QPushButton;

namespace orv::core {
class LoadReport;
class Services;
} // namespace orv::core

// The importer of a panel's ".csv" export: the file chosen and read into a list of points, the
// chosen points taken into the form's point table as new rows or refreshed descriptions. A type
// gives the list's columns, the kinds it tells apart, the reading and the merge.
namespace orv::gw {

class ConfigForm;
class ImportFileChooser;

// The boxes of the dialog as the merge reads them.
struct PointImportOptions {
    bool all = false;        // every kind
    std::vector<bool> kinds; // each kind's box, in the order the type listed them
    bool assignAddress = true;
    core::ImportOptions merge;
};

class PointImportDialog : public QDialog {
    Q_OBJECT
public:
    struct Column {
        const char* title;
        int width; // pixels; 0 leaves the list's own
        bool centred;
    };

    ImportFileChooser* chooser() const { return m_chooser; }
    // The list of what was read, the kind and add-mode boxes, Import and Salir.
    ImportPointsPanel* points() const { return m_points; }
    QComboBox* cboTipo = nullptr;
    QPushButton* cmdCargar = nullptr;

    // LeeFicheroPuntos: the chosen file into the list (an unreadable file leaves it empty); a last
    // line cut short is told once the list is shown.
    void LeeFicheroPuntos();
    // Importar_Puntos: the selected points, in the order shown, into the form's table; the
    // summary, and the form marked changed when a point was added or updated.
    void Importar_Puntos();

protected:
    // `columns` after the list's hidden first one; `kinds` the captions of the kinds' boxes.
    PointImportDialog(core::Services& services, ConfigForm& form, const QString& title, const std::vector<Column>& columns,
                      const QList<ImportPointsPanel::Kind>& kinds, QWidget* parent);

    // Reads a file's bytes, keeps its points and returns each one's cells for the list; a last
    // line cut short is noted in `report`.
    virtual QList<QStringList> readFile(const QByteArray& bytes, core::LoadReport* report) = 0;
    // Merges the points kept at `selected` (in the order shown) into the form's table.
    virtual core::ImportCounts importa(const QList<int>& selected, const PointImportOptions& options) = 0;

    // Import with no entry selected does nothing at all, not even the summary; when false, only a
    // list without a current entry (an empty one) does nothing and the summary counts nothing.
    bool nothingWithoutSelection = false;

private:
    core::Services& m_s;
    ConfigForm& m_form;
    ImportFileChooser* m_chooser = nullptr;
    ImportPointsPanel* m_points = nullptr;
    QList<int> m_centred;      // the list's columns shown centred
    bool m_descending = false; // the order the next click on a column title sorts in
};

} // namespace orv::gw
