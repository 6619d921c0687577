/*
 * Shows a panel export as a list and imports the rows chosen from it. readFile parses the bytes
 * into EsserItems, keeps them in m_items and returns one row of five cells per item, in the column
 * order given to the base dialog. importa maps the chosen list indices back to those items and
 * passes them, with the options rearranged by DZC, to importPoints on the form's grid. readFile
 * must have run before importa, since the indices refer to m_items.
 */
#include "gateways/esser/esserimportdialog.h"

#include "core/widgets/gridwidget.h"
#include "gateways/esser/esserform.h"

namespace orv::gw::esser {

EsserImportDialog::EsserImportDialog(core::Services& services, EsserForm& form, QWidget* parent)
    : PointImportDialog(
        services, form, QStringLiteral("Import Esser 8xxx/IQ8 configuration files"),
        {{"DZC", 47, true}, {"Z/C", 47, true}, {"Detect.", 47, true}, {"Description", 200, false}, {"Component", 96, false}},
        {{"Zones", true}, {"Detectors/Inputs", true}, {"Controls/Outputs", true}}, parent),
      m_form(form)
{
    nothingWithoutSelection = true;
    // The boxes come in the order the base constructor was given: Zones, Detectors/Inputs,
    // Controls/Outputs.
    const QList<QCheckBox*>& kinds = points()->kindBoxes;
    chkIZones = kinds[0];
    chkIDetectors = kinds[1];
    chkIOutputs = kinds[2];
}

QList<QStringList> EsserImportDialog::readFile(const QByteArray& bytes, core::LoadReport* report)
{
    m_items = readPoints(bytes, report);
    QList<QStringList> cells;
    cells.reserve(m_items.size());
    for (const EsserItem& p : m_items)
        cells.append({p.kind, p.zoneNo, p.detector, p.description, p.component});
    return cells;
}

core::ImportCounts EsserImportDialog::importa(const QList<int>& selected, const PointImportOptions& options)
{
    EsserImportOptions o;
    o.all = options.all;
    // The boxes stand as zones, detectors, controls; the kinds go by DZC.
    o.kinds = {options.kinds[1], options.kinds[0], options.kinds[2]};
    o.assignAddress = options.assignAddress;
    o.merge = options.merge;
    QList<EsserItem> chosen;
    chosen.reserve(selected.size());
    // Each index is a row of the list readFile filled; items go to importPoints in the order
    // `selected` lists them.
    for (const int i : selected)
        chosen.append(m_items[i]);
    return importPoints(m_form.grid().grid(), chosen, o, m_form.points().captions());
}

} // namespace orv::gw::esser
