/*
 * Adapts the shared point import dialog to EDP exports. The constructor supplies the six list
 * columns and the five kind boxes. readFile parses the bytes into items, keeps them and shows one
 * row per item. importa maps the selected rows and the boxes onto EDP options and runs the import
 * into the form's point table.
 */
#include "gateways/edp/edpimportdialog.h"

#include "core/widgets/gridwidget.h"
#include "gateways/edp/edpform.h"

namespace orv::gw::edp {

EdpImportDialog::EdpImportDialog(core::Services& services, EdpForm& form, QWidget* parent)
    : PointImportDialog(services, form, QStringLiteral("Import EDP configuration files"),
                        {{"Type", 50, true},
                         {"P", 50, true},
                         {"Z/C/L", 50, true},
                         {"D", 50, true},
                         {"Description", 200, false},
                         {"Component", 0, false}},
                        {{"Panels", true}, {"Loops", true}, {"Zones", true}, {"Detectors", true}, {"Controls", true}}, parent),
      m_form(form)
{
    // The boxes come in the order given to the base constructor, so indices 0..4 are panels,
    // loops, zones, detectors and controls.
    const QList<QCheckBox*>& kinds = points()->kindBoxes;
    chkIPanels = kinds[0];
    chkILoops = kinds[1];
    chkIZones = kinds[2];
    chkIDetectors = kinds[3];
    chkIOutputs = kinds[4];
}

QList<QStringList> EdpImportDialog::readFile(const QByteArray& bytes, core::LoadReport* report)
{
    // The items are kept so that importa can pick them by the row indices of this list; readFile
    // must run before importa.
    m_items = readPoints(bytes, report);
    QList<QStringList> cells;
    cells.reserve(m_items.size());
    for (const EdpItem& p : m_items)
        cells.append({p.type, p.panel, p.zoneNo, p.detector, p.description, p.component});
    return cells;
}

core::ImportCounts EdpImportDialog::importa(const QList<int>& selected, const PointImportOptions& options)
{
    EdpImportOptions o;
    o.all = options.all;
    // The boxes stand as panels, loops, zones, detectors, controls; the kinds go by EDP type.
    o.kinds = {options.kinds[0], options.kinds[1], options.kinds[4], options.kinds[2], options.kinds[3]};
    o.assignAddress = options.assignAddress;
    o.merge = options.merge;
    QList<EdpItem> chosen;
    chosen.reserve(selected.size());
    // Each selected index is a position in m_items, matching the row order readFile returned.
    for (const int i : selected)
        chosen.append(m_items[i]);
    return importPoints(m_form.grid().grid(), chosen, o, m_form.points().captions());
}

} // namespace orv::gw::edp
