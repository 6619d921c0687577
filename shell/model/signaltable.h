#pragma once

#include <QHash>
#include <QString>
#include <array>
#include <vector>

namespace orv::shell {

// One signal of the open configuration: a Modbus register (or a query name) with its last value.
struct RegSenyal {
    QString Formato;
    QString Nombre;
    int Codigo = 0;
    QString Referencia;
    QString Dispositivo;
    int Slave = 0;
    int AddMB = 0;
    int ES = 0;
    int AD = 0;
    int NumBit = 0;
    QString Valor;
    QString Atributo1;
    QString Atributo2;
    QString Consulta;
    int NumGrupo = 0; // bit group of the register, 0 for a plain signal
};

// A register whose bits are separate signals: indexes of its member entries, in insertion order.
struct RegGrupoBits {
    static constexpr int kMaxMembers = 16;
    std::array<int, kMaxMembers> Miembros{};
    int NumMiembros = 0;
};

// The signal table of the open project: entries 0..NumSenyales (builders fill from entry 1, the
// LG builder from entry 0), the key index through which received values reach them, and the
// bit groups. Filled by the type's signal-list builder.
class SignalTable {
public:
    // "VA" + register in 5 digits, or "VA" + device in 3 digits + "-" + register in 5 digits; a
    // negative number keeps its sign in front of its digits ("VA-00005").
    static QString keyValue(int addMB);
    static QString keyValue(int slave, int addMB);

    SignalTable() { clear(); }

    // Empties entries (entry 0 included), index and bit groups and resets the character set:
    // the start of a rebuild.
    void clear();
    // Builders with a fixed map size the table, and its key index, once.
    void reserve(int count)
    {
        m_signals.reserve(static_cast<std::size_t>(count) + 1);
        m_index.reserve(count);
    }

    int NumSenyales() const { return static_cast<int>(m_signals.size()) - 1; }
    // Entry i, 0..NumSenyales. Any other index gives a blank entry outside the table, so a
    // layout that asks past the end reads nothing of the table and writes nothing into it.
    RegSenyal& Senyales(int i);
    const RegSenyal& Senyales(int i) const;

    // Appends an entry after entry NumSenyales (its value emptied) and returns its index; the
    // key is not added.
    int append(RegSenyal signal);
    // For a builder that fills from entry 0: fills entry NumSenyales (the blank last one) and
    // grows the table by a blank entry, so NumSenyales counts the filled entries. Returns the
    // index filled; the key is not added.
    int addFromZero(RegSenyal signal);
    // Appends an entry and adds its key: the device form when `conSlave`, whose entries also
    // query by that key. A key already present keeps its first entry.
    int addWithKey(RegSenyal signal, bool conSlave = false);

    // Adds `key` for entry `index` unless the key is present; false when it was.
    bool addKey(const QString& key, int index);
    // The entry of a key, -1 when the key is unknown.
    int IndiceSenyal(const QString& key) const { return m_index.value(key, -1); }
    int keyCount() const { return static_cast<int>(m_index.size()); }

    // Puts entry `index` (one bit of its register, NumBit set) into the group of its register,
    // creating the group on first use; false when the group is full, the entry then stays plain.
    bool addToBitGroup(int index);
    int NumGruposBits() const { return static_cast<int>(m_groups.size()); }
    const RegGrupoBits& GruposBits(int grupo) const { return m_groups[static_cast<std::size_t>(grupo - 1)]; }

    // "CLEARALL": every value reads "0".
    void BorraValores();
    // Spreads a register value over the members of a bit group, one "1" or "0" each.
    void ReparteBits(int grupo, double valor);
    // A value the gateway reported for a key: spread over the key's bit group, or stored as
    // its text (a whole number as its digits, a fraction as its shortest decimal text); false
    // when the index lacks the key.
    bool updateSignal(const QString& key, double val);

    // A value as the table keeps it: a whole number as its digits, a fraction as its shortest
    // decimal text.
    static QString valueTextOf(double val);
    // Counts the rebuilds (calls of clear()): whoever holds an entry's index across user input
    // can tell whether the index still names the same entry.
    int generation() const { return m_generation; }

    int CharSetSenyales = 0;

private:
    int m_generation = 0;
    std::vector<RegSenyal> m_signals;
    QHash<QString, int> m_index;
    std::vector<RegGrupoBits> m_groups;
    QHash<int, int> m_groupOfRegister; // register address -> group number
    RegSenyal m_outside;               // what an index outside the table reaches
};

} // namespace orv::shell
