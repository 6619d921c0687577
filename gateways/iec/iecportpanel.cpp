/*
 * PortPanel is the group box for one serial port: five lists for mode and line, a redirect box
 * with three fields, and a meter tree whose fields are edited through a context menu and a
 * floating line edit. load and values move an IecPort into and out of the controls. apply takes
 * the enables the form computes, and it also rewrites the meter checks and the redirect box from
 * the port it is given. The panel registers its fields with the owning ConfigForm, so refusals of
 * port and meter keys point back at the control. It reports mode, connection and redirect clicks
 * through onModeClick.
 */
#include "gateways/iec/iecportpanel.h"

#include "core/text.h"
#include "core/twips.h"
#include "gateways/common/carriedfieldform.h"
#include "gateways/common/configform.h"
#include "gateways/common/modbuspanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <utility>

namespace orv::gw::iec {

namespace {

// The list shows a password as a fixed mask, whatever its length; the value itself stays in
// the item's data for the settings and the gateway file.
constexpr int kValueRole = Qt::UserRole;
const QString kMask = QStringLiteral("\u2022\u2022\u2022\u2022");

// The key suffix of each meter field the editor edits, by its column.
constexpr std::pair<const char*, int> kMeterFields[] = {{"-Slv", PortPanel::ColSlave},
                                                        {"-LAdd", PortPanel::ColLinkAddress},
                                                        {"-PAdd", PortPanel::ColPointAddress},
                                                        {"-Pwd", PortPanel::ColPassword}};

// Finds the key suffix for a column by reverse lookup. The name column, or any column not listed,
// gives an empty string.
QString meterSuffix(int col)
{
    for (const auto& [suffix, c] : kMeterFields) {
        if (c == col)
            return QString::fromLatin1(suffix);
    }
    return {};
}

QComboBox* portList(ListId id, int port, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    // Items are added in index order, so an item's position is the value kept in the port's lists.
    for (int i = 0; i < listCount(id, port); ++i)
        c->addItem(listItem(id, port, i));
    return c;
}

} // namespace

// Below 1 the field becomes 0, above `hi` it becomes `hi`; inside it stays as typed.
void zeroBelowOne(QLineEdit* edit, int hi)
{
    // For example, with hi 2000: "0.5" becomes "0", "2500" becomes "2000", and "15" stays as
    // typed.
    const double v = core::leadingNumber(edit->text());
    if (v < 1)
        edit->setText(QStringLiteral("0"));
    else if (v > hi)
        edit->setText(QString::number(hi));
}

void watchZeroOrOneTo(ConfigForm& form, QLineEdit* edit, const QString& help, int hi)
{
    // The fixer runs through the form's edit watch, and the form also keeps the field within
    // 0..hi.
    form.watchEdit(edit, help, [edit, hi] { zeroBelowOne(edit, hi); });
    form.keepsRange(edit, {0, static_cast<double>(hi)});
}

PortPanel::PortPanel(ConfigForm& form, int port, QWidget* parent) : QGroupBox(portTitle(port), parent), m_form(form), m_port(port)
{
    // Each list is filled for this port, so the two ports may offer different items.
    cboPortMode = portList(ModeList, port, this);
    cboRS485 = portList(RS485List, port, this);
    cboBaud = portList(BaudList, port, this);
    cmbBits = portList(BitsList, port, this);
    cmbParidad = portList(ParList, port, this);
    chkVPOn = new QCheckBox(QStringLiteral("Enabled for redirect TCP connection"), this);
    txtVPTcpPort = numberField(this, 5, 60);
    txtVPTmoutInac = numberField(this, 5, 60);
    txtVPtmInterByte = numberField(this, 5, 60);

    auto* line = new QFormLayout;
    line->addRow(QStringLiteral("Mode"), cboPortMode);
    line->addRow(QStringLiteral("Connection"), cboRS485);
    line->addRow(QStringLiteral("Baudrate"), cboBaud);
    line->addRow(QStringLiteral("Data bits"), cmbBits);
    line->addRow(QStringLiteral("Parity-Stop"), cmbParidad);
    auto* redirect = new QFormLayout;
    redirect->addRow(chkVPOn);
    redirect->addRow(QStringLiteral("Listening TCP Port"), txtVPTcpPort);
    redirect->addRow(QStringLiteral("Inactivity timeout to close connection"), txtVPTmoutInac);
    redirect->addRow(QStringLiteral("Interbyte timeout to send to TCP"), txtVPtmInterByte);

    lwMaq = new QTreeWidget(this);
    lwMaq->setColumnCount(kColumns);
    lwMaq->setHeaderLabels({QStringLiteral("Meter"), QStringLiteral("Slave ModBus"), QStringLiteral("LinkAdress"),
                            QStringLiteral("Point Address"), QStringLiteral("Password")});
    lwMaq->setRootIsDecorated(false);
    lwMaq->setUniformRowHeights(true);
    lwMaq->setEditTriggers(QAbstractItemView::NoEditTriggers); // edited through the menu only
    lwMaq->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lwMaq->header()->setStretchLastSection(true);
    // Presses on the list's viewport, and the editor's keys and focus loss, all pass through
    // eventFilter.
    lwMaq->viewport()->installEventFilter(this);
    // The editor is a child of the viewport, so the viewport coordinates from visualItemRect and
    // sectionViewportPosition place it straight over the cell.
    txtlw = new QLineEdit(lwMaq->viewport());
    txtlw->setVisible(false);
    txtlw->installEventFilter(this);

    popmnuEdit = new QMenu(this);
    const QString captions[] = {QStringLiteral("Edit name"), QStringLiteral("Edit Slave ModBus"),
                                QStringLiteral("Edit Link Adress"), QStringLiteral("Edit Point Adress"),
                                QStringLiteral("Edit Password")};
    // The menu's position k is passed on: 0 edits the name, and 1..4 edit the fields.
    for (int k = 0; k < 5; ++k)
        connect(popmnuEdit->addAction(captions[k]), &QAction::triggered, this, [this, k] { mnuEdit_Click(k); });

    auto* top = new QHBoxLayout;
    top->addLayout(line);
    top->addSpacing(12);
    top->addLayout(redirect);
    top->addStretch(1);
    auto* box = new QVBoxLayout(this);
    box->addLayout(top);
    box->addWidget(new QLabel(QStringLiteral("Meters"), this));
    box->addWidget(lwMaq, 1);

    // A value of this port, or of one of its meters, that the gateway file refuses is named
    // where the port shows it.
    const QString section = form.mNomProt();
    const std::pair<const char*, QLineEdit*> redirectFields[] = {
        {"VPTcpPort", txtVPTcpPort}, {"VPTmoutInac", txtVPTmoutInac}, {"VPtmInterByte", txtVPtmInterByte}};
    for (const auto& [suffix, edit] : redirectFields)
        form.describeField(portKey(port, QString::fromLatin1(suffix)), section, portKey(port, QString::fromLatin1(suffix)),
                           qobject_cast<QLabel*>(redirect->labelForField(edit))->text(), edit);
    // For a given field name, every slot and suffix is tried. A match gives the column header and
    // the meter's name as its place. A slot that has no row in the list can never match.
    form.describeFields([this, port, section](const QString& field) -> std::optional<FieldPlace> {
        for (int slot = 1; slot <= kSlotsPerPort; ++slot) {
            for (const auto& [suffix, col] : kMeterFields) {
                const QTreeWidgetItem* item = lwMaq->topLevelItem(slot - 1);
                if (item && meterKey(port, slot, QString::fromLatin1(suffix)) == field)
                    return FieldPlace{section, field, lwMaq->headerItem()->text(col), lwMaq, item->text(ColName)};
            }
        }
        return std::nullopt;
    });
    // Every list, box and edit gets its help text through the form's watch calls.
    form.watchCombo(cboPortMode, QStringLiteral("Mode/functionality of the serial Port"));
    form.watchCombo(cboRS485, QStringLiteral("RS232/RS485"));
    form.watchCombo(cboBaud, form.Traduce(QStringLiteral("Baudios")));
    form.watchCombo(cmbBits, form.Traduce(QStringLiteral("BitsDatos")));
    form.watchCombo(cmbParidad, form.Traduce(QStringLiteral("Paridad")) + QStringLiteral("-Stop bits"));
    form.watchCheck(chkVPOn, QStringLiteral("If active, the Port will be available to be captured from a TCP connection."));
    form.watchEdit(txtVPTcpPort, QStringLiteral("TCP Port to connect to this Port"));
    // While the redirect is on the gateway listens on this port: one it cannot open is refused at
    // OK, typed or loaded. Off, the field is greyed and the number is written as it stands.
    form.guardField(txtVPTcpPort,
                    {section, portKey(port, QStringLiteral("VPTcpPort")),
                     portTitle(port) + QStringLiteral(" - ") + QStringLiteral("Listening TCP Port")},
                    [&form](const QString& text) { return iecPortHolds(text) ? QString() : portMessage(form, text); });
    // The inactivity time has no range watch here.
    form.watchEdit(txtVPTmoutInac, QStringLiteral("Time without activity in this connection to close it automatically."));
    watchZeroOrOneTo(form, txtVPtmInterByte,
                     QStringLiteral("Interelay delay before flushing characters to TCP. If 0 not delay.")
                         + QStringLiteral(" 0..2000 ms"),
                     2000);
    // OK refuses a link address of a meter in use that the cell refuses when typed.
    form.guardUnits(
        {form.mNomProt(), [this] { return lwMaq->topLevelItemCount(); },
         [this](int n) { return lwMaq->topLevelItem(n - 1)->checkState(ColName) == Qt::Checked; },
         [this](int n) { return portTitle(m_port) + QStringLiteral(" - ") + lwMaq->topLevelItem(n - 1)->text(ColName); },
         [this](int n) { lwMaq->setCurrentItem(lwMaq->topLevelItem(n - 1)); }},
        {{lwMaq, lwMaq->headerItem()->text(ColLinkAddress),
          [this](int n) { return meterKey(m_port, n, QStringLiteral("-LAdd")); },
          [this](int n) { return meterText(n - 1, ColLinkAddress); },
          [this](int, const QString& text) { return meterRefusal(ColLinkAddress, text); }}});
    // Checking or unchecking a meter is watched by the form.
    form.watchChecks(lwMaq, QStringLiteral("Select the meter to use and change the properties using the contextual menu "
                                           "(Modbus slave number configurable from FW V.42.0.7)"));
    // onModeClick may be unset, so the wrapper checks it before calling.
    const auto modeClick = [this] {
        if (onModeClick)
            onModeClick();
    };
    // activated and clicked are emitted only on user action, not by setCurrentIndex or setChecked,
    // so load and apply never set off the rules again.
    connect(cboPortMode, &QComboBox::activated, this, modeClick);
    connect(cboRS485, &QComboBox::activated, this, modeClick);
    connect(chkVPOn, &QCheckBox::clicked, this, modeClick);
}

void PortPanel::alignWith(PortPanel& other)
{
    const std::pair<QComboBox*, QComboBox*> lists[] = {{cboPortMode, other.cboPortMode},
                                                       {cboRS485, other.cboRS485},
                                                       {cboBaud, other.cboBaud},
                                                       {cmbBits, other.cmbBits},
                                                       {cmbParidad, other.cmbParidad}};
    for (const auto& [mine, theirs] : lists) {
        // Each pair takes the wider of its two size hints.
        const int width = std::max(mine->sizeHint().width(), theirs->sizeHint().width());
        mine->setMinimumWidth(width);
        theirs->setMinimumWidth(width);
    }
}

void PortPanel::load(const IecPort& port)
{
    // Each stored list value is used directly as the combo index.
    cboPortMode->setCurrentIndex(port.lists[ModeList]);
    cboRS485->setCurrentIndex(port.lists[RS485List]);
    cboBaud->setCurrentIndex(port.lists[BaudList]);
    cmbBits->setCurrentIndex(port.lists[BitsList]);
    cmbParidad->setCurrentIndex(port.lists[ParList]);
    chkVPOn->setChecked(port.redirect);
    txtVPTcpPort->setText(port.redirectTcpPort);
    txtVPTmoutInac->setText(port.redirectInactivity);
    txtVPtmInterByte->setText(port.redirectInterByte);
    // The list is rebuilt with one row per IecMeter. The editable flag lets editItem work, while
    // edit triggers stay off.
    lwMaq->clear();
    for (const IecMeter& m : port.meters) {
        auto* item = new QTreeWidgetItem(lwMaq);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsEditable);
        item->setText(ColName, m.name);
        setMeterText(item, ColSlave, m.slave);
        setMeterText(item, ColLinkAddress, m.linkAddress);
        setMeterText(item, ColPointAddress, m.pointAddress);
        setMeterText(item, ColPassword, m.password);
        item->setCheckState(ColName, m.on ? Qt::Checked : Qt::Unchecked);
        // The four numeric columns are right-aligned; the name stays left.
        for (int c = ColSlave; c < kColumns; ++c)
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }
}

IecPort PortPanel::values() const
{
    IecPort port;
    port.lists[ModeList] = cboPortMode->currentIndex();
    port.lists[RS485List] = cboRS485->currentIndex();
    port.lists[BaudList] = cboBaud->currentIndex();
    port.lists[BitsList] = cmbBits->currentIndex();
    port.lists[ParList] = cmbParidad->currentIndex();
    port.redirect = chkVPOn->isChecked();
    port.redirectTcpPort = txtVPTcpPort->text();
    port.redirectInactivity = txtVPTmoutInac->text();
    port.redirectInterByte = txtVPtmInterByte->text();
    // Meters with no row keep IecPort's defaults. The password is read from the item's data, not
    // from its masked text.
    for (int row = 0; row < kSlotsPerPort && row < lwMaq->topLevelItemCount(); ++row) {
        IecMeter& m = port.meters[static_cast<std::size_t>(row)];
        m.name = meterText(row, ColName);
        m.slave = meterText(row, ColSlave);
        m.linkAddress = meterText(row, ColLinkAddress);
        m.pointAddress = meterText(row, ColPointAddress);
        m.password = meterText(row, ColPassword);
        m.on = lwMaq->topLevelItem(row)->checkState(ColName) == Qt::Checked;
    }
    return port;
}

void PortPanel::apply(const IecPort& port, const PortEnables& e)
{
    for (QWidget* w : {static_cast<QWidget*>(cboRS485), static_cast<QWidget*>(cboBaud), static_cast<QWidget*>(cmbBits),
                       static_cast<QWidget*>(cmbParidad)})
        w->setEnabled(e.serial);
    // A check state is set only where it differs, so rows that already match are left untouched.
    for (int row = 0; row < kSlotsPerPort && row < lwMaq->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = lwMaq->topLevelItem(row);
        const Qt::CheckState state = port.meters[static_cast<std::size_t>(row)].on ? Qt::Checked : Qt::Unchecked;
        if (item->checkState(ColName) != state)
            item->setCheckState(ColName, state);
    }
    lwMaq->setEnabled(e.meters);
    // setChecked emits no clicked signal, so forcing the box here does not rerun the rules.
    chkVPOn->setChecked(port.redirect);
    chkVPOn->setEnabled(e.redirectBox);
    txtVPTcpPort->setEnabled(e.redirectPort);
    txtVPTmoutInac->setEnabled(e.redirectInactivity);
    txtVPtmInterByte->setEnabled(e.redirectInterByte);
}

QString PortPanel::meterText(int row, int col) const
{
    const QTreeWidgetItem* item = lwMaq->topLevelItem(row);
    if (!item)
        return {};
    // A row out of range gives an empty text. The password column gives the stored value, never
    // the mask.
    return col == ColPassword ? item->data(col, kValueRole).toString() : item->text(col);
}

void PortPanel::setMeterText(QTreeWidgetItem* item, int col, const QString& text)
{
    if (col != ColPassword) {
        item->setText(col, text);
        return;
    }
    item->setData(col, kValueRole, text);
    // An empty password shows nothing; any other value shows the same mask.
    item->setText(col, text.isEmpty() ? QString() : kMask);
}

bool PortPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lwMaq->viewport() && event->type() == QEvent::MouseButtonPress) {
        // Any press counts as a change, as a click that only selects a row does.
        m_form.mHayCambiosConexion = true;
        const auto* m = static_cast<QMouseEvent*>(event);
        lwMaq_MouseDown(m->button(), m->position().toPoint());
    } else if (watched == txtlw && event->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // Moving the focus to the list makes the editor lose focus, and that commits the value
            // through txtlw_LostFocus.
            lwMaq->setFocus();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            // The held value is put back before the focus leaves. The commit that follows then
            // rewrites the meter's own value, passed through the same number conversion.
            txtlw->setText(meterText(mFilaEdicion, mColumnaEdicion));
            lwMaq->setFocus();
            return true;
        }
    } else if (watched == txtlw && event->type() == QEvent::FocusOut) {
        // A menu or another window taking the focus for a moment is not leaving the editor.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // txtlw_LostFocus runs for any other reason of focus loss.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            txtlw_LostFocus();
    }
    // Only Enter and Escape in the editor are consumed. Every other event goes on to the base
    // class.
    return QGroupBox::eventFilter(watched, event);
}

void PortPanel::lwMaq_MouseDown(Qt::MouseButton button, const QPoint& pos)
{
    // The selection is checked before this press reaches the list. A right click with nothing
    // selected yet shows no menu.
    if (button != Qt::RightButton || lwMaq->selectedItems().isEmpty())
        return;
    QTreeWidgetItem* item = lwMaq->itemAt(pos);
    if (!item)
        return;
    lwMaq->setCurrentItem(item);
    // The menu opens 500 by 100 twips to the right of and below the press.
    popmnuEdit->popup(lwMaq->viewport()->mapToGlobal(pos) + QPoint(core::twipsToPixels(500), core::twipsToPixels(100)));
}

void PortPanel::mnuEdit_Click(int k)
{
    // The form is marked changed even when nothing is selected or only the name is edited.
    m_form.mHayCambiosConexion = true;
    const QList<QTreeWidgetItem*> selected = lwMaq->selectedItems();
    if (selected.isEmpty())
        return;
    QTreeWidgetItem* item = selected.front();
    if (k == 0) {
        lwMaq->editItem(item, ColName);
        return;
    }
    mFilaEdicion = lwMaq->indexOfTopLevelItem(item);
    // The menu position is used as the column, which holds only while the menu entries follow the
    // header's order.
    mColumnaEdicion = k;
    const QRect cell = lwMaq->visualItemRect(item);
    const int left = lwMaq->header()->sectionViewportPosition(k);
    // The editor covers exactly the chosen cell: the row's rectangle with the section's left edge
    // and width.
    txtlw->setGeometry(left, cell.top(), lwMaq->header()->sectionSize(k), cell.height());
    // A password is typed masked.
    txtlw->setEchoMode(k == ColPassword ? QLineEdit::Password : QLineEdit::Normal);
    txtlw->setText(meterText(mFilaEdicion, k));
    txtlw->setVisible(true);
    txtlw->raise();
    txtlw->setFocus();
    txtlw->selectAll();
}

void PortPanel::txtlw_LostFocus()
{
    // txtlw is hidden first, so a second focus-out, such as one caused by hiding it, returns here
    // without committing twice.
    if (!txtlw->isVisible())
        return;
    txtlw->setVisible(false);
    // Only the link address column can be refused, as meterRefusal shows.
    const QString message = meterRefusal(mColumnaEdicion, txtlw->text());
    if (!message.isEmpty()) {
        // Refused: the meter keeps what it held.
        txtlw->clear();
        QApplication::beep();
        m_form.showNotice(message, 2);
        return;
    }
    if (QTreeWidgetItem* item = lwMaq->topLevelItem(mFilaEdicion)) {
        // The cell stores the text re-formatted from the number read, whether the field is an
        // address, slave or password.
        setMeterText(item, mColumnaEdicion, numberText(iecNumber(txtlw->text())));
        // The other meters, and this meter's other fields, still show what the file holds.
        m_form.typedInto(m_form.mNomProt(), meterKey(m_port, mFilaEdicion + 1, meterSuffix(mColumnaEdicion)));
    }
    // The value typed is gone from the editor once stored (a password not least).
    txtlw->clear();
}

QString PortPanel::meterRefusal(int col, const QString& text) const
{
    // The link address goes to the meters in two bytes.
    const double v = iecNumber(text);
    // For example, 70000 or -1 is refused. The message is the column header, the text typed and
    // the translated word for incorrect.
    if (col == ColLinkAddress && (v < 0 || v > 65535))
        return lwMaq->headerItem()->text(col) + QStringLiteral(": ") + text + m_form.Traduce(QStringLiteral("incorrecta"));
    return {};
}

} // namespace orv::gw::iec
