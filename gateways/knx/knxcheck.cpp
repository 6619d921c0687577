/*
 * Walks the KNX point table row by row and stops at the first problem, returning it as a fault
 * with its messages and the row and column to point at. ValidaGruposEIB checks each active data
 * row's group address, flags, listening list and EIS type, keeping sets across rows to catch
 * repeated groups and repeated update claims. ValidaDatos runs that pass first, then checks every
 * active row's Modbus side. It tracks what each Modbus address holds and counts points against the
 * capacity. Messages from the address checks carry the exclamation icon; all others carry the
 * alert icon.
 */
#include "gateways/knx/knxcheck.h"

#include "core/gridmodel.h"
#include "core/language.h"
#include "gateways/knx/knxaddress.h"
#include "gateways/knx/knxtable.h"

#include <QHash>
#include <QSet>

namespace orv::gw::knx {

namespace {

using core::LangKey;

constexpr int kIconAlert = 3;

KnxFault fault(int row, int col, QString text)
{
    return {{{std::move(text), kIconAlert}}, row, col};
}

// Each address-check message becomes shown text with the exclamation icon, kept in its order, so a
// refused list entry's own reasons come before what the list check adds.
KnxFault fault(int row, int col, const KnxMessages& messages, const core::Language& language)
{
    KnxFault f{{}, row, col};
    for (const KnxMessage& m : messages)
        f.messages.push_back({m.shown(language), kIconAddress});
    return f;
}

// What the first register of a point holds, by Modbus address.
enum RegisterUse { kPoint = 0, kSecondOf32 = 1, kBits = 2 };

// Puts the address in the high 32 bits and the bit in the low 32 bits, so one set holds (address,
// bit) pairs. Going through quint32 keeps a negative bit from spilling into the address half.
// Address 5, bit 3 gives 0x0000000500000003.
qint64 bitKey(int address, int bit)
{
    return (static_cast<qint64>(address) << 32) | static_cast<quint32>(bit);
}

} // namespace

std::optional<KnxFault> ValidaGruposEIB(KnxTable& table)
{
    core::GridModel& grid = table.grid();
    const core::Language& language = table.language();
    const auto tr = [&](core::LangKey key) { return language.Traduce(QString::fromLatin1(key.key)); };
    const bool extended = table.firmware().extendedGroups;
    // Only nonzero values are entered, so any number of rows may have no group address (value 0).
    QSet<int> groups;
    // Groups that some row already updates through its U flag; a second claim on the same group is
    // refused (EIB7).
    QSet<int> updated;
    // Row 0 holds the column headers, so data starts at row 1.
    for (int r = 1; r < grid.Rows(); ++r) {
        if (!table.active(r) || table.numberAt(r, kColType) == kCommErrorType)
            continue;
        const QString g = table.textValue(r, kColGroup);
        const QString itemList = table.textValue(r, kColListen);
        const QString fr = table.textValue(r, kColR);
        const QString fw = table.textValue(r, kColW);
        const QString ft = table.textValue(r, kColT);
        const QString fu = table.textValue(r, kColU);

        std::optional<KnxFault> found;
        const auto check = [&]() -> std::optional<KnxFault> {
            // Flag rules, in this order: R, T or U needs a group; at least one flag must be set;
            // an update flag needs W.
            if (g.isEmpty() && (!fr.isEmpty() || !ft.isEmpty() || fu == QLatin1String("U")))
                return fault(r, kColGroup, tr(LangKey("EIB1")));
            if (fr.isEmpty() && fw.isEmpty() && ft.isEmpty() && fu.isEmpty())
                return fault(r, kColGroup, tr(LangKey("EIB2")));
            if (fw.isEmpty() && !fu.isEmpty())
                return fault(r, kColGroup, tr(LangKey("EIB3")));
            const KnxAddress group = TextoAGrupoEIB(g, extended);
            if (!group.accepted())
                return fault(r, kColGroup, group.refusal, language);
            const int v = group.value;
            // Zero means no address, so it is kept out of the repeat check.
            if (v != 0) {
                if (groups.contains(v))
                    return fault(r, kColGroup, tr(LangKey("Grupo")) + QStringLiteral("EIB: ") + g + tr(LangKey("Repetido")));
                groups.insert(v);
            }
            // A non-empty list must pass ValidaListaGrupos against this row's own group, and it
            // needs W. Without a list, a row with no group is refused, and U2 is refused because
            // it takes its group from the list.
            if (!itemList.isEmpty()) {
                const KnxListCheck listening = ValidaListaGrupos(itemList, v, extended);
                if (listening.code != KnxListCheck::Accepted)
                    return fault(r, kColListen, listening.messages, language);
                if (fw.isEmpty())
                    return fault(r, kColListen, tr(LangKey("EIB4")));
            } else if (v == 0) {
                return fault(r, kColListen, tr(LangKey("EIB5")));
            } else if (fu == QLatin1String("U2")) {
                return fault(r, kColListen, tr(LangKey("EIB6")));
            }
            if (!fu.isEmpty()) {
                // With U the row updates its own group; any other non-empty value takes the first
                // list entry. ExtraeGrupoLista works on a copy, so itemList stays whole. U2 with
                // "1/1/2, 1/1/3" claims 1*2048 + 1*256 + 2 = 2306.
                const bool propio = fu == QLatin1String("U");
                QString resto = itemList;
                const int updateGroup = propio ? v : ExtraeGrupoLista(resto);
                if (updated.contains(updateGroup))
                    return fault(r, propio ? kColGroup : kColListen, tr(LangKey("EIB7")));
                updated.insert(updateGroup);
            }
            const int eis = table.numberAt(r, kColEIS);
            // An EIS number outside 1..15, or one the gateway does not take (such as 3 or 13), is
            // refused.
            const KnxEis* type = knxEis(eis);
            if (!type || !type->accepted)
                return fault(r, kColEIS, QStringLiteral("EIS: ") + QString::number(eis) + tr(LangKey("EIB8")));
            return std::nullopt;
        };
        // The lambda lets each rule return early. On a fault, a hidden row gets row 0's height so
        // that the faulty row can be seen.
        found = check();
        if (found) {
            if (!grid.isRowVisible(r))
                grid.setRowHeight(r, grid.rowHeight(0));
            return found;
        }
    }
    return std::nullopt;
}

std::optional<KnxFault> ValidaDatos(KnxTable& table)
{
    // A KNX-side fault ends the check before any row is updated.
    if (auto f = ValidaGruposEIB(table))
        return f;

    core::GridModel& grid = table.grid();
    const core::Language& language = table.language();
    const auto tr = [&](core::LangKey key) { return language.Traduce(QString::fromLatin1(key.key)); };
    const auto header = [&](int col) { return grid.text(0, col); };
    const int maxAddMB = table.maxAddMB();
    const int maxPoints = table.capacity().maxPoints;
    // Names the address column, the bad address and the allowed range 1..maxAddMB.
    const auto rangeFault = [&](int r, int address) {
        return fault(r, kColAddMB,
                     header(kColAddMB) + QLatin1Char(':') + QString::number(address) + QStringLiteral("  ") + tr(LangKey("A82"))
                         + QStringLiteral(". 1..") + QString::number(maxAddMB));
    };

    QHash<int, int> regs; // address -> RegisterUse
    QSet<qint64> bits;    // (address, bit number) of format-4 points
    // Points counted so far over all active rows; a two-register format counts twice.
    int pointCount = 0;
    const auto check = [&](int r) -> std::optional<KnxFault> {
        table.UpdateRow(r);
        const int a = table.numberAt(r, kColAddMB);
        // Addresses of 0 or below, and above maxAddMB, are refused.
        if (a > maxAddMB || a < 1)
            return rangeFault(r, a);
        const QString addMB = header(kColAddMB) + QLatin1Char(':') + QString::number(a);

        const int formatCode = table.numberAt(r, kColFormat);
        const bool esBits = formatCode == kBitsFormat;
        const QString bitText = table.textValue(r, kColBit);
        const int bit = table.numberAt(r, kColBit);
        // Bits are told apart by their number ("1", "01" and "1.0" are one bit); an empty Bit
        // cell is no bit and is refused below.
        const auto bitRepetido = [&] { return !bitText.isEmpty() && bits.contains(bitKey(a, bit)); };
        const auto noteBit = [&] {
            if (!bitText.isEmpty())
                bits.insert(bitKey(a, bit));
        };
        // If the address is already used, the second half of a 32-bit point refuses it (A78). A
        // whole point there, or a new point that is not format 4, is a repeat. Only format-4
        // points share an address, each with its own bit. Rows at address 10 with bits 0 and 1
        // both pass; a third row with bit 1 is refused.
        const auto it = regs.constFind(a);
        if (it != regs.constEnd()) {
            if (*it == kSecondOf32)
                return fault(r, kColAddMB, addMB + QLatin1Char(' ') + tr(LangKey("A78")));
            if (*it == kPoint || !esBits)
                return fault(r, kColAddMB, addMB + tr(LangKey("repetida")));
            if (bitRepetido())
                return fault(r, kColAddMB, addMB + QLatin1Char('b') + bitText + QStringLiteral(", bit duplicated"));
            noteBit();
        } else {
            regs.insert(a, esBits ? kBits : kPoint);
            if (esBits)
                noteBit();
        }

        ++pointCount;
        const KnxFormat* format = knxFormat(formatCode);
        if (!format)
            return fault(r, kColFormat,
                         header(kColFormat) + QLatin1Char(':') + table.textValue(r, kColFormat) + QLatin1Char(' ')
                             + tr(LangKey("novalido")));
        // The point also claims a + 1 as its second half. If that address is already in use in any
        // way, the point is refused (A79). A later point at a + 1 hits the kSecondOf32 entry
        // instead.
        if (format->registers == 2) {
            ++pointCount;
            // The second register must lie within the map as the first does.
            if (a + 1 > maxAddMB)
                return rangeFault(r, a + 1);
            if (regs.contains(a + 1))
                return fault(r, kColAddMB, addMB + QLatin1Char(' ') + tr(LangKey("A79")));
            regs.insert(a + 1, kSecondOf32);
        }
        // Counted before the test, so with 499 points counted and a 500 limit, a 32-bit point
        // reaches 501 and is refused.
        if (pointCount > maxPoints)
            return fault(r, kColAddMB,
                         tr(LangKey("A46")) + QLatin1Char(' ') + QString::number(pointCount) + QStringLiteral("  ")
                             + QStringLiteral(" Max.") + QString::number(maxPoints));
        const KnxEis* eis = knxEis(table.numberAt(r, kColEIS));
        // An EIS wider than 16 bits, such as 9 or 11, needs format 5, 6 or 7.
        if (eis && eis->wide && formatCode <= 3)
            return fault(r, kColEIS, tr(LangKey("A135")));
        // Format 4 is refused on firmware index 0, and otherwise needs a Bit cell holding 0..15.
        if (esBits) {
            if (table.firmware().index == 0)
                return fault(r, kColFormat, QStringLiteral("Format 4 not valid for firmware V.41.0.x"));
            if (bitText.isEmpty())
                return fault(r, kColBit,
                             header(kColBit) + QStringLiteral(": ")
                                 + QStringLiteral("A bit whithin the Modbus word must be specified"));
            if (bit < 0 || bit > 15)
                return fault(r, kColBit,
                             header(kColBit) + QStringLiteral(": ") + QStringLiteral("Must be a value between 0 and 15"));
        }
        return std::nullopt;
    };

    core::GridModel::Batch batch(grid);
    for (int r = 1; r < grid.Rows(); ++r) {
        if (!table.active(r))
            continue;
        if (auto f = check(r)) {
            // Only Modbus-side faults get this prefix: the translated "Senyales." and a carriage
            // return go in front of the first message.
            f->messages.front().text =
                tr(LangKey("Senyales")) + QStringLiteral(".") + QLatin1Char('\r') + f->messages.front().text;
            return f;
        }
    }
    return std::nullopt;
}

} // namespace orv::gw::knx
