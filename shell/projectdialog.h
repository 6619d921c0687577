#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace orv::core {
class Services;
}

// The small modal dialog that creates a project from templates, copies one, or changes a
// project's name and description; the work on disk is the store's.
namespace orv::shell {

class GatewayTypeTable;
class ProjectStore;

// The browser's values that the dialog reads and hands back.
struct ProjectDialogVars {
    int mStatus = 0;           // 1 new or copy, 2 edit; the dialog sets 0 when cancelled
    QString mSelNomProtToCopy; // "" for a new project, else the selected project's type
    QString mSelNom;
    QString mSelDesc;
    int mSelNumProt = 0;
    QString folderKey; // tree key of the folder selected in the browser
};

class ProjectDialog : public QDialog {
    Q_OBJECT
public:
    ProjectDialog(core::Services& services, const GatewayTypeTable* types, ProjectStore& store, ProjectDialogVars& vars,
                  QWidget* parent = nullptr);

    // The "Modified" stamp written for a new or copied project.
    const QString& modified() const { return m_modified; }

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CargaProtocolosNuevo(const GatewayTypeTable* types);
    void cmdAceptar_Click();

    core::Services& m_s;
    ProjectStore& m_store;
    ProjectDialogVars& m_vars;
    int m_mode = 1;
    bool m_copy = false;
    QString m_modified;

    QLineEdit* m_txtName = nullptr;
    QLineEdit* m_txtDesc = nullptr;
    QComboBox* m_cboProt = nullptr;
    QPushButton* m_cmdAccept = nullptr;
    QPushButton* m_cmdCancel = nullptr;
};

} // namespace orv::shell
