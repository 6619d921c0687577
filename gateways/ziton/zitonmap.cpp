/*
 * Builds the Ziton ZP3 register map in two forms: rows for the map tab (zitonMapRows) and entries
 * of a signal table (Carga_Senyales). Both walk the same order: fixed registers 1..4, then the
 * panel faults named in the project's [PanelFault] section at addresses 5 onward. The signal table
 * also gets 4 loops of 127 points, each at loop * 128 + point, and then the group registers read
 * from the saved .grp side table. zitonPanelFaults caps the fault count so the last fault address
 * still fits a signed 16-bit register.
 */
#include "gateways/ziton/zitonmap.h"

#include "core/ansi.h"
#include "core/inifile.h"
#include "core/loadreport.h"
#include "core/services.h"
#include "core/sidetable.h"
#include "core/text.h"
#include "gateways/ziton/ziton.h"
#include "shell/model/signaltable.h"

#include <QFile>
#include <algorithm>
#include <limits>

namespace orv::gw::ziton {

namespace {

const QString kFaults = QStringLiteral("PanelFault");
constexpr int kFixed = 4;
constexpr int kLoops = 4;
constexpr int kPoints = 127;

// Both callers pass only 1..kFixed. Address 1 gets a single translated text; 2..4 join the
// translation of "A121" with one entry of kParts, picked by address - 2.
QString fixedName(const core::Services& s, int address)
{
    if (address == 1)
        return s.Traduce(QStringLiteral("ErrorComunicacion"));
    static const char* const kParts[] = {"A122", "A123", "A124"};
    return s.Traduce(QStringLiteral("A121")) + QLatin1Char(' ') + s.Traduce(QString::fromLatin1(kParts[address - 2]));
}

// The section read once: a long list of faults would otherwise open the file per name.
QString faultName(const core::IniValues& faults, int i)
{
    // Reads key "T" + index from the section loaded once; a fault with no such key gets an empty
    // name.
    return faults.read(kFaults, QStringLiteral("T%1").arg(i), QString());
}

void addSignal(shell::SignalTable& table, QString name, int address)
{
    shell::RegSenyal e;
    e.Nombre = std::move(name);
    e.AddMB = address;
    table.addWithKey(std::move(e));
}

} // namespace

// Num below 0 or missing gives 0. A large value is cut so kFixed + n stays at most 32767: for
// example, Num = 40000 gives 32763, and the last fault sits at address 32767.
int zitonPanelFaults(const core::Services& s)
{
    const int n = s.settings.LeeIniProyectoEntero(kFaults, QStringLiteral("Num"), 0);
    return std::clamp(n, 0, std::numeric_limits<std::int16_t>::max() - kFixed);
}

// Yields 4 + n + 1 rows. The last row holds a translated text in the address column instead of a
// number.
std::vector<ZitonMapRow> zitonMapRows(const core::Services& s)
{
    const QString r = QStringLiteral("R");
    const QString active = s.Traduce(QStringLiteral("A100"));
    std::vector<ZitonMapRow> rows;
    for (int a = 1; a <= kFixed; ++a)
        rows.push_back({QString(), QString::number(a), r, fixedName(s, a), active});
    const int n = zitonPanelFaults(s);
    const core::IniValues faults = s.settings.projectValues(kFaults);
    for (int i = 1; i <= n; ++i)
        rows.push_back({QString(), QString::number(kFixed + i), r, faultName(faults, i), active});
    rows.push_back(
        {QString(), s.Traduce(QStringLiteral("A125")), r, s.Traduce(QStringLiteral("A126")), s.Traduce(QStringLiteral("A127"))});
    return rows;
}

// Duplicates add one entry only, because each address is looked up before it is added. For
// example, group 130 is loop 1 point 2 (1 * 128 + 2), which is already listed, so nothing is added
// for it.
void zitonGroupSignals(const QByteArray& grp, shell::SignalTable& table)
{
    // Walked as views, the title line skipped; what follows the last line end is no line.
    const QByteArrayView text(grp);
    qsizetype start = text.indexOf('\n');
    if (start < 0)
        return;
    ++start;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0)
            end = text.size();
        const QByteArrayView line = text.sliced(start, end - start);
        start = end + 1;
        const qsizetype tab = line.indexOf('\t');
        // The groups table leaves out a line that no row can hold: no group comes from it.
        if (tab < 0 && core::noTableRow(core::fromAnsi((line.endsWith('\r') ? line.chopped(1) : line).toByteArray())))
            continue;
        std::int64_t g = 0;
        if (tab >= 0) {
            // The leading number is rounded half to even: "12.5" gives 12 and "13.5" gives 14. A
            // line without a TAB keeps g at 0 and so maps to address 0.
            g = core::roundHalfEven(core::leadingNumber(line.first(tab)));
            if (g < std::numeric_limits<std::int16_t>::min() || g > std::numeric_limits<std::int16_t>::max())
                continue;
        }
        const int address = static_cast<int>(g);
        if (table.IndiceSenyal(shell::SignalTable::keyValue(address)) <= 0)
            addSignal(table, QStringLiteral("Group-Add %1").arg(address), address);
    }
}

// Registers are added in address order up to the points; groups come last, and only those whose
// address is not taken yet.
void Carga_Senyales(core::Services& s, shell::SignalTable& table)
{
    s.project.FicheroConfProyecto = s.protocols.NombreProtocolo(kZitonZp3);
    const int n = zitonPanelFaults(s);
    // Space is reserved for the fixed registers, faults and points only. The group count is not
    // known until the file is read.
    table.reserve(table.NumSenyales() + kFixed + n + kLoops * kPoints);
    for (int a = 1; a <= kFixed; ++a)
        addSignal(table, fixedName(s, a), a);
    const core::IniValues faults = s.settings.projectValues(kFaults);
    for (int i = 1; i <= n; ++i)
        addSignal(table, faultName(faults, i), kFixed + i);
    const QString loop = s.Traduce(QStringLiteral("Lazo")) + QLatin1Char(' ');
    const QString element = QStringLiteral(" - ") + s.Traduce(QStringLiteral("Elemento")) + QLatin1Char(' ');
    for (int l = 1; l <= kLoops; ++l) {
        // The loop number is zero-padded to two digits, so loop 3 reads "03".
        const QString lead = loop + QStringLiteral("%1").arg(l, 2, 10, QLatin1Char('0')) + element;
        for (int p = 1; p <= kPoints; ++p) {
            // The point in three digits, the name made in one allocation: there are 508 of them.
            QString name;
            name.reserve(lead.size() + 3);
            name += lead;
            // The point is written as three digits: 7 gives "007" and 127 gives "127".
            name += QLatin1Char(static_cast<char>('0' + p / 100));
            name += QLatin1Char(static_cast<char>('0' + p / 10 % 10));
            name += QLatin1Char(static_cast<char>('0' + p % 10));
            // Loop 1 point 1 is address 129 and loop 4 point 127 is address 639. The multiples of
            // 128 themselves hold no point.
            addSignal(table, std::move(name), l * 128 + p);
        }
    }
    // The groups of the saved table, never the open form's.
    core::SideTableResult result;
    result.path = core::sideTablePath(s.protocols.NombreProtocolo(kZitonZp3) + QStringLiteral(".grp"), s);
    QFile f(result.path);
    if (!f.exists()) {
        result.status = core::SideTableResult::NotFound;
    } else if (!f.open(QIODevice::ReadOnly)) {
        result.status = core::SideTableResult::OpenFailed;
        result.error = f.errorString();
    }
    // A missing or unopenable file is reported. The entries added so far stay in the table, and no
    // group is added.
    if (!result.ok()) {
        core::reportRead(result, s);
        return;
    }
    zitonGroupSignals(f.readAll(), table);
}

} // namespace orv::gw::ziton
