#include "gateways/common/loadedvaluesform.h"

#include "gateways/common/configform.h"
#include "gateways/common/modbuspanel.h"

#include <QLineEdit>
#include <QStackedWidget>

namespace orv::gw {

bool reachable(const QWidget* control)
{
    if (!control || !control->isEnabled())
        return false;
    // A page the tab strip does not show now is hidden; the user reaches it all the same.
    for (const QWidget* w = control; w && !w->isWindow(); w = w->parentWidget()) {
        if (w->isHidden() && !qobject_cast<const QStackedWidget*>(w->parentWidget()))
            return false;
    }
    return true;
}

std::optional<FieldRefusal> firstUnitRefusal(const UnitValues& units, const std::vector<UnitField>& fields)
{
    const int count = units.count();
    for (int n = 1; n <= count; ++n) {
        if (!units.inUse(n))
            continue;
        for (const UnitField& f : fields) {
            if (!reachable(f.control))
                continue;
            QString value = f.value(n);
            QString message = f.refusal(n, value);
            if (message.isEmpty())
                continue;
            const auto show = units.show;
            return FieldRefusal{std::move(message), {units.section, f.key(n), f.caption},
                                f.control,          [show, n] { show(n); },
                                units.name(n),      std::move(value)};
        }
    }
    return std::nullopt;
}

std::optional<FieldRefusal> LoadedValues::first() const
{
    for (const FieldCheck& check : m_checks) {
        if (std::optional<FieldRefusal> refused = check())
            return refused;
    }
    return std::nullopt;
}

QString outOfRange(const ConfigForm& form, const QString& text, double lo, double hi)
{
    return form.Traduce(QStringLiteral("ValorFueraDeRango")) + text + QStringLiteral(" (") + QString::number(lo)
           + QStringLiteral("..") + QString::number(hi) + QLatin1Char(')');
}

void watchRange(ConfigForm& form, QLineEdit* edit, const QString& help, const FieldRange& range)
{
    form.watchEdit(edit, help,
                   [edit, range] { clampField(edit, static_cast<int>(range.lo), static_cast<int>(range.hi), range.rounded); });
}

} // namespace orv::gw
