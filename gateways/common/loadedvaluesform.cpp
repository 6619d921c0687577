/*
 * Re-asks a form's field checks at OK time, against what the fields hold or what the settings file
 * held. LoadedValues runs the checks in the order added. firstUnitRefusal walks units and their
 * reachable fields, and namedRefusal picks which text the message names. loadedText and
 * loadedAddress decide which text to judge. rangeText, keptRange, outOfRange and watchRange word
 * and keep number ranges.
 */
#include "gateways/common/loadedvaluesform.h"

#include "core/helpers.h"
#include "core/inifile.h"
#include "core/text.h"
#include "gateways/common/configform.h"
#include "gateways/common/modbuspanel.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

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

std::optional<NamedRefusal> namedRefusal(const TextRefusal& refusal, const QString& held, const QString& named)
{
    QString message = refusal(held);
    if (message.isEmpty())
        return std::nullopt;
    // When the named text differs from the held one, the message names the named text if the field
    // refuses that too. Otherwise it falls back to the held text: held "300" refused and named
    // "300x" refused give a message worded on "300x".
    if (named != held) {
        if (QString worded = refusal(named); !worded.isEmpty())
            return NamedRefusal{std::move(worded), named};
    }
    return NamedRefusal{std::move(message), held};
}

std::optional<FieldRefusal> firstUnitRefusal(const UnitValues& units, const std::vector<UnitField>& fields,
                                             const UnitNaming& named)
{
    const int count = units.count();
    // Units are numbered from 1. Units not in use are skipped, as are fields that are disabled or
    // inside a hidden widget that is not a page.
    for (int n = 1; n <= count; ++n) {
        if (!units.inUse(n))
            continue;
        for (const UnitField& f : fields) {
            if (!reachable(f.control))
                continue;
            const QString value = f.value(n);
            std::optional<NamedRefusal> refused = namedRefusal([&f, n](const QString& text) { return f.refusal(n, text); }, value,
                                                               named ? named(f, n, value) : value);
            if (!refused)
                continue;
            // show is copied out of units, so the returned callback does not depend on units
            // staying alive.
            const auto show = units.show;
            return FieldRefusal{std::move(refused->message),
                                {units.section, f.key(n), f.caption},
                                f.control,
                                [show, n] { show(n); },
                                units.name(n),
                                std::move(refused->value)};
        }
    }
    return std::nullopt;
}

QString loadedText(const core::IniValues& values, const QString& section, const QString& key, const QString& shown,
                   const std::function<QString(const QString&)>& read)
{
    // A field showing non-blank text is judged as it stands; only a blank field can fall back to
    // the file.
    if (!core::trimBlanks(shown).isEmpty())
        return shown;
    const QString stored = values.read(section, key, {});
    // A text the reader reads is not what the empty field stands for: the field was emptied since.
    if (core::trimBlanks(stored).isEmpty() || !core::trimBlanks(read(stored)).isEmpty())
        return shown;
    return stored;
}

QString loadedAddress(const core::IniValues& values, const QString& section, const QString& key, const QString& shown, bool typed)
{
    if (!typed) {
        const QString stored = values.read(section, key, {});
        const QString read = core::NormalizaIP(stored);
        if (!read.isEmpty() && read == core::trimBlanks(shown) && !core::addressReadAsWritten(stored))
            return stored;
    }
    return loadedText(values, section, key, shown, [](const QString& stored) { return core::NormalizaIP(stored); });
}

std::optional<FieldRefusal> LoadedValues::first() const
{
    // The first refusal ends the walk, so later checks are not run.
    for (const FieldCheck& check : m_checks) {
        if (std::optional<FieldRefusal> refused = check())
            return refused;
    }
    return std::nullopt;
}

namespace {

// A bound as the whole number next to it inside the range: whatever the box gives is kept as typed.
QString wholeBound(double bound, bool lower)
{
    // The lower bound rounds up and the upper rounds down, so both printed numbers lie inside the
    // range: rangeText(0.5, 99.7) gives "(1..99)".
    const double whole = lower ? std::ceil(bound) : std::floor(bound);
    // Beyond 64 bits (an open end) the text stays a whole number all the same.
    constexpr double kEdge = 9.2e18;
    if (whole >= kEdge)
        return QString::number(std::numeric_limits<std::int64_t>::max());
    if (whole <= -kEdge)
        return QString::number(std::numeric_limits<std::int64_t>::min());
    return QString::number(static_cast<std::int64_t>(whole));
}

} // namespace

QString rangeText(double lo, double hi)
{
    return QLatin1Char('(') + wholeBound(lo, true) + QStringLiteral("..") + wholeBound(hi, false) + QLatin1Char(')');
}

std::optional<FieldRange> keptRange(const std::optional<FieldRange>& own, const std::optional<FieldRange>& stored)
{
    // A range counts only if it holds a whole number: 0.2..0.8 has ceil 1 above floor 0 and is
    // dropped.
    const auto whole = [](const FieldRange& r) { return std::ceil(r.lo) <= std::floor(r.hi); };
    if (own && stored) {
        // The two ranges are intersected: own 0..100 and stored 10..255 give 10..100. If the
        // overlap holds no whole number, the stored range below is used instead.
        const FieldRange both{std::max(own->lo, stored->lo), std::min(own->hi, stored->hi)};
        if (whole(both))
            return both;
    } else if (own && whole(*own)) {
        return own;
    }
    if (stored && whole(*stored))
        return stored;
    return std::nullopt;
}

QString outOfRange(const ConfigForm& form, const QString& text, double lo, double hi)
{
    // The translated text is followed directly by the value, a space and the range: text "300"
    // with range 0..255 ends "300 (0..255)".
    return form.Traduce(QStringLiteral("ValorFueraDeRango")) + text + QLatin1Char(' ') + rangeText(lo, hi);
}

QString deviceCountRefusal(const ConfigForm& form, const QString& count, int max)
{
    return form.Traduce(QStringLiteral("NDispNoval")) + QStringLiteral(": ") + count + QStringLiteral(". Max:")
           + QString::number(max);
}

void watchRange(ConfigForm& form, QLineEdit* edit, const QString& help, const FieldRange& range)
{
    // The range is registered with the form, and the edit is clamped only when it is left. lo and
    // hi are cast to int for clampField, so fractional bounds lose their fraction.
    form.keepsRange(edit, range);
    form.watchEdit(edit, help,
                   [edit, range] { clampField(edit, static_cast<int>(range.lo), static_cast<int>(range.hi), range.rounded); });
}

} // namespace orv::gw
