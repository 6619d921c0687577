#include "gateways/common/carriedfieldform.h"

#include "gateways/common/configform.h"
#include "core/text.h"
#include "gateways/common/modbuspanel.h"

#include <QLineEdit>
#include <QRadioButton>

namespace orv::gw {

QString carriedRefusal(const ConfigForm& form, const QString& text, Carried carried, double lo, double hi)
{
    return carried.holds(text) ? QString() : outOfRange(form, text, lo, hi);
}

QString portRefusal(const ConfigForm& form, const QString& text)
{
    return kPortNumber.holds(text) ? QString() : portMessage(form, text);
}

QString portMessage(const ConfigForm& form, const QString& text)
{
    return QStringLiteral("Port: ") + text + form.Traduce(QStringLiteral("incorrecto")) + QStringLiteral(" (1..65535)");
}

void guardCarried(ConfigForm& form, QLineEdit* edit, FieldSource source, Carried carried, double lo, double hi)
{
    form.guardField(edit, std::move(source),
                    [&form, carried, lo, hi](const QString& text) { return carriedRefusal(form, text, carried, lo, hi); });
}

void watchCarried(ConfigForm& form, QLineEdit* edit, const QString& help, const FieldRange& range, FieldSource source,
                  Carried carried)
{
    form.watchEdit(edit, help,
                   [edit, range] { clampField(edit, static_cast<int>(range.lo), static_cast<int>(range.hi), range.rounded); });
    guardCarried(form, edit, std::move(source), carried, range.lo, range.hi);
}

void guardSlaves(ConfigForm& form, const ModbusPanel& panel)
{
    const ModbusSideParams& p = panel.params();
    if (!p.slave || !p.slaveShown)
        return;
    for (std::size_t i = 0; i < panel.rtu.size(); ++i) {
        QLineEdit* edit = panel.rtu[i].txtSlave;
        const QString title = core::trimBlanks(p.rtuTitles.value(static_cast<qsizetype>(i)));
        const QString label = form.Traduce(QStringLiteral("NEsclavo"));
        FieldSource source{QStringLiteral("MODBUS"), p.rtuPrefixes.value(static_cast<qsizetype>(i)) + QStringLiteral("Slave"),
                           title.isEmpty() ? label : title + QStringLiteral(" - ") + label};
        QRadioButton* serialOption = panel.optRS_TCP[0];
        form.guardValue([&form, &p, edit, source, serialOption]() -> std::optional<FieldRefusal> {
            // Read as the gateway file reads it.
            const std::int64_t v = fieldNumber(edit->text(), p);
            if (v >= kByteNumber.lo && v <= kByteNumber.hi)
                return std::nullopt;
            QString message = outOfRange(form, edit->text(), 1, 255);
            // Greyed out, the field cannot take the focus: the option that opens it takes it.
            QWidget* control = edit;
            if (!edit->isEnabled() && serialOption) {
                message += QStringLiteral("\rThe field is greyed out: choose \"") + core::trimBlanks(serialOption->text())
                           + QStringLiteral("\" to reach it.");
                control = serialOption;
            }
            return FieldRefusal{message, source, control, {}};
        });
    }
}

} // namespace orv::gw
