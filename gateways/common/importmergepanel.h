#pragma once

#include "core/importmerge.h"

#include <QObject>
#include <array>

class QCheckBox;
class QDialog;
class QPushButton;
class QTreeWidget;
class QVBoxLayout;
class QHBoxLayout;

namespace orv::core {
class Services;
}

// The controls under an import dialog's point list: "+" and "-" selecting every row or none,
// the four boxes of the merge ("Assign Address ModBus", "Add all the points", which disables
// the two it overrides, "Add only the new points", "Update description of actual points"),
// Import and Salir (which closes the dialog, when one is given). The widgets are made children
// of `parent`; the caller lays out the three layouts.
namespace orv::gw {

class ImportMergePanel final : public QObject {
    Q_OBJECT
public:
    ImportMergePanel(core::Services& services, QTreeWidget* list, QDialog* dialog, QWidget* parent);

    std::array<QPushButton*, 2> cmdSelAll{};
    QCheckBox* chkAssignAddress = nullptr;
    QCheckBox* chkAll = nullptr;
    QCheckBox* chkNoExist = nullptr;
    QCheckBox* chkUpdate = nullptr;
    QPushButton* cmdImportar = nullptr;
    QPushButton* cmdSalir = nullptr;

    // The "+" and "-" row, the four boxes one under the other, Import and Salir at the right.
    QHBoxLayout* selectRow = nullptr;
    QVBoxLayout* boxes = nullptr;
    QHBoxLayout* buttons = nullptr;

    // The three boxes of the merge as ticked now.
    core::ImportOptions options() const;
};

} // namespace orv::gw
