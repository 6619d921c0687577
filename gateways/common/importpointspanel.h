#pragma once

#include "core/importmerge.h"

#include <QGroupBox>
#include <QList>
#include <QStringList>
#include <array>

class QCheckBox;
class QPushButton;
class QTreeWidget;
class QVBoxLayout;

namespace orv::core {
class Services;
}

// The points frame of the point importers: the list of what was read (several entries
// selectable, "+" and "-" to select all or none), "All" and the kind boxes it disables, "Assign
// Address ModBus" and the three add modes ("Add all the points" disabling the other two), and
// the Import and Salir buttons.
namespace orv::gw {

class ImportMergePanel;

class ImportPointsPanel final : public QGroupBox {
    Q_OBJECT
public:
    struct Kind {
        const char* caption;
        bool checked;
    };
    // `headers`: the list's columns after its first, hidden one.
    ImportPointsPanel(core::Services& services, const QStringList& headers, const QList<Kind>& kinds, QWidget* parent = nullptr);

    QTreeWidget* lvwPro = nullptr;
    QCheckBox* chkIAll = nullptr;
    QList<QCheckBox*> kindBoxes; // in the order given
    std::array<QPushButton*, 2> cmdSelAll{};
    QCheckBox* chkAssignAddress = nullptr;
    QCheckBox* chkAll = nullptr;
    QCheckBox* chkNoExist = nullptr;
    QCheckBox* chkUpdate = nullptr;
    QPushButton* cmdImportar = nullptr;
    QPushButton* cmdSalir = nullptr;

    // The column of the add modes, for a field an importer adds below them.
    QVBoxLayout* modesLayout() const { return m_modes; }
    // The three add modes as the merge takes them.
    core::ImportOptions mergeOptions() const;

private:
    ImportMergePanel* m_merge = nullptr;
    QVBoxLayout* m_modes = nullptr;
};

} // namespace orv::gw
