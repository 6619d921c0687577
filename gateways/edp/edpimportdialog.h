#pragma once

#include "gateways/common/pointimportdialog.h"
#include "gateways/edp/edpimport.h"

class QCheckBox;

// The EDP importer (fImportEDP): a panel's ".csv" export read into a list of points, the chosen
// ones taken into the EDP form's point table as new rows or refreshed descriptions.
namespace orv::gw::edp {

class EdpForm;

class EdpImportDialog final : public PointImportDialog {
    Q_OBJECT
public:
    EdpImportDialog(core::Services& services, EdpForm& form, QWidget* parent = nullptr);

    QCheckBox* chkIPanels = nullptr;
    QCheckBox* chkILoops = nullptr;
    QCheckBox* chkIZones = nullptr;
    QCheckBox* chkIDetectors = nullptr;
    QCheckBox* chkIOutputs = nullptr;

private:
    QList<QStringList> readFile(const QByteArray& bytes, core::LoadReport* report) override;
    core::ImportCounts importa(const QList<int>& selected, const PointImportOptions& options) override;

    EdpForm& m_form;
    QList<EdpItem> m_items;
};

} // namespace orv::gw::edp
