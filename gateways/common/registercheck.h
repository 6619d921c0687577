#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace orv::core {
class Language;
}

// The Modbus registers the active points of a table take, checked point by point as the save
// check meets them: the address within 1..limit, not on a register an earlier point took, a
// format of 1..7 (above 3 a second register, which must be free), and the count of registers
// within the limit.
namespace orv::gw {

class RegisterCheck {
public:
    // `addressTitle` and `formatTitle` are the columns' titles the messages name.
    RegisterCheck(const core::Language& language, const QString& addressTitle, const QString& formatTitle, int maxRegisters);

    enum class Cell { Address, Format };
    struct Fault {
        QString message;
        Cell cell;
    };
    // Takes the registers of one point; the first rule it breaks, if any.
    std::optional<Fault> add(const QString& address, const QString& format);

private:
    enum Marca : char { kFree = 0, kFirst = 1, kSecond = 2 };
    const core::Language& m_lang;
    QString m_addressTitle;
    QString m_formatTitle;
    int m_max;
    QString m_a82;
    int m_registers = 0;
    // Addresses 1..limit and the second register one above.
    std::vector<char> m_used;
};

} // namespace orv::gw
