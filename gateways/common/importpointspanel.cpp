#include "gateways/common/importpointspanel.h"

#include "core/services.h"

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
    chkAssignAddress = box("Assign Address ModBus", true);
    chkAll = box("Add all the points", false);
    chkNoExist = box("Add only the new points", true);
    chkUpdate = box("Update description of actual points", true);
    for (std::size_t i = 0; i < cmdSelAll.size(); ++i) {
        cmdSelAll[i] = new QPushButton(i == 0 ? QStringLiteral("+") : QStringLiteral("-"), this);
        cmdSelAll[i]->setFixedWidth(28);
    }
    cmdImportar = new QPushButton(QStringLiteral("Import"), this);
    cmdSalir = new QPushButton(services.Traduce(QStringLiteral("&Salir")), this);
    for (QPushButton* b : {cmdImportar, cmdSalir, cmdSelAll[0], cmdSelAll[1]})
        b->setAutoDefault(false);

    auto* kindsLayout = new QVBoxLayout;
    kindsLayout->addWidget(chkIAll);
    for (QCheckBox* b : std::as_const(kindBoxes))
        kindsLayout->addWidget(b);
    m_modes = new QVBoxLayout;
    for (QCheckBox* b : {chkAssignAddress, chkAll, chkNoExist, chkUpdate})
        m_modes->addWidget(b);
    auto* selectRow = new QHBoxLayout;
    selectRow->addWidget(cmdSelAll[0]);
    selectRow->addWidget(cmdSelAll[1]);
    selectRow->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdImportar);
    buttons->addWidget(cmdSalir);
    auto* layout = new QGridLayout(this);
    layout->addWidget(lvwPro, 0, 0, 1, 2);
    layout->addLayout(selectRow, 1, 0, 1, 2);
    layout->addLayout(kindsLayout, 2, 0);
    layout->addLayout(m_modes, 2, 1);
    layout->addLayout(buttons, 3, 0, 1, 2);
    layout->setRowStretch(0, 1);

    connect(cmdSelAll[0], &QPushButton::clicked, this, [this] { selectAll(true); });
    connect(cmdSelAll[1], &QPushButton::clicked, this, [this] { selectAll(false); });
    connect(chkIAll, &QCheckBox::toggled, this, [this](bool all) {
        for (QCheckBox* b : std::as_const(kindBoxes))
            b->setEnabled(!all);
    });
    // Their values stay and still count: Add all goes first.
    connect(chkAll, &QCheckBox::toggled, this, [this](bool all) {
        chkNoExist->setEnabled(!all);
        chkUpdate->setEnabled(!all);
    });
}

core::ImportOptions ImportPointsPanel::mergeOptions() const
{
    return {chkAll->isChecked(), chkNoExist->isChecked(), chkUpdate->isChecked()};
}

void ImportPointsPanel::selectAll(bool select)
{
    if (select)
        lvwPro->selectAll();
    else
        lvwPro->clearSelection();
    lvwPro->setFocus();
}

} // namespace orv::gw
