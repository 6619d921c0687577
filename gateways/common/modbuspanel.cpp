/*
 * Builds the Modbus part of a gateway configuration form from one ModbusSideParams set: a TCP
 * group with the address and port fields, one group per RTU serial port and, depending on the
 * mode, radio options or a check box that enable one side or the other. The constructor registers
 * every field with the owning ConfigForm: help lines and leave-field checks (watchEdit,
 * watchCombo), range hints (keepsRange), refusals at OK (guardField) and key descriptions
 * (describeField). Two dynamic properties carry state between calls: kTag holds the loaded text
 * that a rejected entry restores, and kTyped marks an address the user has edited. load() and
 * showValues() fill the controls and call applyMode(); values() reads them back into a ModbusSide,
 * which save() writes through saveModbusSide.
 */
#include "gateways/common/modbuspanel.h"

#include "core/helpers.h"
#include "core/services.h"
#include "core/text.h"
#include "core/widgets/typedlength.h"
#include "gateways/common/configform.h"
#include "gateways/common/loadedvaluesform.h"
#include "gateways/common/carriedvalue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

namespace orv::gw {

namespace {

// The text a rejected entry brings back: the value the field was loaded with.
const char* const kTag = "orvTag";
// Set on an address field once the user typed in it.
const char* const kTyped = "orvTyped";

// Sets the shown text and its kTag copy together, so a later rejection in checkAddress or in the
// port check puts back exactly this text.
void setTagged(QLineEdit* edit, const QString& text)
{
    edit->setText(text);
    edit->setProperty(kTag, text);
}

// A field that was never tagged gives an empty string, since an unset property is an invalid
// QVariant.
QString tagOf(const QLineEdit* edit)
{
    return edit->property(kTag).toString();
}

QComboBox* list(QWidget* parent, const QStringList& items)
{
    auto* c = new QComboBox(parent);
    c->addItems(items);
    return c;
}

} // namespace

QLineEdit* textField(QWidget* parent, int maxLength, int width)
{
    auto* e = new QLineEdit(parent);
    // Limits what is typed, not what is loaded: a longer stored value is shown whole.
    e->setValidator(new core::TypedLength(maxLength, e));
    e->setFixedWidth(width);
    return e;
}

QLineEdit* numberField(QWidget* parent, int maxLength, int width)
{
    QLineEdit* e = textField(parent, maxLength, width);
    e->setAlignment(Qt::AlignRight);
    return e;
}

QLabel* underlinedLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setUnderline(true);
    l->setFont(f);
    return l;
}

void clampField(QLineEdit* edit, int lo, int hi, bool rounded)
{
    double v = core::leadingNumber(edit->text());
    if (rounded)
        v = static_cast<double>(core::roundHalfEven(v));
    if (v < lo)
        edit->setText(QString::number(lo));
    else if (v > hi)
        edit->setText(QString::number(hi));
}

ModbusPanel::ModbusPanel(ConfigForm& form, ModbusSideParams params, QWidget* parent)
    : QWidget(parent), m_form(form), m_p(std::move(params))
{
    // With ModbusMode::None there are no options and the time-out field always exists; with any
    // other mode it exists only when timeoutField is set.
    const bool modes = m_p.mode != ModbusMode::None;
    // An empty help text in the parameters falls back to the translation of the given key.
    const auto orDefault = [&form](const QString& help, const char* key) {
        return help.isEmpty() ? form.Traduce(QString::fromLatin1(key)) : help;
    };

    auto* tcp = new QGroupBox(m_p.tcpTitle, this);
    auto* tcpForm = new QFormLayout;
    txtIp = numberField(tcp, 15, 130);
    txtNetMask = numberField(tcp, 15, 130);
    txtGateway = numberField(tcp, 15, 130);
    txtPortMB = numberField(tcp, 5, 60);
    if (!modes || m_p.timeoutField)
        txtTimeout = numberField(tcp, 5, 60);
    lblIp = new QLabel(m_p.ipLabel, tcp);
    lblNetMask = new QLabel(m_p.netMaskLabel, tcp);
    lblGateway = new QLabel(m_p.routerLabel, tcp);
    lblPort = new QLabel(m_p.portLabel, tcp);
    // With networkBox the three address rows get a group of their own; otherwise networkForm is
    // the TCP group's form, so rows a type adds through networkForm land among the TCP fields.
    QGroupBox* network = nullptr;
    if (m_p.networkBox) {
        network = new QGroupBox(QStringLiteral("  Quenderlin  "), this);
        networkForm = new QFormLayout(network);
    } else {
        networkForm = tcpForm;
    }
    networkForm->addRow(lblIp, txtIp);
    networkForm->addRow(lblNetMask, txtNetMask);
    networkForm->addRow(lblGateway, txtGateway);
    // The check box is added before the port row so that it heads the fields it switches on.
    if (m_p.mode == ModbusMode::TcpCheckBox) {
        chkMBTCP = new QCheckBox(QStringLiteral("Enabled ModBus TCP"), tcp);
        tcpForm->addRow(chkMBTCP);
    }
    tcpForm->addRow(lblPort, txtPortMB);
    if (txtTimeout) {
        lblTimeout = new QLabel(m_p.timeoutLabel, tcp);
        tcpForm->addRow(lblTimeout, txtTimeout);
    }
    auto* tcpBox = new QVBoxLayout(tcp);
    tcpBox->addLayout(tcpForm);
    if (!m_p.tcpNote.isEmpty()) {
        auto* note = new QLabel(m_p.tcpNote, tcp);
        note->setWordWrap(true);
        tcpBox->addWidget(note);
    }
    tcpBox->addStretch(1);

    // IP and net mask must hold a valid address on leaving; the gateway's true flag lets it be
    // blank, after trimming.
    form.watchEdit(txtIp, orDefault(m_p.ipHelp, "IPQuenderlin"), [this] { checkAddress(txtIp, QStringLiteral("IP: "), false); });
    form.watchEdit(txtNetMask, orDefault(m_p.netMaskHelp, "NetMaskQuenderlin"),
                   [this] { checkAddress(txtNetMask, QStringLiteral("NetMask: "), false); });
    form.watchEdit(txtGateway, orDefault(m_p.routerHelp, "Gateway"),
                   [this] { checkAddress(txtGateway, QStringLiteral("Gateway: "), true); });
    // With checkPort, a port outside kPortNumber puts back the loaded port text; without it, any
    // text stays.
    form.watchEdit(txtPortMB, m_p.portHelp, [this] {
        if (m_p.checkPort && !portHolds(txtPortMB->text()))
            txtPortMB->setText(tagOf(txtPortMB));
    });
    if (m_p.checkPort)
        form.keepsRange(txtPortMB, {static_cast<double>(kPortNumber.lo), static_cast<double>(kPortNumber.hi)});
    if (txtTimeout) {
        form.watchEdit(txtTimeout, m_p.timeoutHelp, [this] { checkTimeout(); });
        form.keepsRange(txtTimeout, {static_cast<double>(m_p.timeoutMin), static_cast<double>(m_p.timeoutMax)});
    }
    // What these fields refuse when typed is refused at OK in a value loaded from the settings
    // file, and names the key when a generation fails on it. The slave number and the time-outs,
    // which take a value of their own when left, keep a loaded one until the user visits them.
    const QString section = QStringLiteral("MODBUS");
    // Each refusal is keyed under [MODBUS] with a trimmed caption, so a label with padding spaces
    // does not show them in the message.
    const auto guard = [&form, &section](QLineEdit* edit, const QString& key, const QString& caption, TextRefusal refusal) {
        form.guardField(edit, {section, key, core::trimBlanks(caption)}, std::move(refusal));
    };
    // The captured key and prefix are string literals, so the stored pointers stay valid for as
    // long as the closure lives.
    const auto address = [this](QLineEdit* edit, const char* key, const char* prefix, bool emptyAllowed) {
        return [this, edit, key, prefix, emptyAllowed](const QString& text) {
            return addressRefusal(edit, QString::fromLatin1(key), text, QString::fromLatin1(prefix), emptyAllowed);
        };
    };
    guard(txtIp, QStringLiteral("IP"), m_p.ipLabel, address(txtIp, "IP", "IP: ", false));
    guard(txtNetMask, QStringLiteral("NetMask"), m_p.netMaskLabel, address(txtNetMask, "NetMask", "NetMask: ", false));
    guard(txtGateway, QStringLiteral("Gateway"), m_p.routerLabel, address(txtGateway, "Gateway", "Gateway: ", true));
    // textEdited fires only on user typing, not on setText, so load() and the restores in
    // checkAddress never set kTyped.
    for (QLineEdit* edit : {txtIp, txtNetMask, txtGateway})
        connect(edit, &QLineEdit::textEdited, this, [edit] { edit->setProperty(kTyped, true); });
    if (m_p.checkPort) {
        // At OK the port must lie in kPortNumber; the message quotes those bounds.
        guard(txtPortMB, QStringLiteral("Port"), m_p.portLabel, [this](const QString& text) {
            return portHolds(text)
                       ? QString()
                       : outOfRange(m_form, text, static_cast<double>(kPortNumber.lo), static_cast<double>(kPortNumber.hi));
        });
    }
    const auto describe = [&form, &section](const QString& key, const QString& caption, const QWidget* control) {
        form.describeField(key, section, key, core::trimBlanks(caption), control);
    };
    // A port without a refusal is still described, so its key and caption are known to the form.
    if (!m_p.checkPort)
        describe(QStringLiteral("Port"), m_p.portLabel, txtPortMB);
    if (txtTimeout && !m_p.timeoutKey.isEmpty())
        describe(m_p.timeoutKey, m_p.timeoutLabel, txtTimeout);
    if (chkMBTCP) {
        form.watchCheck(chkMBTCP, m_p.tcpSwitchHelp);
        // chosenMode() reads the box as 1 when ticked and 0 when not, so a tick enables the port
        // and time-out fields.
        connect(chkMBTCP, &QCheckBox::clicked, this, [this] { applyMode(chosenMode()); });
    }

    auto* rtuRow = new QHBoxLayout;
    // One group per entry of rtuPrefixes; rtuTitles.value(i) gives an empty title when there are
    // fewer titles than prefixes.
    for (qsizetype i = 0; i < m_p.rtuPrefixes.size(); ++i) {
        auto* box = new QGroupBox(m_p.rtuTitles.value(i), this);
        auto* f = new QFormLayout(box);
        RtuControls c;
        c.cboRS485 = list(box, rs485Items());
        c.cboBaud = list(box, m_p.baudItems);
        f->addRow(form.Traduce(QStringLiteral("Conexion")), c.cboRS485);
        // A baud note, such as the presets' "8-P-1", sits to the right of the list in the same
        // row.
        if (m_p.baudNote.isEmpty()) {
            f->addRow(form.Traduce(QStringLiteral("Baudios")), c.cboBaud);
        } else {
            auto* baudRow = new QHBoxLayout;
            baudRow->addWidget(c.cboBaud);
            baudRow->addWidget(new QLabel(m_p.baudNote, box));
            baudRow->addStretch(1);
            f->addRow(form.Traduce(QStringLiteral("Baudios")), baudRow);
        }
        if (m_p.bits) {
            c.cboBits = list(box, bitsItems());
            f->addRow(form.Traduce(QStringLiteral("BitsDatos")), c.cboBits);
        }
        if (m_p.parity) {
            c.cboParidad = list(box, m_p.parityItems);
            f->addRow(form.Traduce(QStringLiteral("Paridad")) + m_p.parityLabelSuffix, c.cboParidad);
        }
        if (m_p.slave) {
            c.txtSlave = numberField(box, 3, 50);
            f->addRow(form.Traduce(QStringLiteral("NEsclavo")), c.txtSlave);
            QLineEdit* slave = c.txtSlave;
            if (m_p.slaveShown) {
                // fieldValue reads the text by the type's own rule in m_p, so the leave check and
                // the port check read numbers the same way.
                const auto holds = [this](const QString& text) {
                    const double v = fieldValue(text, m_p);
                    return v >= 1 && v <= 255;
                };
                // Out of 1..255 the field is reset to "1", not clamped: "300" becomes "1", not
                // "255".
                form.watchEdit(slave, form.Traduce(QStringLiteral("NEsclavoModBus")), [slave, holds] {
                    if (!holds(slave->text()))
                        slave->setText(QStringLiteral("1"));
                });
                form.keepsRange(slave, {1, 255});
            } else {
                // The value travels from loading to saving; nobody edits it.
                f->setRowVisible(slave, false);
            }
        }
        // The key is the port's prefix followed by the name; with an empty prefix, as in the
        // presets, the first port's keys are plain "RS485", "Baudios" and so on.
        const auto describePort = [&](const char* key, const QString& label, const QWidget* control) {
            describe(m_p.rtuPrefixes[i] + QString::fromLatin1(key), portCaption(i, label), control);
        };
        describePort("RS485", form.Traduce(QStringLiteral("Conexion")), c.cboRS485);
        describePort("Baudios", form.Traduce(QStringLiteral("Baudios")), c.cboBaud);
        if (c.cboBits)
            describePort("Bits", form.Traduce(QStringLiteral("BitsDatos")), c.cboBits);
        if (c.cboParidad)
            describePort("Paridad", form.Traduce(QStringLiteral("Paridad")) + m_p.parityLabelSuffix, c.cboParidad);
        // The gateway file carries the slave in one byte: a loaded number beyond it stops OK.
        if (c.txtSlave && m_p.slaveShown) {
            guard(c.txtSlave, m_p.rtuPrefixes[i] + QStringLiteral("Slave"),
                  portCaption(i, form.Traduce(QStringLiteral("NEsclavo"))), [this](const QString& text) {
                      // At OK a whole number from 0 to 255 passes; the refusal message quotes the
                      // range 1..255.
                      const std::int64_t v = fieldNumber(text, m_p);
                      return v >= 0 && v <= 255 ? QString() : outOfRange(m_form, text, 1, 255);
                  });
        }
        // Only the first RTU port gets the polling time-out field.
        if (m_p.polling && i == 0) {
            txtTimeoutPoll = numberField(box, 5, 60);
            f->addRow(QStringLiteral("Timeout polling"), txtTimeoutPoll);
            // The gateway file takes a polling time-out below 1 as 1, but none beyond 16 bits.
            guard(txtTimeoutPoll, QStringLiteral("TimeoutPolling"), portCaption(i, QStringLiteral("Timeout polling")),
                  [this](const QString& text) {
                      // fieldNumber is called here without m_p, and only the upper bound is
                      // tested: 40000 is refused because it exceeds 32767, while 0 or a negative
                      // number passes.
                      return fieldNumber(text) <= INT16_MAX ? QString()
                                                            : outOfRange(m_form, text, m_p.pollingMin, m_p.pollingMax);
                  });
            watchRange(form, txtTimeoutPoll, m_p.pollingHelp,
                       {static_cast<double>(m_p.pollingMin), static_cast<double>(m_p.pollingMax)});
        }
        form.watchCombo(c.cboRS485, QStringLiteral("RS232/RS485"));
        // The baud help line is given only when the type sets baudHelp; an empty text gives the
        // list no help line.
        form.watchCombo(c.cboBaud,
                        m_p.baudHelp ? QStringLiteral("ModBus ") + form.Traduce(QStringLiteral("Baudios")) : QString());
        if (c.cboParidad)
            form.watchCombo(c.cboParidad,
                            QStringLiteral("ModBus ") + form.Traduce(QStringLiteral("Paridad")) + m_p.parityHelpSuffix);
        // The controls are appended in prefix order, so rtu[i] and side.rtu[i] in load() and
        // values() refer to the same port.
        rtu.push_back(c);
        rtuRow->addWidget(box);
    }

    // Without modes, the layout ends here, and the options, the slave note and the byte-order list
    // are never built.
    if (!modes) {
        // One RTU port sits beside the TCP group, several below it.
        if (m_p.rtuPrefixes.size() <= 1) {
            auto* row = new QHBoxLayout(this);
            row->addWidget(tcp);
            row->addLayout(rtuRow);
        } else {
            auto* column = new QVBoxLayout(this);
            column->addWidget(tcp);
            column->addLayout(rtuRow);
            column->addStretch(1);
        }
        return;
    }

    // The options head the boxes they switch on: TCP above the TCP box, RTU above the serial
    // box, both below them.
    auto* column = new QVBoxLayout;
    if (network)
        column->addWidget(network);
    if (m_p.mode == ModbusMode::ThreeOptions || m_p.mode == ModbusMode::TwoOptions) {
        const int count = m_p.mode == ModbusMode::ThreeOptions ? 3 : 2;
        // helps follows the option indexes (0 RTU, 1 TCP, 2 both); with TwoOptions only the first
        // two are used.
        const QString helps[3] = {form.Traduce(QStringLiteral("A64")), form.Traduce(QStringLiteral("A63")), m_p.bothHelp};
        for (int i = 0; i < count; ++i) {
            optRS_TCP[static_cast<std::size_t>(i)] = new QRadioButton(modeCaptions()[i], this);
            QRadioButton* opt = optRS_TCP[static_cast<std::size_t>(i)];
            form.watchCheck(opt, helps[i]);
            // The index of the clicked radio is passed straight to applyMode, which reads it with
            // the same meaning as optRS_TCP.
            connect(opt, &QRadioButton::clicked, this, [this, i] { applyMode(i); });
        }
    }
    // The TCP side is laid out first, on the left, and the serial side second; each takes its
    // option above it when that option exists.
    if (m_p.boxesSideBySide) {
        auto* tcpSide = new QVBoxLayout;
        auto* rtuSide = new QVBoxLayout;
        for (auto [option, side] : {std::pair{optRS_TCP[1], tcpSide}, std::pair{optRS_TCP[0], rtuSide}}) {
            if (option)
                side->addWidget(option);
        }
        tcpSide->addWidget(tcp);
        tcpSide->addStretch(1);
        rtuSide->addLayout(rtuRow);
        rtuSide->addStretch(1);
        auto* pair = new QHBoxLayout;
        pair->addLayout(tcpSide);
        pair->addLayout(rtuSide);
        column->addLayout(pair);
    } else {
        if (optRS_TCP[1])
            column->addWidget(optRS_TCP[1]);
        column->addWidget(tcp);
        if (optRS_TCP[0])
            column->addWidget(optRS_TCP[0]);
        column->addLayout(rtuRow);
    }
    // The "both" option, where it exists, goes at the bottom of the column.
    if (optRS_TCP[2])
        column->addWidget(optRS_TCP[2]);
    // A refused value in a field the chosen option greys out names the option that brings it back.
    const auto reachVia = [&form](QAbstractButton* option, std::initializer_list<QWidget*> controls) {
        if (!option)
            return;
        // A check box (checkable but not a radio) gets the "tick" wording and a radio gets the
        // "choose" wording; the message is the translated lead, the option's trimmed caption and
        // the translated tail.
        const bool tick = option->isCheckable() && !qobject_cast<QRadioButton*>(option);
        const QString how = form.Traduce(tick ? QStringLiteral("CampoAtenuadoMarque") : QStringLiteral("CampoAtenuadoElija"))
                            + core::trimBlanks(option->text()) + form.Traduce(QStringLiteral("ParaCambiarlo"));
        for (QWidget* control : controls) {
            if (control)
                form.reachBy(control, option, how);
        }
    };
    // Null entries, such as a missing parity list or slave field, are skipped inside reachVia.
    for (const RtuControls& c : rtu)
        reachVia(optRS_TCP[0], {c.cboRS485, c.cboBaud, c.cboParidad, c.txtSlave});
    // Only one of the TCP radio and the check box can exist in a given mode; reachVia returns at
    // once for the missing one.
    reachVia(optRS_TCP[1], {txtPortMB, txtTimeout});
    reachVia(chkMBTCP, {txtPortMB, txtTimeout});
    // Only TwoOptions greys out the addresses, as applyMode does, so only there do they need a way
    // back.
    if (m_p.mode == ModbusMode::TwoOptions)
        reachVia(optRS_TCP[1], {txtIp, txtNetMask, txtGateway});
    if (!m_p.slaveNote.isEmpty()) {
        auto* note = new QLabel(m_p.slaveNote, this);
        note->setWordWrap(true);
        column->addWidget(note);
    }
    if (m_p.byteOrder) {
        cboMsbLsb = list(this, byteOrderItems());
        auto* order = new QHBoxLayout;
        order->addWidget(new QLabel(QStringLiteral("Byte order"), this));
        order->addWidget(cboMsbLsb);
        order->addWidget(new QLabel(QStringLiteral("(32 bits)"), this));
        order->addStretch(1);
        column->addLayout(order);
        form.watchCombo(cboMsbLsb, form.Traduce(QStringLiteral("A133")));
        // The byte-order list is described but not guarded: a combo index needs no refusal.
        form.describeField(QStringLiteral("ByteOrder32"), QStringLiteral("MODBUS"), QStringLiteral("ByteOrder32"),
                           QStringLiteral("Byte order (32 bits)"), cboMsbLsb);
    }
    column->addStretch(1);
    // The trailing stretch keeps the column at its natural width on the left.
    auto* row = new QHBoxLayout(this);
    row->addLayout(column);
    row->addStretch(1);
}

// With no option checked, or no options at all (mode None), the result is 1, the TCP index.
int ModbusPanel::chosenMode() const
{
    if (chkMBTCP)
        return chkMBTCP->isChecked() ? 1 : 0;
    for (std::size_t i = 0; i < optRS_TCP.size(); ++i) {
        if (optRS_TCP[i] && optRS_TCP[i]->isChecked())
            return static_cast<int>(i);
    }
    return 1;
}

// ThreeOptions: 0 (RTU) disables the port and time-out, 1 (TCP) disables the serial controls, 2
// (both) enables everything, as does any other value. TwoOptions: 1 enables TCP and the addresses
// and disables serial, and every other value does the reverse. TcpCheckBox switches only the TCP
// fields, and None changes nothing.
void ModbusPanel::applyMode(int mode)
{
    const auto serial = [this](bool on) {
        for (const RtuControls& c : rtu) {
            for (QWidget* w : {static_cast<QWidget*>(c.cboRS485), static_cast<QWidget*>(c.cboBaud),
                               static_cast<QWidget*>(c.cboParidad), static_cast<QWidget*>(c.txtSlave)}) {
                if (w)
                    w->setEnabled(on);
            }
        }
    };
    const auto tcp = [this](bool on) {
        txtPortMB->setEnabled(on);
        if (txtTimeout)
            txtTimeout->setEnabled(on);
    };
    switch (m_p.mode) {
    case ModbusMode::None: break;
    case ModbusMode::ThreeOptions:
        tcp(mode != 0);
        serial(mode != 1);
        break;
    case ModbusMode::TwoOptions:
        tcp(mode == 1);
        for (QLineEdit* e : {txtIp, txtNetMask, txtGateway})
            e->setEnabled(mode == 1);
        serial(mode != 1);
        break;
    case ModbusMode::TcpCheckBox: tcp(mode != 0); break;
    }
}

QString ModbusPanel::addressRefusal(const QString& text, const QString& prefix, bool emptyAllowed) const
{
    // Only a field that may be empty is trimmed; the others are tested exactly as typed.
    const QString address = emptyAllowed ? core::trimBlanks(text) : text;
    if ((emptyAllowed && address.isEmpty()) || core::EsIPValida(address))
        return {};
    // The message is the prefix, the address and the translated word, for example "IP: " followed
    // by the text.
    return prefix + address + m_form.Traduce(QStringLiteral("incorrecta"));
}

QString ModbusPanel::addressRefusal(const QLineEdit* edit, const QString& key, const QString& text, const QString& prefix,
                                    bool emptyAllowed) const
{
    // An address the settings file holds but the load could not read shows empty, or shows another
    // address the load made of it: until the user types in the field, the box names what the file
    // holds, and where the field may be empty it is refused all the same, so that nothing takes its
    // place unseen.
    if (!edit->property(kTyped).toBool()) {
        // When the field still shows what the load produced, the stored value is tested instead,
        // without the empty allowance, so an unreadable stored address is refused at OK even in
        // the gateway field.
        const QString stored = loadedAddress(m_form.storedSettings(), QStringLiteral("MODBUS"), key, text, false);
        if (stored != text)
            return addressRefusal(stored, prefix, false);
    }
    return addressRefusal(text, prefix, emptyAllowed);
}

void ModbusPanel::checkAddress(QLineEdit* edit, const QString& prefix, bool emptyAllowed)
{
    // The trimmed text is written back before the check, so an accepted gateway address is kept
    // without spaces.
    if (emptyAllowed)
        edit->setText(core::trimBlanks(edit->text()));
    const QString refusal = addressRefusal(edit->text(), prefix, emptyAllowed);
    if (refusal.isEmpty())
        return;
    m_form.showNotice(refusal, 2);
    // The loaded value is back: it is the settings file's again, not an address the user typed.
    edit->setText(tagOf(edit));
    // Clearing kTyped makes the OK check go back to comparing against the settings file.
    edit->setProperty(kTyped, false);
}

bool ModbusPanel::portHolds(const QString& text) const
{
    const double v = fieldValue(text, m_p);
    // Compared as doubles, so a fractional reading inside the bounds also passes.
    return v >= static_cast<double>(kPortNumber.lo) && v <= static_cast<double>(kPortNumber.hi);
}

// Example: title " COM1 " with label "Paridad" gives "COM1 - Paridad"; an empty or blank title
// gives the label alone.
QString ModbusPanel::portCaption(qsizetype port, const QString& label) const
{
    const QString title = core::trimBlanks(m_p.rtuTitles.value(port));
    return title.isEmpty() ? label : title + QStringLiteral(" - ") + label;
}

void ModbusPanel::checkTimeout()
{
    // Without timeoutKeepsAccepted the field is clamped to timeoutMin..timeoutMax without
    // rounding, and its text is what values() returns.
    if (!m_p.timeoutKeepsAccepted) {
        clampField(txtTimeout, m_p.timeoutMin, m_p.timeoutMax);
        return;
    }
    // With a range of 0..65535 and 30 accepted: typing "45" accepts 45, while "70000" or text that
    // reads as no number shows 30 again.
    const std::int64_t v = fieldNumber(txtTimeout->text(), m_p);
    if (v >= m_p.timeoutMin && v <= m_p.timeoutMax)
        m_acceptedTimeout = static_cast<int>(v);
    txtTimeout->setText(QString::number(m_acceptedTimeout));
}

void ModbusPanel::load(const ModbusSide& side)
{
    // kTyped is cleared first, so the OK checks compare the new values against the settings file.
    for (QLineEdit* edit : {txtIp, txtNetMask, txtGateway})
        edit->setProperty(kTyped, false);
    setTagged(txtIp, side.ip);
    setTagged(txtNetMask, side.netMask);
    setTagged(txtGateway, side.gateway);
    setTagged(txtPortMB, side.port);
    m_nagle = side.nagle;
    m_otherTimeout = side.otherTimeout;
    // Kept as read so that values() writes it back unchanged when the type shows no time-out
    // field.
    m_timeoutAsRead = side.timeout;
    if (txtTimeout)
        txtTimeout->setText(side.timeout);
    m_acceptedTimeout = core::leadingInt(side.timeout);
    if (txtTimeoutPoll)
        txtTimeoutPoll->setText(side.timeoutPolling);
    // Only as many ports as both sides hold are filled; extra entries in side.rtu are ignored, and
    // extra controls keep their current values.
    for (std::size_t i = 0; i < rtu.size() && i < side.rtu.size(); ++i) {
        const RtuPortValues& v = side.rtu[i];
        rtu[i].cboRS485->setCurrentIndex(v.rs485);
        rtu[i].cboBaud->setCurrentIndex(v.baudios);
        if (rtu[i].cboParidad)
            rtu[i].cboParidad->setCurrentIndex(v.parityIndex);
        if (rtu[i].cboBits)
            rtu[i].cboBits->setCurrentIndex(v.bits);
        if (rtu[i].txtSlave)
            rtu[i].txtSlave->setText(v.slave);
    }
    if (cboMsbLsb)
        cboMsbLsb->setCurrentIndex(side.byteOrder);
    if (chkMBTCP)
        chkMBTCP->setChecked(side.mode != 0);
    // The radio index is clamped to 0..2, but applyMode gets the raw mode: a mode of 5 checks the
    // "both" radio and, under ThreeOptions, enables both sides.
    const std::size_t chosen = static_cast<std::size_t>(std::clamp(side.mode, 0, 2));
    if (optRS_TCP[chosen])
        optRS_TCP[chosen]->setChecked(true);
    applyMode(side.mode);
}

// load() replaces the kTag texts with the shown values, so the tags from the last real load are
// saved first and put back afterwards.
void ModbusPanel::showValues(const ModbusSide& side)
{
    QLineEdit* const tagged[] = {txtIp, txtNetMask, txtGateway, txtPortMB};
    QStringList kept;
    for (const QLineEdit* edit : tagged)
        kept << tagOf(edit);
    load(side);
    for (std::size_t i = 0; i < std::size(tagged); ++i)
        tagged[i]->setProperty(kTag, kept[static_cast<qsizetype>(i)]);
    // Addresses the gateway gave are no longer what the settings file holds.
    for (QLineEdit* edit : {txtIp, txtNetMask, txtGateway})
        edit->setProperty(kTyped, true);
}

ModbusSide ModbusPanel::values() const
{
    ModbusSide side;
    side.ip = txtIp->text();
    side.netMask = txtNetMask->text();
    side.gateway = txtGateway->text();
    side.port = txtPortMB->text();
    side.nagle = m_nagle;
    // Without a field, the time-out is written back exactly as it was read; with
    // timeoutKeepsAccepted the last accepted number is written, whatever the field shows.
    if (!txtTimeout)
        side.timeout = m_timeoutAsRead;
    else
        side.timeout = m_p.timeoutKeepsAccepted ? QString::number(m_acceptedTimeout) : txtTimeout->text();
    side.otherTimeout = m_otherTimeout;
    if (txtTimeoutPoll)
        side.timeoutPolling = txtTimeoutPoll->text();
    // Lists that a type lacks give index 0 and a missing slave field gives an empty text, so every
    // port produces one entry.
    for (const RtuControls& c : rtu) {
        RtuPortValues v;
        v.rs485 = c.cboRS485->currentIndex();
        v.baudios = c.cboBaud->currentIndex();
        v.parityIndex = c.cboParidad ? c.cboParidad->currentIndex() : 0;
        v.bits = c.cboBits ? c.cboBits->currentIndex() : 0;
        v.slave = c.txtSlave ? c.txtSlave->text() : QString();
        side.rtu.push_back(v);
    }
    side.byteOrder = cboMsbLsb ? cboMsbLsb->currentIndex() : 0;
    side.mode = chosenMode();
    return side;
}

bool ModbusPanel::save(core::Services& services) const
{
    const ModbusSide side = values();
    // IPNueva takes the field text before the settings are written; the result reports only
    // saveModbusSide.
    if (m_p.setsNewIp)
        services.project.IPNueva = side.ip;
    return saveModbusSide(services.settings, m_p, side);
}

} // namespace orv::gw
