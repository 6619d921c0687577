/*
 * Checks a field's text against what the gateway file carries and words the refusals, so that a
 * form refuses at OK what the writer would refuse. guardCarried registers the range and the check
 * with the form, and watchCarried adds the range watch used when the field is left.
 */
#include "gateways/common/carriedfieldform.h"

#include "gateways/common/configform.h"

#include <QLineEdit>

namespace orv::gw {

QString carriedRefusal(const ConfigForm& form, const QString& text, Carried carried, double lo, double hi)
{
    // A text the file carries passes even when it lies outside the field's lo..hi.
    if (carried.holds(text))
        return {};
    // The message's range is keptRange of the field's bounds and the carried bounds, or the
    // field's own lo..hi when keptRange gives none.
    const FieldRange r =
        keptRange(FieldRange{lo, hi}, FieldRange{static_cast<double>(carried.lo), static_cast<double>(carried.hi)})
            .value_or(FieldRange{lo, hi});
    return outOfRange(form, text, r.lo, r.hi);
}

QString portRefusal(const ConfigForm& form, const QString& text)
{
    // Both 0 and a text without a number fail 1..65535, because kPortNumber does not keep a text
    // as 0.
    return kPortNumber.holds(text) ? QString() : portMessage(form, text);
}

QString portMessage(const ConfigForm& form, const QString& text)
{
    return QStringLiteral("Port: ") + text + form.Traduce(QStringLiteral("incorrecto")) + QStringLiteral(" (")
           + QString::number(kPortNumber.lo) + QStringLiteral("..") + QString::number(kPortNumber.hi) + QLatin1Char(')');
}

void guardCarried(ConfigForm& form, QLineEdit* edit, FieldSource source, Carried carried, double lo, double hi)
{
    // Registered so that a writer failure on this field names the field's own range.
    form.keepsRange(edit, FieldRange{lo, hi});
    form.guardField(edit, std::move(source),
                    [&form, carried, lo, hi](const QString& text) { return carriedRefusal(form, text, carried, lo, hi); });
}

void watchCarried(ConfigForm& form, QLineEdit* edit, const QString& help, const FieldRange& range, FieldSource source,
                  Carried carried)
{
    watchRange(form, edit, help, range);
    guardCarried(form, edit, std::move(source), carried, range.lo, range.hi);
}

} // namespace orv::gw
