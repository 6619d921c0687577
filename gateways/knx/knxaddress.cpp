#include "gateways/knx/knxaddress.h"

#include "core/language.h"
#include "core/text.h"

#include <QSet>
#include <cmath>
#include <limits>
#include <optional>

namespace orv::gw::knx {

namespace {

using core::LangKey;

// Every message key is marked, so the language file's check finds each one the check can show.
KnxMessage key(core::LangKey k)
{
    return {QString::fromLatin1(k.key), true};
}
KnxAddress refused(KnxMessage message)
{
    return {0, {std::move(message)}};
}

// A part of an address is a number when it holds, between blanks, an optional sign and digits
// with at most one "." - nothing else, so "1e3" and "1,2" are not numbers. Its value is the
// number rounded half to even, still as a double: range checks see a part of thirty digits as
// it is, and nothing overflows.
std::optional<double> numberAt(QStringView part)
{
    const QString s = core::trimBlanks(part);
    qsizetype i = 0;
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        ++i;
    int digits = 0;
    int points = 0;
    for (; i < s.size(); ++i) {
        if (s[i] >= QLatin1Char('0') && s[i] <= QLatin1Char('9'))
            ++digits;
        else if (s[i] == QLatin1Char('.') && points == 0)
            ++points;
        else
            return std::nullopt;
    }
    if (digits == 0)
        return std::nullopt;
    return std::nearbyint(core::leadingNumber(s));
}

// The rounded leading number of a part that was not checked.
double segment(QStringView part)
{
    return std::nearbyint(core::leadingNumber(part));
}

int toInteger(double value)
{
    const std::int64_t v = core::roundHalfEven(value);
    if (v > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

bool within(double v, double lo, double hi)
{
    return v >= lo && v <= hi;
}

// The value of an address that passed its check: first part x `scale`, plus middle x 256 + last
// when a further separator follows from the second character on; otherwise plus the rest when
// `dosNiveles` (main/sub), nothing when not. No separator, or one in first place: the whole
// text's number. Each part is rounded as the check rounds it, so a text gets the value it was
// checked with ("1/2.5/3" is 1/2/3, not 1/2/131).
int uncheckedValue(QStringView textValue, QChar separator, int scale, bool dosNiveles)
{
    const QString s = core::trimBlanks(textValue);
    const QStringView sv(s);
    const qsizetype p = sv.indexOf(separator);
    if (p <= 0)
        return toInteger(core::leadingNumber(sv));
    double v = segment(sv.left(p)) * scale;
    const QStringView r = sv.mid(p + 1);
    const qsizetype q = r.indexOf(separator);
    if (q >= 1)
        v += segment(r.left(q)) * 256 + segment(r.mid(q + 1));
    else if (dosNiveles)
        v += segment(r);
    return toInteger(v);
}

} // namespace

QString KnxMessage::shown(const core::Language& language) const
{
    return isKey ? language.Traduce(text) : text;
}

KnxAddress TextoAGrupoEIB(QStringView texto, bool extendedGroups)
{
    QString s = core::trimBlanks(texto);
    if (s.isEmpty())
        s = QStringLiteral("0000");
    const QStringView sv(s);
    double v = 0;
    const qsizetype p = sv.indexOf(QLatin1Char('/'));
    if (p <= 0) {
        const auto n = numberAt(sv);
        if (!n)
            return refused(key(LangKey("EIB28")));
        v = *n;
    } else {
        const auto main = numberAt(sv.left(p));
        if (!main)
            return refused(key(LangKey("EIB20")));
        if (!within(*main, 0, extendedGroups ? 31 : 15)) {
            return refused(extendedGroups ? KnxMessage{QStringLiteral("Main KNX Group must be a number between 0 and 31"), false}
                                          : key(LangKey("EIB21")));
        }
        const QStringView r = sv.mid(p + 1);
        const qsizetype q = r.indexOf(QLatin1Char('/'));
        if (q <= 0) {
            const auto sub = numberAt(r);
            if (!sub)
                return refused(key(LangKey("EIB26")));
            if (!within(*sub, 0, 2047))
                return refused(key(LangKey("EIB27")));
            v = *main * 2048 + *sub;
        } else {
            const auto middle = numberAt(r.left(q));
            if (!middle)
                return refused(key(LangKey("EIB22")));
            if (!within(*middle, 0, 7))
                return refused(key(LangKey("EIB23")));
            const auto sub = numberAt(r.mid(q + 1));
            if (!sub)
                return refused(key(LangKey("EIB24")));
            if (!within(*sub, 0, 255))
                return refused(key(LangKey("EIB25")));
            v = *main * 2048 + *middle * 256 + *sub;
        }
    }
    if (!within(v, 0, extendedGroups ? 65535 : 32767))
        return refused(key(LangKey("EIB29")));
    if (v == 0 && s != QLatin1String("0000"))
        return refused(key(LangKey("EIB30")));
    return {static_cast<int>(v), {}};
}

int GrupoEIBAValor(QStringView texto)
{
    return uncheckedValue(texto, QLatin1Char('/'), 2048, true);
}

int ExtraeGrupoLista(QString& lista)
{
    lista = core::trimBlanks(lista);
    if (lista.isEmpty())
        return 0;
    const qsizetype comma = lista.indexOf(QLatin1Char(','));
    const int value = GrupoEIBAValor(core::trimBlanks(QStringView(lista).left(comma < 0 ? lista.size() : comma)));
    if (comma < 0) {
        lista.clear();
    } else {
        qsizetype next = comma + 1;
        while (next < lista.size() && lista[next] == QLatin1Char(' '))
            ++next;
        lista.remove(0, next);
    }
    return value;
}

KnxListCheck ValidaListaGrupos(QStringView lista, int grupo, bool extendedGroups)
{
    const QString l = core::trimBlanks(lista);
    const QStringView lv(l);
    QSet<int> seen;
    qsizetype pos = 0;
    // A final "," is optional: without one the last entry runs to the end.
    do {
        qsizetype comma = lv.indexOf(QLatin1Char(','), pos);
        if (comma < 0)
            comma = lv.size();
        const KnxAddress entry = TextoAGrupoEIB(lv.mid(pos, comma - pos), extendedGroups);
        if (!entry.accepted()) {
            KnxMessages messages = entry.refusal;
            messages.push_back(key(LangKey("EIB16")));
            return {KnxListCheck::EntryRefused, messages};
        }
        if (seen.contains(entry.value))
            return {KnxListCheck::EntryRepeated, {key(LangKey("EIB17"))}};
        if (entry.value == 0)
            return {KnxListCheck::EntryEmpty, {key(LangKey("EIB18"))}};
        seen.insert(entry.value);
        pos = comma + 1;
        while (pos < lv.size() && lv[pos] == QLatin1Char(' '))
            ++pos;
    } while (pos < lv.size());
    if (seen.contains(grupo))
        return {KnxListCheck::HoldsOwnGroup, {key(LangKey("EIB19"))}};
    return {};
}

KnxAddress ValidaDirFisicaEIB(QStringView texto)
{
    const QString s = core::trimBlanks(texto);
    const QStringView sv(s);
    const KnxAddress refusal = refused(key(LangKey("EIB31")));
    double v = 0;
    const qsizetype p = sv.indexOf(QLatin1Char('.'));
    if (p <= 0) {
        const auto n = numberAt(sv);
        if (!n)
            return refusal;
        v = *n;
    } else {
        const auto area = numberAt(sv.left(p));
        if (!area || !within(*area, 0, 15))
            return refusal;
        const QStringView r = sv.mid(p + 1);
        const qsizetype q = r.indexOf(QLatin1Char('.'));
        if (q < 1)
            return refusal;
        const auto line = numberAt(r.left(q));
        const auto device = numberAt(r.mid(q + 1));
        if (!line || !within(*line, 0, 15) || !device || !within(*device, 0, 255))
            return refusal;
        v = *area * 4096 + *line * 256 + *device;
    }
    if (!within(v, 1, 65535))
        return refusal;
    return {static_cast<int>(v), {}};
}

int DirFisicaEIBAValor(QStringView texto)
{
    return uncheckedValue(texto, QLatin1Char('.'), 4096, false);
}

std::int16_t ValorConSigno16(int valor)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(valor));
}

} // namespace orv::gw::knx
