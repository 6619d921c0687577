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
    auto magnitude = static_cast<std::uint64_t>(std::abs(static_cast<qint64>(value)));
    char digits[20];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        out += QLatin1Char('-');
    for (int i = count; i < width; ++i)
        out += QLatin1Char('0');
    while (count > 0)
        out += QLatin1Char(digits[--count]);
}

// A value as the signal table keeps it: a whole number as its digits (100000, not 1e+05),
// anything else as its shortest decimal text.
QString valueText(double valor)
{
    if (valor == 0)
        return QStringLiteral("0");
    if (std::isfinite(valor) && std::trunc(valor) == valor)
        return QString::number(valor, 'f', 0);
    return QString::number(valor, 'g', QLocale::FloatingPointShortest);
}

} // namespace

// A key is built in the one string it is returned in: a table of thousands of entries makes one
// key for each.
QString SignalTable::clave(int addMB)
{
    QString key;
    key.reserve(2 + 1 + 10);
    key += QLatin1String("VA");
    appendPadded(key, addMB, 5);
    return key;
}

QString SignalTable::clave(int slave, int addMB)
{
    QString key;
    key.reserve(2 + 1 + 10 + 1 + 1 + 10);
    key += QLatin1String("VA");
    appendPadded(key, slave, 3);
    key += QLatin1Char('-');
    appendPadded(key, addMB, 5);
    return key;
}

QString SignalTable::textoValor(double valor)
{
    return valueText(valor);
}

void SignalTable::clear()
{
    ++m_generacion;
    m_indice = {};
    m_senyales.clear();
    m_senyales.emplace_back(); // entry 0
    m_grupos.clear();
    m_grupoDeRegistro.clear();
    CharSetSenyales = 0;
}

RegSenyal& SignalTable::Senyales(int i)
{
    if (i < 0 || i > NumSenyales()) {
        m_fuera = {};
        return m_fuera;
    }
    return m_senyales[static_cast<std::size_t>(i)];
}

const RegSenyal& SignalTable::Senyales(int i) const
{
    static const RegSenyal blank;
    if (i < 0 || i > NumSenyales())
        return blank;
    return m_senyales[static_cast<std::size_t>(i)];
}

int SignalTable::anadeDesdeCero(RegSenyal senyal)
{
    const int index = NumSenyales();
    senyal.Valor.clear();
    m_senyales[static_cast<std::size_t>(index)] = std::move(senyal);
    m_senyales.emplace_back();
    return index;
}

int SignalTable::anade(RegSenyal senyal)
{
    senyal.Valor.clear();
    m_senyales.push_back(std::move(senyal));
    return NumSenyales();
}

int SignalTable::anadeConClave(RegSenyal senyal, bool conSlave)
{
    const QString key = conSlave ? clave(senyal.Slave, senyal.AddMB) : clave(senyal.AddMB);
    if (conSlave)
        senyal.Consulta = QLatin1Char('M') + key;
    const int index = anade(std::move(senyal));
    AnadeClave(key, index);
    return index;
}

bool SignalTable::AnadeClave(const QString& key, int index)
{
    if (m_indice.contains(key))
        return false;
    m_indice.insert(key, index);
    return true;
}

bool SignalTable::AnadeAGrupoBits(int index)
{
    if (index < 0 || index > NumSenyales())
        return false;
    RegSenyal& s = Senyales(index);
    int grupo = m_grupoDeRegistro.value(s.AddMB, 0);
    if (grupo == 0) {
        m_grupos.emplace_back();
        grupo = NumGruposBits();
        m_grupoDeRegistro.insert(s.AddMB, grupo);
    }
    RegGrupoBits& g = m_grupos[static_cast<std::size_t>(grupo - 1)];
    if (g.NumMiembros >= RegGrupoBits::kMaxMiembros)
        return false;
    g.Miembros[static_cast<std::size_t>(g.NumMiembros++)] = index;
    s.NumGrupo = grupo;
    return true;
}

void SignalTable::BorraValores()
{
    for (RegSenyal& s : m_senyales)
        s.Valor = QStringLiteral("0");
}

void SignalTable::ReparteBits(int grupo, double valor)
{
    if (grupo < 1 || grupo > NumGruposBits())
        return;
    // A value that is no 32-bit integer has no bits to spread: the members keep their values.
    if (!std::isfinite(valor))
        return;
    const std::int64_t rounded = core::roundHalfEven(valor);
    if (rounded < std::numeric_limits<std::int32_t>::min() || rounded > std::numeric_limits<std::int32_t>::max())
        return;
    const auto bits = static_cast<std::uint32_t>(static_cast<std::int32_t>(rounded));
    const RegGrupoBits& g = GruposBits(grupo);
    for (int i = 0; i < g.NumMiembros; ++i) {
        RegSenyal& s = Senyales(g.Miembros[static_cast<std::size_t>(i)]);
        const bool set = s.NumBit >= 0 && s.NumBit < 32 && (bits & (std::uint32_t{1} << s.NumBit)) != 0;
        s.Valor = core::flagText(set);
    }
}

bool SignalTable::ActualizaSenyal(const QString& key, double valor)
{
    const int i = IndiceSenyal(key);
    if (i < 0 || i > NumSenyales())
        return false;
    RegSenyal& senyal = Senyales(i);
    if (senyal.NumGrupo > 0)
        ReparteBits(senyal.NumGrupo, valor);
    else
        senyal.Valor = valueText(valor);
    return true;
}

} // namespace orv::shell
