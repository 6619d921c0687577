#include "gateways/common/modbuspanel.h"

#include "core/text.h"
#include "gateways/common/configform.h"
#include "gateways/common/ipv4.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>
#include <QVBoxLayout>

namespace orv::gw {

namespace {

// The text a rejected entry brings back: the value the field was loaded with.
const char* const kTag = "orvTag";

// Limits what is typed, not what is loaded: a longer stored value is shown whole (a line
// edit's own maximum length would cut it).
class TypedLength final : public QValidator {
public:
    TypedLength(int length, QObject* parent) : QValidator(parent), m_length(length) {}
    State validate(QString& input, int&) const override { return input.size() <= m_length ? Acceptable : Invalid; }

private:
    int m_length;
};

QLineEdit* numberField(QWidget* parent, int maxLength, int width)
{
    auto* e = new QLineEdit(parent);
    e->setValidator(new TypedLength(maxLength, e));
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(width);
    return e;
}

void setTagged(QLineEdit* edit, const QString& text)
{
    edit->setText(text);
    edit->setProperty(kTag, text);
}

QString tagOf(const QLineEdit* edit)
{
    return edit->property(kTag).toString();
}

// Out of lo..hi the field takes the nearest bound; inside it the text stays as typed.
void clampField(QLineEdit* edit, int lo, int hi)
{
    const double v = core::leadingNumber(edit->text());
    if (v < lo)
        edit->setText(QString::number(lo));
    else if (v > hi)
        edit->setText(QString::number(hi));
}

QComboBox* list(QWidget* parent, const QStringList& items)
{
    auto* c = new QComboBox(parent);
    c->addItems(items);
    return c;
}

} // namespace

ModbusPanel::ModbusPanel(ConfigForm& form, const ModbusSideParams& params, QWidget* parent)
    : QWidget(parent), m_form(form), m_p(params)
{
    auto* tcp = new QGroupBox(m_p.tcpTitle, this);
    auto* tcpForm = new QFormLayout;
    txtIp = numberField(tcp, 15, 130);
    txtNetMask = numberField(tcp, 15, 130);
    txtGateway = numberField(tcp, 15, 130);
    txtPortMB = numberField(tcp, 5, 60);
    txtTimeout = numberField(tcp, 5, 60);
    tcpForm->addRow(QStringLiteral("IP Quenderlin"), txtIp);
    tcpForm->addRow(QStringLiteral("Net Mask"), txtNetMask);
    tcpForm->addRow(QStringLiteral("Gateway"), txtGateway);
    tcpForm->addRow(QStringLiteral("Port"), txtPortMB);
    tcpForm->addRow(QStringLiteral("Timeout Keep Alive"), txtTimeout);
    auto* tcpBox = new QVBoxLayout(tcp);
    tcpBox->addLayout(tcpForm);
    if (!m_p.tcpNote.isEmpty()) {
        auto* note = new QLabel(m_p.tcpNote, tcp);
        note->setWordWrap(true);
        tcpBox->addWidget(note);
    }
    tcpBox->addStretch(1);

    form.watchEdit(txtIp, form.Traduce(QStringLiteral("IPQuenderlin")),
                   [this] { checkAddress(txtIp, QStringLiteral("IP: "), false); });
    form.watchEdit(txtNetMask, form.Traduce(QStringLiteral("NetMaskQuenderlin")),
                   [this] { checkAddress(txtNetMask, QStringLiteral("NetMask: "), false); });
    form.watchEdit(txtGateway, form.Traduce(QStringLiteral("Gateway")),
                   [this] { checkAddress(txtGateway, QStringLiteral("Gateway: "), true); });
    form.watchEdit(txtPortMB, m_p.portHelp, [this] {
        const double v = core::leadingNumber(txtPortMB->text());
        if (v < 1 || v > 65535)
            txtPortMB->setText(tagOf(txtPortMB));
    });
    form.watchEdit(txtTimeout, m_p.timeoutHelp, [this] { checkTimeout(); });

    auto* rtuRow = new QHBoxLayout;
    for (qsizetype i = 0; i < m_p.rtuPrefixes.size(); ++i) {
        auto* box = new QGroupBox(m_p.rtuTitles.value(i), this);
        auto* f = new QFormLayout(box);
        RtuControls c;
        c.cboRS485 = list(box, rs485Items());
        c.cboBaud = list(box, m_p.baudItems);
        c.cboParidad = list(box, paridadItems());
        f->addRow(form.Traduce(QStringLiteral("Conexion")), c.cboRS485);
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
        f->addRow(form.Traduce(QStringLiteral("Paridad")) + QStringLiteral("-Stop"), c.cboParidad);
        if (m_p.slave) {
            c.txtSlave = numberField(box, 3, 50);
            f->addRow(form.Traduce(QStringLiteral("NEsclavo")), c.txtSlave);
            QLineEdit* slave = c.txtSlave;
            form.watchEdit(slave, form.Traduce(QStringLiteral("NEsclavoModBus")), [slave] {
                const double v = core::leadingNumber(slave->text());
                if (v < 1 || v > 255)
                    slave->setText(QStringLiteral("1"));
            });
        }
        if (m_p.polling && i == 0) {
            txtTimeoutPoll = numberField(box, 5, 60);
            f->addRow(QStringLiteral("Timeout polling"), txtTimeoutPoll);
            form.watchEdit(txtTimeoutPoll, m_p.pollingHelp,
                           [this] { clampField(txtTimeoutPoll, m_p.pollingMin, m_p.pollingMax); });
        }
        form.watchCombo(c.cboRS485, QStringLiteral("RS232/RS485"));
        form.watchCombo(c.cboBaud, QStringLiteral("ModBus ") + form.Traduce(QStringLiteral("Baudios")));
        form.watchCombo(c.cboParidad, QStringLiteral("ModBus ") + form.Traduce(QStringLiteral("Paridad"))
                                          + QStringLiteral("-Stop bits"));
        rtu.push_back(c);
        rtuRow->addWidget(box);
    }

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
}

void ModbusPanel::checkAddress(QLineEdit* edit, const QString& prefix, bool emptyAllowed)
{
    if (emptyAllowed) {
        edit->setText(core::trimBlanks(edit->text()));
        if (edit->text().isEmpty())
            return;
    }
    if (EsIPValida(edit->text()))
        return;
    m_form.aviso(prefix + edit->text() + m_form.Traduce(QStringLiteral("incorrecta")), 2);
    edit->setText(tagOf(edit));
}

void ModbusPanel::checkTimeout()
{
    if (!m_p.timeoutKeepsAccepted) {
        clampField(txtTimeout, m_p.timeoutMin, m_p.timeoutMax);
        return;
    }
    const std::int64_t v = core::roundHalfEven(core::leadingNumber(txtTimeout->text()));
    if (v >= m_p.timeoutMin && v <= m_p.timeoutMax)
        m_acceptedTimeout = static_cast<int>(v);
    txtTimeout->setText(QString::number(m_acceptedTimeout));
}

void ModbusPanel::load(const ModbusSide& side)
{
    setTagged(txtIp, side.ip);
    setTagged(txtNetMask, side.netMask);
    setTagged(txtGateway, side.gateway);
    setTagged(txtPortMB, side.port);
    m_nagle = side.nagle;
    txtTimeout->setText(side.timeout);
    m_acceptedTimeout = core::leadingInt(side.timeout);
    if (txtTimeoutPoll)
        txtTimeoutPoll->setText(side.timeoutPolling);
    for (std::size_t i = 0; i < rtu.size() && i < side.rtu.size(); ++i) {
        const RtuPortValues& v = side.rtu[i];
        rtu[i].cboRS485->setCurrentIndex(v.rs485);
        rtu[i].cboBaud->setCurrentIndex(v.baudios);
        rtu[i].cboParidad->setCurrentIndex(v.paridad);
        if (rtu[i].cboBits)
            rtu[i].cboBits->setCurrentIndex(v.bits);
        if (rtu[i].txtSlave)
            rtu[i].txtSlave->setText(v.slave);
    }
}

ModbusSide ModbusPanel::values() const
{
    ModbusSide side;
    side.ip = txtIp->text();
    side.netMask = txtNetMask->text();
    side.gateway = txtGateway->text();
    side.port = txtPortMB->text();
    side.nagle = m_nagle;
    side.timeout = m_p.timeoutKeepsAccepted ? QString::number(m_acceptedTimeout) : txtTimeout->text();
    if (txtTimeoutPoll)
        side.timeoutPolling = txtTimeoutPoll->text();
    for (const RtuControls& c : rtu) {
        RtuPortValues v;
        v.rs485 = c.cboRS485->currentIndex();
        v.baudios = c.cboBaud->currentIndex();
        v.paridad = c.cboParidad->currentIndex();
        v.bits = c.cboBits ? c.cboBits->currentIndex() : 0;
        v.slave = c.txtSlave ? c.txtSlave->text() : QString();
        side.rtu.push_back(v);
    }
    return side;
}

} // namespace orv::gw
