/*
 * Builds the shared merge controls of an import dialog as children of the caller's widget and
 * wires them up. The "+" and "-" buttons act on the given point list. "Add all the points" enables
 * or disables the two add modes it overrides. Salir rejects the dialog only when one is passed.
 * options() reads the three add-mode boxes at the moment it is called.
 */
#include "gateways/common/importmergepanel.h"

#include "core/services.h"

#include <QCheckBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orv::gw {

ImportMergePanel::ImportMergePanel(core::Services& services, QTreeWidget* list, QDialog* dialog, QWidget* parent)
    : QObject(parent)
{
    const auto box = [parent](const char* caption, bool checked) {
        auto* b = new QCheckBox(QString::fromLatin1(caption), parent);
        b->setChecked(checked);
        return b;
    };
    chkAssignAddress = box("Assign Address ModBus", true);
    chkAll = box("Add all the points", false);
    chkNoExist = box("Add only the new points", true);
    chkUpdate = box("Update description of actual points", true);
    // Index 0 is "+" (select all) and index 1 is "-" (unselect all); the connect loop below relies
    // on the same meaning of the index.
    for (std::size_t i = 0; i < 2; ++i) {
        cmdSelAll[i] = new QPushButton(i == 0 ? QStringLiteral("+") : QStringLiteral("-"), parent);
        cmdSelAll[i]->setToolTip(i == 0 ? QStringLiteral("Select All") : QStringLiteral("Unselect All"));
        cmdSelAll[i]->setFixedWidth(28);
    }
    cmdImportar = new QPushButton(QStringLiteral("Import"), parent);
    cmdSalir = new QPushButton(services.Traduce(QStringLiteral("&Salir")), parent);

    selectRow = new QHBoxLayout;
    selectRow->addWidget(cmdSelAll[0]);
    selectRow->addWidget(cmdSelAll[1]);
    selectRow->addStretch(1);
    boxes = new QVBoxLayout;
    for (QCheckBox* b : {chkAssignAddress, chkAll, chkNoExist, chkUpdate})
        boxes->addWidget(b);
    buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdImportar);
    buttons->addWidget(cmdSalir);

    for (std::size_t i = 0; i < 2; ++i) {
        // Each lambda captures its own copy of i, so button 0 selects every row and button 1
        // clears the selection; either way focus returns to the list afterwards.
        connect(cmdSelAll[i], &QPushButton::clicked, this, [list, i] {
            if (i == 0)
                list->selectAll();
            else
                list->clearSelection();
            list->setFocus();
        });
    }
    // The two overridden boxes are only disabled, not unticked, so options() still reports
    // whatever they held.
    connect(chkAll, &QCheckBox::toggled, this, [this](bool all) {
        chkNoExist->setEnabled(!all);
        chkUpdate->setEnabled(!all);
    });
    // With no dialog, Salir is left unconnected here.
    if (dialog)
        connect(cmdSalir, &QPushButton::clicked, dialog, &QDialog::reject);
}

core::ImportOptions ImportMergePanel::options() const
{
    // The result holds the boxes in the order all, only new, update; chkAssignAddress is not part
    // of it.
    return {chkAll->isChecked(), chkNoExist->isChecked(), chkUpdate->isChecked()};
}

} // namespace orv::gw
