#pragma once

#include <cstdint>
#include <vector>

// The Modbus register map a gateway-file writer fills: one cell per register 1..N, all 0 at
// the start; a cell that stays 0 is a register no point uses.
namespace orv::core {

// One map entry: (format + 8 when the Modbus side may write the point) x 4096 + index, so
// bits 0..11 hold the index, bits 12..14 the format and bit 15 the write flag.
constexpr std::int32_t EmpaquetaRegistro(int format, bool writable, int index)
{
    return (format + (writable ? 8 : 0)) * 4096 + index;
}

class RegisterMap {
public:
    struct Cell {
        int registerNo;     // 1..N
        std::int32_t value; // never 0
    };

    explicit RegisterMap(int size) : m_cells(static_cast<std::size_t>(size > 0 ? size : 0), 0) { }

    int size() const { return static_cast<int>(m_cells.size()); }

    // Stores the value of a register, replacing an earlier one. A register outside 1..N stores
    // nothing and answers false: the writer then skips the row or fails the field, as its type does.
    bool set(int registerNo, std::int32_t value)
    {
        if (!contains(registerNo))
            return false;
        m_cells[static_cast<std::size_t>(registerNo - 1)] = value;
        return true;
    }

    // The cell of a register; 0 for a free one or one outside 1..N.
    std::int32_t at(int registerNo) const { return contains(registerNo) ? m_cells[static_cast<std::size_t>(registerNo - 1)] : 0; }

    bool contains(int registerNo) const { return registerNo >= 1 && registerNo <= size(); }

    // The non-zero cells in ascending register order: the entries a file carries.
    std::vector<Cell> used() const
    {
        std::vector<Cell> out;
        for (std::size_t i = 0; i < m_cells.size(); ++i) {
            if (m_cells[i] != 0)
                out.push_back({static_cast<int>(i) + 1, m_cells[i]});
        }
        return out;
    }

private:
    std::vector<std::int32_t> m_cells;
};

} // namespace orv::core
