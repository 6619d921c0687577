#pragma once

#include "gateways/esser/esserimport.h"
#include "gateways/common/pointimportdialog.h"

class QCheckBox;

// The Esser importer (fImportEsser): a panel's ".csv" export read into a list of zones,
// controls and detectors, the chosen ones taken into the Esser form's point table.
namespace orv::gw::esser {

class EsserForm;

class EsserImportDialog final : public PointImportDialog {
    Q_OBJECT
public:
    EsserImportDialog(core::Services& services, EsserForm& form, QWidget* parent = nullptr);

    QCheckBox* chkIZones = nullptr;
    QCheckBox* chkIDetectors = nullptr;
    QCheckBox* chkIOutputs = nullptr;

private:
    QList<QStringList> readFile(const QByteArray& bytes, core::LoadReport* report) override;
    core::ImportCounts importa(const QList<int>& selected, const PointImportOptions& options) override;

    EsserForm& m_form;
    QList<EsserItem> m_items;
};

} // namespace orv::gw::esser
