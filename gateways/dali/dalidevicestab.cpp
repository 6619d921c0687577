/*
 * Builds the devices tab's two boxes, the scan list and the ballast database list, each with its
 * address and name fields and command buttons, and passes every button click straight to the
 * form's DaliDialogue. The dialogue's DaliLists owns the entries and the two selected positions;
 * the tab only shows them. Choosing an entry in a list writes its position back into those lists
 * and asks the dialogue to fill the fields. draw rebuilds both lists from the lists again, with
 * m_drawing set so that the selection signals clear and setCurrentItem raise are not taken as the
 * user's choice.
 */
#include "gateways/dali/dalidevicestab.h"

#include "gateways/dali/daliconfigtab.h"
#include "gateways/dali/dalidialogue.h"
#include "gateways/dali/daliform.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orv::gw::dali {

namespace {

// A flat, single-selection list with the given column titles, whose last column takes the spare
// width.
QTreeWidget* list(QWidget* parent, const QStringList& columns)
{
    auto* tree = new QTreeWidget(parent);
    tree->setHeaderLabels(columns);
    tree->setRootIsDecorated(false);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->header()->setStretchLastSection(true);
    return tree;
}

} // namespace

DaliDevicesTab::DaliDevicesTab(DaliForm& form, QWidget* parent) : QWidget(parent), m_form(form)
{
    DaliDialogue& d = form.dialogue();

    auto* scanBox = new QGroupBox(QStringLiteral("Scan"), this);
    lwScan = list(scanBox, {QStringLiteral("Short"), QStringLiteral("Random")});
    lblCount[1] = new QLabel(QStringLiteral("Count:"), scanBox);
    txtScanShort = new QLineEdit(scanBox);
    // A short address is at most two digits, as DaliLists::shortText writes it.
    txtScanShort->setMaxLength(2);
    txtScanShort->setMaximumWidth(60);
    txtScanName = new QLineEdit(scanBox);
    cmdScan = tabButton("Scan", scanBox);
    // cmdWonk is the scan box's Wink button; its slot winks the selected scanned device.
    cmdWonk = tabButton("Wink", scanBox);
    cmdAdd2DB = tabButton("Add to DB", scanBox);
    cmdAddAll = tabButton("All to DB", scanBox);
    auto* scanFields = new QGridLayout;
    scanFields->addWidget(new QLabel(QStringLiteral("Short"), scanBox), 0, 0);
    scanFields->addWidget(txtScanShort, 0, 1);
    scanFields->addWidget(new QLabel(QStringLiteral("Name"), scanBox), 1, 0);
    scanFields->addWidget(txtScanName, 1, 1);
    auto* scanButtons = new QHBoxLayout;
    for (QPushButton* b : {cmdScan, cmdWonk, cmdAdd2DB, cmdAddAll})
        scanButtons->addWidget(b);
    auto* scanLayout = new QVBoxLayout(scanBox);
    scanLayout->addWidget(lwScan, 1);
    scanLayout->addWidget(lblCount[1]);
    scanLayout->addLayout(scanFields);
    scanLayout->addLayout(scanButtons);

    auto* devBox = new QGroupBox(QStringLiteral("Database"), this);
    lwDev = list(devBox, {QStringLiteral("Short"), QStringLiteral("Random"), QStringLiteral("Status"), QStringLiteral("Name")});
    lblCount[0] = new QLabel(QStringLiteral("Count:"), devBox);
    txtDevShort = new QLineEdit(devBox);
    txtDevShort->setMaxLength(2);
    txtDevShort->setMaximumWidth(60);
    txtDevName = new QLineEdit(devBox);
    // Both Set buttons: the connections below make the first one change the short address and the
    // second the name.
    cmdDevChangeShort = tabButton("Set", devBox);
    cmdDevChangeName = tabButton("Set", devBox);
    cmdDevWink = tabButton("Wink", devBox);
    cmdDevDelete = tabButton("Delete", devBox);
    cmdDevDeleteAll = tabButton("Delete All", devBox);
    cmdDevRefresh = tabButton("Refresh", devBox);
    auto* devFields = new QGridLayout;
    devFields->addWidget(new QLabel(QStringLiteral("Short"), devBox), 0, 0);
    devFields->addWidget(txtDevShort, 0, 1);
    devFields->addWidget(cmdDevChangeShort, 0, 2);
    devFields->addWidget(new QLabel(QStringLiteral("Name"), devBox), 1, 0);
    devFields->addWidget(txtDevName, 1, 1);
    devFields->addWidget(cmdDevChangeName, 1, 2);
    auto* devButtons = new QHBoxLayout;
    for (QPushButton* b : {cmdDevWink, cmdDevDelete, cmdDevDeleteAll, cmdDevRefresh})
        devButtons->addWidget(b);
    auto* devLayout = new QVBoxLayout(devBox);
    devLayout->addWidget(lwDev, 1);
    devLayout->addWidget(lblCount[0]);
    devLayout->addLayout(devFields);
    devLayout->addLayout(devButtons);

    lblMsgDev = new QLabel(this);
    auto* boxes = new QHBoxLayout;
    // The scan box takes two parts of the width and the database box three.
    boxes->addWidget(scanBox, 2);
    boxes->addWidget(devBox, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes, 1);
    layout->addWidget(lblMsgDev);

    // The slots read the selected entry and the fields themselves; those that need an entry return
    // when none is selected.
    connect(cmdScan, &QPushButton::clicked, &d, &DaliDialogue::cmdScan_Click);
    connect(cmdWonk, &QPushButton::clicked, &d, &DaliDialogue::cmdWonk_Click);
    connect(cmdAdd2DB, &QPushButton::clicked, &d, &DaliDialogue::cmdAdd2DB_Click);
    connect(cmdAddAll, &QPushButton::clicked, &d, &DaliDialogue::cmdAddAll_Click);
    connect(cmdDevChangeShort, &QPushButton::clicked, &d, &DaliDialogue::cmdDevChangeShort_Click);
    connect(cmdDevChangeName, &QPushButton::clicked, &d, &DaliDialogue::cmdDevChangeName_Click);
    connect(cmdDevDelete, &QPushButton::clicked, &d, &DaliDialogue::cmdDevDelete_Click);
    connect(cmdDevDeleteAll, &QPushButton::clicked, &d, &DaliDialogue::cmdDevDeleteAll_Click);
    connect(cmdDevWink, &QPushButton::clicked, &d, &DaliDialogue::cmdDevWink_Click);
    connect(cmdDevRefresh, &QPushButton::clicked, &d, &DaliDialogue::cmdDevRefresh_Click);

    // The entry the commands act on is the list's selected item, whether the mouse or the
    // keyboard moved the selection; choosing one fills its fields, and a click on the entry
    // already selected fills them again (restoring what was typed over them).
    const auto follow = [this](QTreeWidget* view, int* selected, void (DaliDialogue::*fill)(), DaliDialogue* dialogue) {
        // Clearing or redrawing a list also changes its selection. Those changes, and any made
        // while the form loads, must not overwrite the stored position, or draw would lose the
        // selection it is restoring.
        connect(view, &QTreeWidget::itemSelectionChanged, this, [this, view, selected, fill, dialogue] {
            if (m_drawing || m_form.mLoading())
                return;
            const QList<QTreeWidgetItem*> items = view->selectedItems();
            *selected = items.isEmpty() ? -1 : view->indexOfTopLevelItem(items.first());
            // -1 records that nothing is selected, and the fields keep what they hold.
            if (*selected >= 0)
                (dialogue->*fill)();
        });
        // A click on a new entry also raises the selection change, so its fields are filled twice
        // with the same values. A click that leaves the entry unselected does nothing.
        connect(view, &QTreeWidget::itemClicked, this, [this, view, selected, fill, dialogue](QTreeWidgetItem* item) {
            if (m_drawing || m_form.mLoading() || !item || !item->isSelected())
                return;
            *selected = view->indexOfTopLevelItem(item);
            (dialogue->*fill)();
        });
    };
    // The scan list writes scanSelected and the database list writes devSelected; each fill copies
    // that entry into its own fields.
    follow(lwScan, &d.lists().scanSelected, &DaliDialogue::lwScan_ItemClick, &d);
    follow(lwDev, &d.lists().devSelected, &DaliDialogue::lwDev_ItemClick, &d);
    // Only the database list is watched, for the help text its focus shows.
    lwDev->installEventFilter(this);
}

bool DaliDevicesTab::eventFilter(QObject* watched, QEvent* event)
{
    // QWidget::eventFilter returns false, so the list still gets its focus event after the help is
    // set.
    if (watched == lwDev && event->type() == QEvent::FocusIn)
        m_form.setHelp(m_form.Traduce(QStringLiteral("X214")));
    return QWidget::eventFilter(watched, event);
}

void DaliDevicesTab::draw(const DaliLists& lists)
{
    // Set for the whole redraw, because clear and setCurrentItem raise the selection signals that
    // the follow handlers must ignore.
    m_drawing = true;
    const QIcon online = style()->standardIcon(QStyle::SP_DialogApplyButton);
    const QIcon offline = style()->standardIcon(QStyle::SP_DialogCancelButton);
    const QIcon scanned = style()->standardIcon(QStyle::SP_FileIcon);
    // Each list is rebuilt in the stored order, so row i is entry i, which is the index the follow
    // handlers store.
    lwDev->clear();
    for (const DaliDevEntry& e : lists.dev) {
        // An address of 255 shows as an empty cell; the status text and the icon follow the online
        // flag.
        auto* item = new QTreeWidgetItem(lwDev, {DaliLists::shortText(e.shortAddress), e.random,
                                                 e.online ? QStringLiteral("Online") : QStringLiteral("Offline"), e.name});
        item->setIcon(0, e.online ? online : offline);
    }
    // The stored position is restored only when it names a row; -1, or a position past the end,
    // leaves no row selected.
    if (lists.devSelected >= 0 && lists.devSelected < lwDev->topLevelItemCount())
        lwDev->setCurrentItem(lwDev->topLevelItem(lists.devSelected));
    lwScan->clear();
    for (const DaliScanEntry& e : lists.scan) {
        auto* item = new QTreeWidgetItem(lwScan, {DaliLists::shortText(e.shortAddress), e.random});
        item->setIcon(0, scanned);
    }
    if (lists.scanSelected >= 0 && lists.scanSelected < lwScan->topLevelItemCount())
        lwScan->setCurrentItem(lwScan->topLevelItem(lists.scanSelected));
    m_drawing = false;
}

} // namespace orv::gw::dali
