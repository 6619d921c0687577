/*
 * Builds the Atersa configuration dialog and ties its controls to AtersaSettings. The constructor
 * lays out a connection tab, holding the Modbus panel, a device list, serial-bus combos and two
 * time-out fields, and a map tab. It then wires up change tracking and calls Form_Load.
 * runLoadSteps fills the controls from the settings and then loads the map grid. values() reads
 * the controls back into one AtersaSettings, which GrabaConfig saves and the gateway file takes;
 * device rows map to device numbers by position, so row n-1 is device n.
 */
#include "gateways/atersa/atersaform.h"

#include "core/columns.h"
#include "core/services.h"
#include "core/twips.h"
#include "core/widgets/gridwidget.h"
#include "gateways/atersa/atersafile.h"
#include "gateways/atersa/atersamap.h"
#include "gateways/atersa/atersasettings.h"
#include "gateways/common/maptab.h"
#include "gateways/common/modbuspanel.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orv::gw::atersa {

namespace {

using core::GridModel;
using core::LangKey;

// These are the column numbers of lwMaq; the tick sits in the Name column, so every check state is
// read and set through ColName.
enum DeviceColumn { ColName = 0, ColSlave = 1, ColType = 2 };
// The device menu's "Edit name", after the four types and a separator.
constexpr int kEditName = 5;

// The map tab's four columns, all with kLocked. Column 2 has no help text here because ConfigGrid
// sets it.
constexpr core::ColumnDef kMapColumns[] = {
    {"ModBus Address", 1600, GridModel::CenterCenter, core::kLocked, 0, 0, "ModBus Address", {}},
    {"Coding of data", 1400, GridModel::CenterCenter, core::kLocked, 0, 0, "Binary data representation", {}},
    {LangKey("Descripcion"), 3500, GridModel::LeftCenter, core::kLocked, 0, 0, {}, {}},
    {"Values in modbus registers",
     5000,
     GridModel::CenterCenter,
     core::kLocked,
     0,
     0,
     "Inications to use the values in the modbus registers",
     {}},
};

// A device name is edited in place and never grows past what the settings file reads back.
class NameDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Only a QLineEdit editor gets the length limit; any other editor the base delegate makes is
    // returned unchanged.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setMaxLength(kMaxName);
        return editor;
    }
};

// The combo gets a parent, so Qt deletes it along with its box.
QComboBox* list(const QStringList& items, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->addItems(items);
    return c;
}

QLabel* note(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

} // namespace

AtersaForm::AtersaForm(core::Services& services, QWidget* parent) : ConfigForm(services, kAtersa, parent)
{
    auto* connection = new QWidget(this);
    m_panel = new ModbusPanel(*this, atersaModbusParams(), connection);

    auto* box = new QGroupBox(QStringLiteral("  Atersa   "), connection);
    lwMaq = new QTreeWidget(box);
    lwMaq->setColumnCount(3);
    lwMaq->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Slave"), QStringLiteral("Type")});
    lwMaq->setRootIsDecorated(false);
    lwMaq->setUniformRowHeights(true);
    lwMaq->setEditTriggers(QAbstractItemView::NoEditTriggers); // names are edited through the menu
    lwMaq->setItemDelegateForColumn(ColName, new NameDelegate(lwMaq));
    lwMaq->header()->setStretchLastSection(false);
    lwMaq->header()->setSectionResizeMode(ColName, QHeaderView::Stretch);
    lwMaq->header()->setSectionResizeMode(ColSlave, QHeaderView::ResizeToContents);
    lwMaq->header()->setSectionResizeMode(ColType, QHeaderView::ResizeToContents);
    // The filter is installed on the viewport rather than the tree because mouse presses on the
    // rows arrive at the viewport; eventFilter uses it to open the device menu on a right click.
    lwMaq->viewport()->installEventFilter(this);
    // Room for a name beside the number and the type.
    lwMaq->setMinimumWidth(core::twipsToPixels(4000));
    cmdSelectAll = new QPushButton(QStringLiteral("+"), box);
    cmdSelectNone = new QPushButton(QStringLiteral("-"), box);
    // With autoDefault off, pressing Enter in the dialog does not fire "+" or "-" as the default
    // button.
    for (QPushButton* b : {cmdSelectAll, cmdSelectNone})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSelectAll);
    buttons->addWidget(cmdSelectNone);
    buttons->addStretch(1);
    auto* devices = new QVBoxLayout;
    devices->addWidget(new QLabel(QStringLiteral("Devices"), box));
    devices->addWidget(lwMaq, 1);
    devices->addLayout(buttons);

    cboRS485 = list(rs485Items(), box);
    cboBaud = list(busBauds(), box);
    cmbBits = list(bitsItems(), box);
    cmbParidad = list(parityChoices(), box);
    txtTimeout = numberField(box, 5, 60);
    txtTimeoutInterframe = numberField(box, 5, 60);
    // Each field with its label to its right.
    auto* bus = new QGridLayout;
    const std::pair<QWidget*, QString> fields[] = {
        {cboRS485, Traduce(QStringLiteral("Conexion"))},
        {cboBaud, Traduce(QStringLiteral("Baudios"))},
        {cmbBits, Traduce(QStringLiteral("BitsDatos"))},
        {cmbParidad, Traduce(QStringLiteral("Paridad")) + QStringLiteral("-Stop")},
        {txtTimeout, QStringLiteral("Timeout response")},
        {txtTimeoutInterframe, QStringLiteral("Timeout interframe")},
    };
    // Row i holds fields[i] in column 0 and its label in column 1: row 0 is the connection combo
    // and row 5 is the interframe time-out.
    int row = 0;
    for (const auto& [field, label] : fields) {
        auto* l = new QLabel(label, box);
        // The buddy lets the label's mnemonic move focus to its field.
        l->setBuddy(field);
        bus->addWidget(field, row, 0);
        bus->addWidget(l, row, 1);
        ++row;
    }
    auto* right = new QVBoxLayout;
    right->addLayout(bus);
    right->addWidget(note(QStringLiteral("The Type of device selected is only for information, the gateway automaticaly "
                                         "detect the type of Atersa device and use the registers related."),
                          box));
    right->addWidget(note(QStringLiteral("Every Type of device, provide diferent information and ModBus map addresses."), box));
    right->addStretch(1);
    auto* inBox = new QHBoxLayout(box);
    inBox->addLayout(devices, 1);
    inBox->addLayout(right);

    auto* tab = new QHBoxLayout(connection);
    tab->addWidget(m_panel);
    tab->addWidget(box, 1);

    watchCombo(cboRS485, QString());
    watchCombo(cboBaud, Traduce(QStringLiteral("Baudios")));
    watchCombo(cmbBits, Traduce(QStringLiteral("BitsDatos")));
    watchCombo(cmbParidad, Traduce(QStringLiteral("Paridad")) + QStringLiteral("-Stop bits"));
    describeKey(QStringLiteral("TimeoutPolling"), QStringLiteral("Timeout response"), txtTimeout);
    describeKey(QStringLiteral("TimeoutInterframe"), QStringLiteral("Timeout interframe"), txtTimeoutInterframe);
    // The response time-out's own help, not the FC330A's poll rate; the range is the form's.
    watchRange(*this, txtTimeout, Traduce(QStringLiteral("A144")) + QStringLiteral(" 100..10000 ms"), {100, 10000});
    watchRange(*this, txtTimeoutInterframe, QStringLiteral("Time between communications. 1..5000 ms"), {1, 5000});
    // A tick set with the mouse or the keyboard marks the form changed; so does a click on a row.
    watchChecks(lwMaq, QStringLiteral("Select the devices to use, change the name and the type"));
    // Any click on a row marks the connection as changed, even a click that alters nothing.
    connect(lwMaq, &QTreeWidget::clicked, this, [this] { mHayCambiosConexion = true; });
    connect(cmdSelectAll, &QPushButton::clicked, this, [this] { selectAll(true); });
    connect(cmdSelectNone, &QPushButton::clicked, this, [this] { selectAll(false); });

    popmnuType = new QMenu(this);
    // With four device types: i 0..3 add the types, i 4 adds only the separator, and i 5 adds
    // "Edit name". Each action passes its own i, so mnuType_Click(5) edits the name and 0..3 set
    // the type.
    for (int i = 0; i <= kEditName; ++i) {
        if (i == kEditName - 1) {
            popmnuType->addSeparator();
            continue;
        }
        const QString caption = i < deviceTypes().size() ? deviceTypes()[i] : QStringLiteral("Edit name");
        connect(popmnuType->addAction(caption), &QAction::triggered, this, [this, i] { mnuType_Click(i); });
    }
    m_map = new MapTab(*this, this);
    // The numbering menu is offered only when the selection covers exactly one row.
    popmnuEnum = m_map->addNumberingMenu([](const GridModel& g) { return g.selTop() == g.selBottom(); });
    addTab(connection, Traduce(QStringLiteral("Conexion")), connectionTabTip(*this, kAtersaFrame));
    addTab(m_map, QStringLiteral("Modbus map"), Traduce(QStringLiteral("ConfPuntos")));
    m_map->addCopyButton(1);

    applyDeviceFrame(*this, kAtersaFrame);
    Form_Load(QStringLiteral(" ") + mNomProt());
    m_panel->txtIp->setFocus();
}

// The controls are filled first and the map grid is loaded from its .dat file after them.
void AtersaForm::runLoadSteps()
{
    CargaConfig();
    ConfigGrid();
}

// The list is rebuilt from scratch each time: it is cleared, then kDevices items are made and
// added in one call, item n-1 for device n with n in the Slave column.
void AtersaForm::CargaConfig()
{
    const AtersaSettings a = AtersaSettings::load(services().settings);
    txtTimeout->setText(a.timeout);
    txtTimeoutInterframe->setText(a.timeoutInterframe);
    cboRS485->setCurrentIndex(a.rs485);
    cboBaud->setCurrentIndex(a.baudios);
    cmbBits->setCurrentIndex(a.bits);
    cmbParidad->setCurrentIndex(a.parityIndex);
    lwMaq->clear();
    QList<QTreeWidgetItem*> items;
    for (int n = 1; n <= kDevices; ++n) {
        const AtersaDevice& d = a.devices[static_cast<std::size_t>(n - 1)];
        auto* item = new QTreeWidgetItem(QStringList{d.name, QString::number(n), d.type});
        // ItemIsEditable lets editItem from the menu open an editor, while the tree's
        // NoEditTriggers keeps clicks and keys from starting one.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsEditable);
        item->setCheckState(ColName, d.active ? Qt::Checked : Qt::Unchecked);
        item->setTextAlignment(ColSlave, Qt::AlignRight | Qt::AlignVCenter);
        items.append(item);
    }
    lwMaq->addTopLevelItems(items);
    // A current row exists from load onward, and lwMaq_MouseDown requires one before it opens the
    // menu.
    lwMaq->setCurrentItem(items.front());
    m_panel->load(a.side);
}

void AtersaForm::ConfigGrid()
{
    m_map->setColumns(kMapColumns);
    // Replaces the help of the Descripcion column, which kMapColumns leaves empty.
    m_map->setColumnHelp(2, Traduce(QStringLiteral("Descripcion"))
                                + QStringLiteral(". Between () the units and the original Atersa register's number related."));
    // The file name is the protocol name plus ".dat"; for example, a name X gives "X.dat".
    m_map->loadFile(mNomProt() + QStringLiteral(".dat"), damagedMapLine);
}

// Reads each row by position, so it depends on CargaConfig having built kDevices rows in order.
// Combo indices and field texts are taken as they stand, with no range check here.
AtersaSettings AtersaForm::values() const
{
    AtersaSettings a;
    a.side = m_panel->values();
    a.rs485 = cboRS485->currentIndex();
    a.baudios = cboBaud->currentIndex();
    a.bits = cmbBits->currentIndex();
    a.parityIndex = cmbParidad->currentIndex();
    a.timeout = txtTimeout->text();
    a.timeoutInterframe = txtTimeoutInterframe->text();
    for (int n = 1; n <= kDevices; ++n) {
        const QTreeWidgetItem* item = lwMaq->topLevelItem(n - 1);
        AtersaDevice& d = a.devices[static_cast<std::size_t>(n - 1)];
        d.name = item->text(ColName);
        d.type = item->text(ColType);
        d.active = item->checkState(ColName) == Qt::Checked;
    }
    return a;
}

// Only the ticks are checked here: OK is refused while no device is ticked, whatever the other
// controls hold.
bool AtersaForm::ValidaDatos()
{
    for (int i = 0; i < lwMaq->topLevelItemCount(); ++i) {
        if (lwMaq->topLevelItem(i)->checkState(ColName) == Qt::Checked)
            return true;
    }
    showNotice(QStringLiteral("Any device selected, please select almost one."), 3);
    return false;
}

bool AtersaForm::GrabaConfig()
{
    const AtersaSettings a = values();
    // The project's new IP is taken from the panel first, and the save's result is then returned
    // as it is.
    services().project.IPNueva = a.side.ip;
    return a.save(services().settings);
}

core::FrameBytes AtersaForm::gatewayContent()
{
    // Uses the controls' current values rather than the saved file, stamped with the clock's
    // current time.
    return atersaFile(values(), services().clock.now());
}

void AtersaForm::GeneraFichero()
{
    writeQuenderlinFile(gatewayContent());
}

// The change is marked first, then every row is ticked or cleared, whatever row is current.
void AtersaForm::selectAll(bool ticked)
{
    mHayCambiosConexion = true;
    for (int i = 0; i < lwMaq->topLevelItemCount(); ++i)
        lwMaq->topLevelItem(i)->setCheckState(ColName, ticked ? Qt::Checked : Qt::Unchecked);
}

bool AtersaForm::eventFilter(QObject* watched, QEvent* event)
{
    // Only right presses on the viewport open the menu; every event still goes on to
    // ConfigForm::eventFilter, so none is consumed here.
    if (watched == lwMaq->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() == Qt::RightButton)
            lwMaq_MouseDown(m->position().toPoint());
    }
    return ConfigForm::eventFilter(watched, event);
}

void AtersaForm::lwMaq_MouseDown(const QPoint& pos)
{
    // A press beside the rows opens nothing: a choice must have a row to act on.
    QTreeWidgetItem* item = lwMaq->itemAt(pos);
    if (!lwMaq->currentItem() || !item)
        return;
    // The row under the cursor becomes current so that mnuType_Click acts on it rather than on the
    // row that was current before.
    lwMaq->setCurrentItem(item);
    // The menu opens offset from the press point by 500 by 100 twips, converted to pixels.
    popmnuType->popup(lwMaq->viewport()->mapToGlobal(pos) + QPoint(core::twipsToPixels(500), core::twipsToPixels(100)));
}

void AtersaForm::mnuType_Click(int index)
{
    QTreeWidgetItem* item = lwMaq->currentItem();
    if (!item)
        return;
    mHayCambiosConexion = true;
    // Index kEditName opens the name editor, limited by NameDelegate. Any other index sets the
    // type text, and deviceTypes().value gives an empty text for an index past the end of the
    // list.
    if (index == kEditName)
        lwMaq->editItem(item, ColName);
    else
        item->setText(ColType, deviceTypes().value(index));
}

} // namespace orv::gw::atersa
