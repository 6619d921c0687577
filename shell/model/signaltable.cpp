/*
 * Keeps the signal table of the open project in three linked parts: a vector of entries whose last
 * slot may be blank, a hash from value keys to entry indexes, and bit groups that split one
 * register's value across several member entries. Builders call clear() and then fill entries,
 * keys and groups. Later, updateSignal finds an entry by its key and either stores the value's
 * text in it or spreads the value's bits over the entry's group.
 */
#include "shell/model/signaltable.h"

#include "core/text.h"

#include <QLocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace orv::shell {

namespace {

// Appends the digits of a number, at least `width` of them, after its sign.
void appendPadded(QString& out, int value, int width)
{
    // Widening to qint64 before abs keeps INT_MIN from overflowing; the magnitude is then split
    // into digits, least significant first.
    auto magnitude = static_cast<std::uint64_t>(std::abs(static_cast<qint64>(value)));
    char digits[20];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        out += QLatin1Char('-');
    // Zeros go between the sign and the digits: -5 at width 5 gives "-00005", and a number longer
    // than the width keeps all its digits.
    for (int i = count; i < width; ++i)
        out += QLatin1Char('0');
    while (count > 0)
        out += QLatin1Char(digits[--count]);
}

// A value as the signal table keeps it: a whole number as its digits (100000, not 1e+05),
// anything else as its shortest decimal text.
QString valueText(double val)
{
    // Negative zero compares equal to zero, so it also reads "0".
    if (val == 0)
        return QStringLiteral("0");
    // Whole finite values print with no exponent and no fraction, e.g. 100000 as "100000";
    // infinities and NaN take the 'g' path.
    if (std::isfinite(val) && std::trunc(val) == val)
        return QString::number(val, 'f', 0);
    return QString::number(val, 'g', QLocale::FloatingPointShortest);
}

} // namespace

// A key is built in the one string it is returned in: a table of thousands of entries makes one
// key for each.
QString SignalTable::keyValue(int addMB)
{
    QString key;
    // Room for "VA", a sign and the ten digits an int can have, so the appends do not reallocate.
    key.reserve(2 + 1 + 10);
    key += QLatin1String("VA");
    appendPadded(key, addMB, 5);
    return key;
}

QString SignalTable::keyValue(int slave, int addMB)
{
    QString key;
    // The same sizing for two signed numbers and the "-" between them.
    key.reserve(2 + 1 + 10 + 1 + 1 + 10);
    key += QLatin1String("VA");
    appendPadded(key, slave, 3);
    key += QLatin1Char('-');
    appendPadded(key, addMB, 5);
    return key;
}

QString SignalTable::valueTextOf(double val)
{
    return valueText(val);
}

void SignalTable::clear()
{
    ++m_generation;
    m_index = {};
    m_signals.clear();
    // The blank last entry makes NumSenyales (size - 1) zero after a clear, and it is the slot
    // that addFromZero fills.
    m_signals.emplace_back(); // entry 0
    m_groups.clear();
    m_groupOfRegister.clear();
    CharSetSenyales = 0;
}

RegSenyal& SignalTable::Senyales(int i)
{
    if (i < 0 || i > NumSenyales()) {
        // Reset on each call, so whatever a caller wrote through an earlier outside index is not
        // seen again.
        m_outside = {};
        return m_outside;
    }
    return m_signals[static_cast<std::size_t>(i)];
}

const RegSenyal& SignalTable::Senyales(int i) const
{
    static const RegSenyal blank;
    if (i < 0 || i > NumSenyales())
        return blank;
    return m_signals[static_cast<std::size_t>(i)];
}

int SignalTable::addFromZero(RegSenyal signal)
{
    // The blank last entry is filled and a new blank is appended: after the first call on a
    // cleared table, entry 0 holds the signal and NumSenyales is 1.
    const int index = NumSenyales();
    signal.Valor.clear();
    m_signals[static_cast<std::size_t>(index)] = std::move(signal);
    m_signals.emplace_back();
    return index;
}

int SignalTable::append(RegSenyal signal)
{
    signal.Valor.clear();
    m_signals.push_back(std::move(signal));
    // After push_back, NumSenyales equals the new entry's index.
    return NumSenyales();
}

int SignalTable::addWithKey(RegSenyal signal, bool conSlave)
{
    const QString key = conSlave ? keyValue(signal.Slave, signal.AddMB) : keyValue(signal.AddMB);
    // Device-form entries query by "M" plus their key: slave 1 and register 40 give
    // "MVA001-00040".
    if (conSlave)
        signal.Consulta = QLatin1Char('M') + key;
    const int index = append(std::move(signal));
    // The entry is appended even when its key already exists, and it then cannot be reached by
    // that key.
    addKey(key, index);
    return index;
}

bool SignalTable::addKey(const QString& key, int index)
{
    if (m_index.contains(key))
        return false;
    m_index.insert(key, index);
    return true;
}

bool SignalTable::addToBitGroup(int index)
{
    if (index < 0 || index > NumSenyales())
        return false;
    RegSenyal& s = Senyales(index);
    // Group numbers start at 1, with 0 meaning no group, so group n lives at m_groups[n - 1].
    int group = m_groupOfRegister.value(s.AddMB, 0);
    if (group == 0) {
        m_groups.emplace_back();
        group = NumGruposBits();
        m_groupOfRegister.insert(s.AddMB, group);
    }
    RegGrupoBits& g = m_groups[static_cast<std::size_t>(group - 1)];
    // A full group refuses the entry before NumGrupo is set, so the entry stays plain.
    if (g.NumMiembros >= RegGrupoBits::kMaxMembers)
        return false;
    g.Miembros[static_cast<std::size_t>(g.NumMiembros++)] = index;
    s.NumGrupo = group;
    return true;
}

void SignalTable::BorraValores()
{
    for (RegSenyal& s : m_signals)
        s.Valor = QStringLiteral("0");
}

void SignalTable::ReparteBits(int grupo, double valor)
{
    if (grupo < 1 || grupo > NumGruposBits())
        return;
    // A value that is no 32-bit integer has no bits to spread: the members keep their values.
    if (!std::isfinite(valor))
        return;
    // The value is rounded half to even and then range-checked, so only values that fit a signed
    // 32-bit integer are spread.
    const std::int64_t rounded = core::roundHalfEven(valor);
    if (rounded < std::numeric_limits<std::int32_t>::min() || rounded > std::numeric_limits<std::int32_t>::max())
        return;
    // The two's complement bits are used: -1 sets every bit, so every member reads "1".
    const auto bits = static_cast<std::uint32_t>(static_cast<std::int32_t>(rounded));
    const RegGrupoBits& g = GruposBits(grupo);
    for (int i = 0; i < g.NumMiembros; ++i) {
        RegSenyal& s = Senyales(g.Miembros[static_cast<std::size_t>(i)]);
        // A NumBit outside 0..31 reads as a cleared bit.
        const bool set = s.NumBit >= 0 && s.NumBit < 32 && (bits & (std::uint32_t{1} << s.NumBit)) != 0;
        s.Valor = core::flagText(set);
    }
}

bool SignalTable::updateSignal(const QString& key, double val)
{
    const int i = IndiceSenyal(key);
    if (i < 0 || i > NumSenyales())
        return false;
    RegSenyal& signal = Senyales(i);
    // An entry in a bit group does not take the value as text; the value goes to every member of
    // its group instead.
    if (signal.NumGrupo > 0)
        ReparteBits(signal.NumGrupo, val);
    else
        signal.Valor = valueText(val);
    return true;
}

} // namespace orv::shell
