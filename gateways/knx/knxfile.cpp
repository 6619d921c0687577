/*
 * Turns the KNX points table into the bytes of the gateway file and its counts, touching disk only
 * through GeneraFichero. Generador runs five passes in a fixed order: group addresses, sorted
 * group records, the listeners of each record, the listening table's offsets, and the Modbus
 * register map. Each pass fills vectors and hashes that the next one reads. The first pass to fail
 * queues its message, sets stopped and ends the run, so no bytes are written. Only when all five
 * succeed does writable emit the firmware's shared frame followed by the KNX part.
 */
#include "gateways/knx/knxfile.h"

#include "core/frame.h"
#include "core/helpers.h"
#include "core/language.h"
#include "core/registermap.h"
#include "core/services.h"
#include "gateways/knx/knxaddress.h"
#include "gateways/knx/knxsettings.h"
#include "gateways/knx/knxtable.h"
#include "gateways/common/carriedvalue.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace orv::gw::knx {

namespace {

using core::LangKey;

// Icons sent to the notice box: the notice level marks the EIS-conflict warning, and the high
// level marks every stop.
constexpr int kIconNotice = 2;
constexpr int kIconHigh = 3;

// One group address the gateway handles: found first as a row's own address (pass 1) or only
// in a listening list (pass 2).
struct Par {
    int gridRow;
    // A value of 0 is never merged with other pairs; each nonzero value enters only once.
    int val;
    bool listening;
};

// A listening address of a row, in the order found.
struct Escucha {
    int gridRow;
    int val;
};

// One record of the group table, written in this field order by writable. registerNo stays -1
// until buildMap maps the row. inicioEscucha stays -1 and numEscucha 0 for a group that no row
// listens to.
struct Registro {
    int group = 0;
    int registerNo = -1;
    int inicioEscucha = -1;
    int numEscucha = 0;
    int indicadores = 0;
    int eis = 0;
    int updateGroup = 0;
    int bit = 0;
    std::vector<int> listeners; // records of the rows that listen to this group
};

// Ocupada means a bit point found its register already taken. That still names the register in the
// group record, but it adds nothing to M.
enum class Entry { Fault, Guardada, Ocupada };

// Stores a point's map entry. A call fails on an address outside the map or an entry that does
// not fit its 16 bits; a bit point on a register an earlier point holds stores nothing.
Entry EmpaquetaRegistro(core::RegisterMap& map, int address, int format, int access, int index)
{
    // The range checks come before packing, so a bad cell never reaches the packer. The packed
    // value is checked again because it has to fit one 16-bit register.
    if (!map.contains(address) || format < 0 || format > 15 || index < 0 || index > 0xFFF)
        return Entry::Fault;
    const std::int32_t value = core::EmpaquetaRegistro(format, access != 0, index);
    if (value > 0xFFFF)
        return Entry::Fault;
    // A bit point only takes a register that is still 0; a nonzero register keeps the earlier
    // point's entry.
    if (format == kBitsFormat && map.at(address) != 0)
        return Entry::Ocupada;
    map.set(address, value);
    return Entry::Guardada;
}

class Generador {
public:
    Generador(const KnxSettings& settings, const KnxTable& table, KnxFileResult& out)
        : m_settings(settings), m_table(table), m_grid(table.grid()), m_out(out)
    {
    }

    // The passes depend on each other in this order: records need the pairs, listeners need the
    // records' hashes, offsets need the listeners, and the map needs m_byRow. The && chain stops
    // at the first false, whose message is already stored.
    void run(const QDateTime& when)
    {
        if (!collectGroups() || !buildRegisters() || !collectListeners() || !buildListening() || !buildMap())
            return;
        writable(when);
    }

private:
    QString tr(LangKey key) const { return m_table.language().Traduce(QString::fromLatin1(key.key)); }

    // Queues the text, marks the result stopped and returns false, so a pass can end with return
    // stop(...).
    bool stop(QString text, int icon = kIconHigh)
    {
        m_out.messages.push_back({std::move(text), icon});
        m_out.stopped = true;
        return false;
    }
    // Internal inconsistencies carry only a number and appear in a plain system box, with no
    // translated text.
    bool unexpected(int n) { return stop(QStringLiteral("Unexpected error ") + QString::number(n), kIconSystem); }

    // Rows that are inactive, and the communication-error row, take no part in the group table.
    // buildMap still maps the communication-error row.
    bool participa(int r) const
    {
        return m_table.numberAt(r, kColActive) != 0 && m_table.numberAt(r, kColType) != kCommErrorType;
    }

    bool collectGroups()
    {
        QSet<int> seen;
        // Pass false reads each row's own group cell and pass true reads its listening list.
        // Because every own address is seen first, a group found in both is recorded as an own
        // address.
        for (const bool listening : {false, true}) {
            for (int r = 1; r < m_grid.Rows(); ++r) {
                if (!participa(r))
                    continue;
                // The loop ends only when itemList is empty or a value is negative, so each
                // ExtraeGrupoLista call consumes part of itemList. The comma added to the own cell
                // lets it be read as a list.
                QString itemList =
                    listening ? m_table.textValue(r, kColListen) : m_table.textValue(r, kColGroup) + QLatin1Char(',');
                while (!itemList.isEmpty()) {
                    const int v = ExtraeGrupoLista(itemList);
                    if (v < 0)
                        break;
                    // Every nonzero listening value is kept, repeats included, so a group heard by
                    // two rows gets two listeners.
                    if (v > 0 && listening)
                        m_listens.push_back({r, v});
                    // Example: row 1 owns 5, and row 2 owns 3 and listens to 5 and 7. The pairs
                    // are (1,5,own), (2,3,own) and (2,7,listening); the listens are (2,5) and
                    // (2,7).
                    if (v == 0 || !seen.contains(v)) {
                        m_pairs.push_back({r, v, listening});
                        if (v > 0)
                            seen.insert(v);
                    }
                }
            }
        }
        // Without a single participating group there is nothing to generate, and this stop ends
        // the run.
        if (m_pairs.empty())
            return stop(tr(LangKey("EIB36")));
        return true;
    }

    bool buildRegisters()
    {
        // Each entry carries the pair's index with its value, so after OrdenaPares reorders them,
        // record k can still find its pair and row.
        std::vector<core::OrderPair> order;
        order.reserve(m_pairs.size());
        for (std::size_t i = 0; i < m_pairs.size(); ++i)
            order.push_back({static_cast<std::int32_t>(i), m_pairs[i].val});
        core::OrdenaPares(order);

        // Record k describes the k-th pair in that order. Its position k is the number that
        // m_byValue, m_byRow, the listener lists and the map entries refer to.
        m_registers.resize(order.size());
        for (std::size_t k = 0; k < order.size(); ++k) {
            const Par& par = m_pairs[static_cast<std::size_t>(order[k].gridRow)];
            Registro& reg = m_registers[k];
            reg.group = par.val;
            // Stays -1 when every group is 0; writable puts it just before the record count.
            if (m_firstReal < 0 && par.val != 0)
                m_firstReal = static_cast<int>(k);
            const int itemIndex = static_cast<int>(k);
            if (par.val != 0) {
                if (m_byValue.contains(par.val))
                    return unexpected(1);
                m_byValue.insert(par.val, itemIndex);
            }
            // A group that is only heard keeps eis 0 here; collectListeners later copies an EIS
            // from one of its listeners.
            if (par.listening) {
                reg.indicadores = 4;
                continue;
            }
            // A group-address cell that holds a list gives its row several own groups.
            if (m_byRow.contains(par.gridRow))
                return unexpected(2);
            m_byRow.insert(par.gridRow, itemIndex);
            const int r = par.gridRow;
            const auto set = [&](int col) { return !m_table.textValue(r, col).isEmpty(); };
            // Any text in a flag cell sets its bit: R is 8, W is 4, T is 2 and U is 1. For
            // example, R and T filled give 10.
            reg.indicadores = (set(kColR) ? 8 : 0) + (set(kColW) ? 4 : 0) + (set(kColT) ? 2 : 0) + (set(kColU) ? 1 : 0);
            reg.eis = m_table.numberAt(r, kColEIS);
            reg.bit = m_table.numberAt(r, kColBit);
            // With U2, the update group is the first item of the row's listening list; otherwise
            // it is the row's own group.
            if (m_table.textValue(r, kColU) == QLatin1String("U2")) {
                QString itemList = m_table.textValue(r, kColListen);
                reg.updateGroup = ExtraeGrupoLista(itemList);
            } else {
                reg.updateGroup = reg.group;
            }
        }
        m_out.G = static_cast<int>(m_registers.size());
        return true;
    }

    bool collectListeners()
    {
        int conflicts = 0;
        // Each listening entry adds the listener's own record number to the heard group's record.
        // A heard value without a record stops with 5, and a listening row without an own record
        // stops with 6.
        for (const Escucha& e : m_listens) {
            const auto g = m_byValue.constFind(e.val);
            if (g == m_byValue.constEnd())
                return unexpected(5);
            const auto i = m_byRow.constFind(e.gridRow);
            if (i == m_byRow.constEnd())
                return unexpected(6);
            Registro& heard = m_registers[static_cast<std::size_t>(*g)];
            const Registro& propio = m_registers[static_cast<std::size_t>(*i)];
            heard.listeners.push_back(*i);
            // A heard group with no EIS takes the first nonzero one among its listeners. A later,
            // different nonzero EIS counts as a conflict, and all conflicts are reported as one
            // notice that does not stop the run.
            if (heard.eis == 0)
                heard.eis = propio.eis;
            else if (propio.eis != 0 && propio.eis != heard.eis)
                ++conflicts;
        }
        if (conflicts > 0)
            m_out.messages.push_back({tr(LangKey("EIB37")) + QString::number(conflicts) + tr(LangKey("EIB38")), kIconNotice});
        return true;
    }

    bool buildListening()
    {
        const KnxCapacity& capacity = m_table.capacity();
        for (Registro& reg : m_registers) {
            // Offsets are handed out in record order. Example: records with 2, 0 and 3 listeners
            // start at 0, -1 and 2, and L ends at 5.
            const int c = static_cast<int>(reg.listeners.size());
            if (c > capacity.maxPerGroup)
                return stop(tr(LangKey("EIB39")) + QString::number(c) + QStringLiteral(" Max.")
                            + QString::number(capacity.maxPerGroup));
            if (c > 0) {
                reg.numEscucha = c;
                reg.inicioEscucha = m_out.L;
                m_out.L += c;
            }
        }
        // Both limits come from the table's capacity. The total is checked only after every record
        // has passed its own limit.
        if (m_out.L > capacity.maxAssociations)
            return stop(tr(LangKey("EIB40")) + QString::number(m_out.L) + QStringLiteral(" Max.")
                        + QString::number(capacity.maxAssociations));
        return true;
    }

    bool buildMap()
    {
        // Every active row takes a map entry, the communication-error row included.
        for (int r = 1; r < m_grid.Rows(); ++r) {
            if (m_table.numberAt(r, kColActive) == 0)
                continue;
            const int type = m_table.numberAt(r, kColType);
            const int address = m_table.numberAt(r, kColAddMB);
            const int formatCode = m_table.numberAt(r, kColFormat);
            const int accessCode = m_table.numberAt(r, kColRW);
            // The group record names the register even when a bit point leaves the entry to an
            // earlier one; only a failed call leaves it without.
            Entry entry = Entry::Fault;
            if (type != kCommErrorType) {
                // A row without an own record gets index -1, which EmpaquetaRegistro refuses, so
                // its entry fails.
                const int itemIndex = m_byRow.value(r, -1);
                entry = EmpaquetaRegistro(m_map, address, formatCode, accessCode, itemIndex);
                if (entry != Entry::Fault)
                    m_registers[static_cast<std::size_t>(itemIndex)].registerNo = address;
            } else {
                // The communication-error row packs index 0. Its register is the AddMB written in
                // the header, which stays -1 when there is no such row.
                entry = EmpaquetaRegistro(m_map, address, formatCode, accessCode, 0);
                if (entry != Entry::Fault)
                    m_registerError = address;
            }
            const bool saved = entry == Entry::Guardada;
            // P counts every active row, whatever happened to its entry; M counts only stored
            // entries. A format above the bits format counts twice in both. Example: a saved
            // 32-bit point, an Ocupada bit point and a saved 16-bit point give P 4 and M 3.
            ++m_out.P;
            if (saved) {
                ++m_out.M;
                if (formatCode > kBitsFormat) {
                    ++m_out.P;
                    ++m_out.M;
                }
            }
        }
        // The entries actually held: a later point on an earlier one's register replaces it.
        m_out.N = static_cast<int>(m_map.used().size());
        const int maxPoints = m_table.capacity().maxPoints;
        if (m_out.P > maxPoints)
            return stop(tr(LangKey("A46")) + QLatin1Char(' ') + QString::number(m_out.P) + QStringLiteral(" Max.")
                        + QString::number(maxPoints));
        return true;
    }

    void writable(const QDateTime& when)
    {
        // firmware.index selects the frame variant. Any index other than 0 also adds the Bit field
        // to each record and the P count.
        const KnxFirmware& firmware = m_table.firmware();
        const ModbusSideParams& params = knxParams();
        core::FrameValues values;
        values.modbus = blockValues(m_settings.side, params);
        values.numbers.insert(QStringLiteral("DetecChangeWriteMB"), m_settings.DetecChangeWriteMB ? 1 : 0);
        values.numbers.insert(QStringLiteral("BitAccessMB"), m_settings.BitAccessMB ? 1 : 0);
        core::FrameBytes& out = m_out.content;
        core::writeFrame(out, knxFileFrames()[firmware.index], knxTypeName(), when, values);
        // A hand-edited file skips the form's range checks: these fit their fields but no gateway
        // takes them.
        if (!kPortNumber.within(values.modbus.port))
            out.fail(QStringLiteral("Port"), 0);
        if (values.modbus.slave < 1 || values.modbus.slave > 255)
            out.fail(QStringLiteral("Slave"), 0);

        // The gateway's own minimums bring a shorter time up to them.
        const auto time32AtLeast = [&out](const char* field, const QString& text, std::int64_t min) {
            out.time(QString::fromLatin1(field), std::max(fieldNumber(text), min), core::TimeField::Int32, 1, text);
        };
        const int reset = m_settings.UpdateOnResetoErrEIB ? 1 : 0;
        time32AtLeast("tS_ChekEIB", m_settings.tS_ChekEIB, 5);
        time32AtLeast("tMS_WaitUpdate", m_settings.tMS_WaitUpdate, 50);
        // The same setting fills four Int32 fields in a row: the first is raised to at least 50,
        // the next three to at least 100.
        for (int i = 0; i < 3; ++i)
            time32AtLeast("tMS_WaitUpdate", m_settings.tMS_WaitUpdate, 100);
        time32AtLeast("tMS_WaitInConect", m_settings.tMS_WaitInConect, 6000);
        // The UpdateOnResetoErrEIB byte appears twice, on either side of PhyAdd.
        out.byte(QStringLiteral("UpdateOnResetoErrEIB"), reset);
        out.int32(QStringLiteral("PhyAdd"), DirFisicaEIBAValor(m_settings.PhyAdd));
        out.byte(QStringLiteral("UpdateOnResetoErrEIB"), reset);
        out.int16(QStringLiteral("AddMB"), m_registerError);
        // The gateway waits 9 s at most: a longer delay is brought to 9; a negative one is none
        // it can count.
        out.time(QStringLiteral("tS_DelayUpdateBus"), std::min<std::int64_t>(fieldNumber(m_settings.tS_DelayUpdateBus), 9),
                 core::TimeField::Byte, 1, m_settings.tS_DelayUpdateBus);
        out.byte(QStringLiteral("ByteOrder32"), m_settings.ByteOrder32);
        out.fill(11, ' ');

        // The group table starts with the first record that has a nonzero group, then the record
        // count, then one record each in sorted order.
        out.int16(QStringLiteral("G"), m_firstReal);
        out.int16(QStringLiteral("G"), m_out.G);
        for (const Registro& reg : m_registers) {
            out.uint16(QStringLiteral("Grupo"), reg.group);
            out.int16(QStringLiteral("AddMB"), reg.registerNo);
            out.int16(QStringLiteral("L"), reg.inicioEscucha);
            out.byte(QStringLiteral("L"), reg.numEscucha);
            out.byte(QStringLiteral("R/W/T/U"), reg.indicadores);
            out.byte(QStringLiteral("EIS"), reg.eis);
            out.byte(QStringLiteral("Reservado"), 0);
            out.uint16(QStringLiteral("Grupo"), reg.updateGroup);
            if (firmware.index != 0)
                out.byte(QStringLiteral("Bit"), reg.bit);
        }
        // The listening table holds the total, then the listener record numbers in record order.
        // That is the order buildListening used, so each inicioEscucha points at its own record's
        // listeners.
        out.int16(QStringLiteral("L"), m_out.L);
        for (const Registro& reg : m_registers) {
            for (const int oyente : reg.listeners)
                out.int16(QStringLiteral("L"), oyente);
        }
        if (firmware.index != 0)
            out.int16(QStringLiteral("P"), m_out.P);
        out.int16(QStringLiteral("N"), m_out.N);
        // Each held entry is written as its register number minus one, followed by its packed
        // value.
        for (const core::RegisterMap::Cell& cell : m_map.used()) {
            out.int16(QStringLiteral("AddMB"), cell.registerNo - 1);
            out.uint16(QStringLiteral("AddMB"), cell.value);
        }
    }

    const KnxSettings& m_settings;
    const KnxTable& m_table;
    const core::GridModel& m_grid;
    KnxFileResult& m_out;

    std::vector<Par> m_pairs;
    std::vector<Escucha> m_listens;
    std::vector<Registro> m_registers;
    QHash<int, int> m_byValue; // group value -> record
    QHash<int, int> m_byRow;   // row -> its own group's record
    int m_firstReal = -1;
    int m_registerError = -1;
    // Later firmware get 10000 registers, firmware 0 only the capacity's points. m_table is
    // declared earlier, so it is already set when this initializer runs.
    core::RegisterMap m_map{m_table.firmware().index != 0 ? 10000 : m_table.capacity().maxPoints};
};

} // namespace

// The frames are built once, on the first call. Their positions 0 to 2 match firmware.index, which
// writable uses to pick one.
const std::vector<core::FrameVariant>& knxFileFrames()
{
    static const std::vector<core::FrameVariant> frames = [] {
        using I = core::FrameItem;
        // All three variants share this head. Firmware 0 ends it with two blanks; later firmware
        // end it with the BitAccessMB byte and one blank.
        const std::vector<I> head{I::byte("DetecChangeWriteMB"), I::keepAlive(), I::mode()};
        auto first = head;
        first.push_back(I::blanks(2));
        auto later = head;
        later.push_back(I::byte("BitAccessMB"));
        later.push_back(I::blanks(1));
        const std::vector<I> b64{I::blanks(64)};
        std::vector<core::FrameVariant> t;
        t.push_back(core::frameVariantOf(core::frameRow(kKnx, core::standardHeader(), b64, core::classicBlock(), first, 202), 0,
                                         "firmware 0"));
        t.push_back(core::frameVariantOf(
            core::frameRow(kKnx, core::doubleDashHeader("-V.2.0 "), b64, core::classicBlock(), later, 202), 1, "firmware 1"));
        t.push_back(core::frameVariantOf(
            core::frameRow(kKnx, core::doubleDashHeader("-V.3.0 "), b64, core::classicBlock(), later, 202), 2, "firmware 2"));
        return t;
    }();
    return frames;
}

QString KnxFileResult::lead(const core::Language& language) const
{
    // The labels Grupos and Puntos go through the language; the short tags between the numbers
    // stay untranslated.
    return language.Traduce(QStringLiteral("Grupos")) + QStringLiteral(" KNX:") + QString::number(G)
           + QStringLiteral(" Add.Listen:") + QString::number(L) + QStringLiteral(". ")
           + language.Traduce(QStringLiteral("Puntos")) + QString::number(P) + QStringLiteral(" Regs.ModBus:")
           + QString::number(M);
}

KnxFileResult GeneraFicheroKnx(const KnxSettings& settings, const KnxTable& table, const QDateTime& when)
{
    KnxFileResult result;
    Generador(settings, table, result).run(when);
    return result;
}

core::GeneratedFile GeneraFichero(core::Services& services, const KnxSettings& settings, const KnxTable& table,
                                  const core::FieldNamer& describe)
{
    // The messages are shown in the order they were stored. After a stop an empty GeneratedFile
    // comes back, so nothing is written.
    const KnxFileResult result = GeneraFicheroKnx(settings, table, services.clock.now());
    for (const KnxFault::Message& m : result.messages) {
        if (m.icon == kIconSystem)
            services.dialogs.systemBox(m.text, services.app.title, core::SysIcon::None, core::SysButtons::Ok);
        else
            services.dialogs.notice(m.text, m.icon);
    }
    if (result.stopped)
        return {};
    core::FileSummary summary;
    summary.lead = result.lead(services.language);
    summary.lengthKey = QStringLiteral("BytesFichero");
    summary.closingKey = QStringLiteral("A20");
    return core::GeneraFicheroQuenderlin(services, knxTypeName(), result.content, summary, describe);
}

} // namespace orv::gw::knx
