/*
 * Builds the points group box of a point importer: a multi-select list of what was read, an "All"
 * box over the kind boxes, and the merge controls taken from an ImportMergePanel, all laid out in
 * a four-row grid. The merge panel's widgets and layouts are copied into this panel's own public
 * members, so callers reach the same widgets either way. mergeOptions simply forwards to the merge
 * panel.
 */
#include "gateways/common/importpointspanel.h"

#include "core/services.h"
#include "gateways/common/importmergepanel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orv::gw {

ImportPointsPanel::ImportPointsPanel(core::Services& services, const QStringList& headers, const QList<Kind>& kinds,
                                     QWidget* parent)
    : QGroupBox(QStringLiteral("Select the points to import:"), parent)
{
    lvwPro = new QTreeWidget(this);
    lvwPro->setRootIsDecorated(false);
    lvwPro->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The blank first header belongs to the hidden column 0, so the caller's headers start at
    // column 1.
    lvwPro->setHeaderLabels(QStringList{QString()} + headers);
    lvwPro->setColumnHidden(0, true); // the entries' own text, always empty
    const auto box = [this](const char* caption, bool checked) {
        auto* b = new QCheckBox(QString::fromLatin1(caption), this);
        b->setChecked(checked);
        return b;
    };
    chkIAll = box("All", false);
    for (const Kind& k : kinds)
        kindBoxes << box(k.caption, k.checked);
    // The "+"/"-" row, the merge boxes and the buttons are the shared merge controls.
    m_merge = new ImportMergePanel(services, lvwPro, nullptr, this);
    cmdSelAll = m_merge->cmdSelAll;
    chkAssignAddress = m_merge->chkAssignAddress;
    chkAll = m_merge->chkAll;
    chkNoExist = m_merge->chkNoExist;
    chkUpdate = m_merge->chkUpdate;
    cmdImportar = m_merge->cmdImportar;
    cmdSalir = m_merge->cmdSalir;
    // With auto-default off, pressing Enter in the list or a field does not trigger one of these
    // buttons.
    for (QPushButton* b : {cmdImportar, cmdSalir, cmdSelAll[0], cmdSelAll[1]})
        b->setAutoDefault(false);

    auto* kindsLayout = new QVBoxLayout;
    kindsLayout->addWidget(chkIAll);
    for (QCheckBox* b : std::as_const(kindBoxes))
        kindsLayout->addWidget(b);
    m_modes = m_merge->boxes;
    QHBoxLayout* selectRow = m_merge->selectRow;
    QHBoxLayout* buttons = m_merge->buttons;
    // Row 0 holds the list across both columns and takes all the stretch. Row 1 is the +/- row.
    // Row 2 has the kind boxes on the left and the add modes on the right. Row 3 holds Import and
    // Salir.
    auto* layout = new QGridLayout(this);
    layout->addWidget(lvwPro, 0, 0, 1, 2);
    layout->addLayout(selectRow, 1, 0, 1, 2);
    layout->addLayout(kindsLayout, 2, 0);
    layout->addLayout(m_modes, 2, 1);
    layout->addLayout(buttons, 3, 0, 1, 2);
    layout->setRowStretch(0, 1);

    // Like "Add all the points", "All" only disables the kind boxes; their ticks stay as they
    // were.
    connect(chkIAll, &QCheckBox::toggled, this, [this](bool all) {
        for (QCheckBox* b : std::as_const(kindBoxes))
            b->setEnabled(!all);
    });
}

core::ImportOptions ImportPointsPanel::mergeOptions() const
{
    return m_merge->options();
}

} // namespace orv::gw
