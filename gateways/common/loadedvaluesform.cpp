#include "gateways/common/loadedvaluesform.h"

#include "core/text.h"
#include "gateways/common/configform.h"
#include "gateways/common/modbuspanel.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <algorithm>
#include <limits>

namespace orv::gw {

namespace {

double rangeValue(const FieldRange& range, const QString& text)
{
    const double v = core::leadingNumber(text);
    return range.rounded ? static_cast<double>(core::roundHalfEven(v)) : v;
}

} // namespace

FieldRange FieldRange::correctedBelow() const
{
    FieldRange r = *this;
    r.correctedLow = true;
    return r;
}

FieldRange FieldRange::correctedAbove() const
{
    FieldRange r = *this;
    r.correctedHigh = true;
    return r;
}

bool FieldRange::holds(const QString& text) const
{
    const double v = rangeValue(*this, text);
    return (v >= lo && v <= hi) || (alsoTaken && v == *alsoTaken);
}

bool FieldRange::takes(const QString& text) const
{
    const double v = rangeValue(*this, text);
    return holds(text) || (correctedLow && v < lo) || (correctedHigh && v > hi);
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
    QString range = QString::number(lo) + QStringLiteral("..");
    if (hi < std::numeric_limits<int>::max())
        range += QString::number(hi);
    return form.Traduce(QStringLiteral("ValorFueraDeRango")) + text + QStringLiteral(" (") + range + QLatin1Char(')');
}

QString outOfRange(const ConfigForm& form, const QString& text, const FieldRange& range)
{
    if (range.takes(text))
        return {};
    return outOfRange(form, text, range.alsoTaken ? std::min(range.lo, *range.alsoTaken) : range.lo, range.hi);
}

void watchRange(ConfigForm& form, QLineEdit* edit, const QString& help, const FieldRange& range, FieldSource source)
{
    form.watchEdit(edit, help,
                   [edit, range] { clampField(edit, static_cast<int>(range.lo), static_cast<int>(range.hi), range.rounded); });
    form.guardField(edit, std::move(source), [at = &form, range](const QString& text) { return outOfRange(*at, text, range); });
}

} // namespace orv::gw
