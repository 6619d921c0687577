#include "gateways/common/loadedvaluesform.h"

#include "core/text.h"
#include "gateways/common/configform.h"
#include "gateways/common/modbuspanel.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>

namespace orv::gw {

namespace {

double rangeValue(const FieldRange& range, const QString& text)
{
    const double v = core::leadingNumber(text);
    return range.rounded ? static_cast<double>(core::roundHalfEven(v)) : v;
}

} // namespace

bool FieldRange::holds(const QString& text) const
{
    const double v = rangeValue(*this, text);
    return (v >= lo && v <= hi) || (alsoTaken && v == *alsoTaken);
}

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

void LoadedValues::addField(QLineEdit* edit, FieldSource source, TextRefusal refusal)
{
    add([edit, source = std::move(source), refusal = std::move(refusal)]() -> std::optional<FieldRefusal> {
        if (!reachable(edit))
            return std::nullopt;
        QString message = refusal(edit->text());
        if (message.isEmpty())
            return std::nullopt;
        return FieldRefusal{std::move(message), source, edit, {}};
    });
}

bool LoadedValues::pass(ConfigForm& form) const
{
    for (const FieldCorrection& correction : m_corrections) {
        if (correction())
            form.mHayCambiosConexion = true;
    }
    for (const FieldCheck& check : m_checks) {
        const std::optional<FieldRefusal> refused = check();
        if (!refused)
            continue;
        if (refused->show)
            refused->show();
        if (QWidget* control = refused->control) {
            QTabWidget* tabs = form.TabStrip1();
            for (int t = 0; t < tabs->count(); ++t) {
                if (tabs->widget(t)->isAncestorOf(control))
                    tabs->setCurrentIndex(t);
            }
            control->setFocus();
        }
        form.showNotice(refused->message + QLatin1Char('\r') + form.Traduce(QStringLiteral("FicheroDeAjustes"))
                            + placeText(refused->source),
                        2);
        return false;
    }
    return true;
}

QString placeText(const FieldSource& source)
{
    return QLatin1Char('[') + source.section + QStringLiteral("] ") + source.key + QStringLiteral(", \"")
           + core::trimBlanks(source.caption) + QLatin1Char('"');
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
    form.correctField(edit, [range](const QString& text) { return range.holds(text); });
}

} // namespace orv::gw
