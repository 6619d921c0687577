/*
 * Holds the EDP state-coding data and the helpers over it. The default priorities come from
 * kEdpStates. priorityTable turns a set of priorities into eight bytes, one per priority, each
 * naming a state's bit. duplicatedPriority finds the clash that value coding cannot tell apart.
 * codingText serves the informative table cell by cell from a static row array; only the bit and
 * value columns change with the coding.
 */
#include "gateways/edp/edpcoding.h"

namespace orv::gw::edp {

namespace {

// One row of the informative table. bit and bitState are shown under bitmap coding, value and
// valueState under value coding; the other fields are shown under both.
struct CodingRow {
    const char* element;
    const char* bit;
    const char* bitState;
    const char* value;
    const char* valueState;
    const char* divider;
    const char* command;
    const char* commandText;
};

// Rows 1 to 28; a separator is all empty. The bitmap coding spells PreAlarm "PreAlarma".
constexpr CodingRow kRows[kCodingRows - 1] = {
    {"Detectors", "0", "Fire", "1", "Fire", " ", "0", "Enable detector"},
    {"Detectors", "1", "PreAlarma", "2", "TAL", " ", "1", "Disable detector"},
    {"Detectors", "2", "Trouble", "3", "Active", " ", "2", "Test ON detectors"},
    {"Detectors", "3", "Disconnect", "4", "Test", " ", "3", "Test OFF detectors"},
    {"Detectors", "4", "Test", "5", "Trouble", " ", "", ""},
    {"Detectors", "5", "TAL", "6", "PreAlarm", " ", "", ""},
    {"Detectors", "6", "Active", "7", "Disconnect", " ", "", ""},
    {"Detectors", "7", "Unknown", "8", "Unknown", " ", "", ""},
    {"", "", "", "", "", "", "", ""},
    {"Modules", "2", "Trouble", "3", "Active", "  ", "0", "Enable module"},
    {"Modules", "3", "Disconnect", "4", "Test", "  ", "1", "Disable module"},
    {"Modules", "4", "Test", "5", "Trouble", "  ", "2", "Activate module"},
    {"Modules", "6", "Active", "7", "Disconnect", "  ", "3", "Deactivate module"},
    {"Modules", "7", "Unknown", "8", "Unknown", " ", "", ""},
    {"", "", "", "", "", "", "", ""},
    {"Zones", "0", "Fire", "1", "Fire", " ", "0", "Enable zones"},
    {"Zones", "1", "PreAlarma", "2", "TAL", " ", "1", "Disable zones"},
    {"Zones", "2", "Trouble", "3", "Active", " ", "2", "Test ON zones"},
    {"Zones", "3", "Disconnect", "4", "Test", " ", "3", "Test OFF zones"},
    {"Zones", "4", "Test", "5", "Trouble", " ", "", ""},
    {"Zones", "5", "TAL", "6", "PreAlarm", " ", "", ""},
    {"Zones", "6", "Active", "7", "Disconnect", " ", "", ""},
    {"Zones", "7", "Unknown", "8", "Unknown", " ", "", ""},
    {"", "", "", "", "", "", "", ""},
    {"Loops", "0", "Fire", "1", "Fire", " ", "0", "Enable loops"},
    {"Loops", "2", "Trouble", "5", "Trouble", " ", "1", "Disable loops"},
    {"Loops", "3", "Disconnect", "7", "Disconnect", " ", "", ""},
    {"Loops", "7", "Unknown", "8", "Unknown", " ", "", ""},
};

QString text(const char* s)
{
    return QString::fromLatin1(s);
}

} // namespace

EdpPriorities defaultPriorities()
{
    // The defaults are Fire 0, PreAlarm 1, TAL 2, Test 3, Active 4, Disconnect 5, Trouble 6 and
    // Unknown 7, with no value repeated.
    EdpPriorities p{};
    for (std::size_t i = 0; i < kEdpStates.size(); ++i)
        p[i] = kEdpStates[i].defaultPriority;
    return p;
}

std::array<std::uint8_t, 8> priorityTable(const EdpPriorities& priorities)
{
    std::array<std::uint8_t, 8> table{};
    // With the defaults the table is {0, 1, 5, 4, 6, 3, 2, 7}: byte 2 holds TAL's bit 5, and byte
    // 6 holds Trouble's bit 2.
    for (int k = 0; k < 8; ++k) {
        for (std::size_t i = 0; i < kEdpStates.size(); ++i) {
            if (priorities[i] == k) {
                table[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(kEdpStates[i].bit);
                // Stops at the first matching state, so a repeated priority keeps the earlier
                // state's bit.
                break;
            }
        }
    }
    return table;
}

std::optional<int> duplicatedPriority(const EdpPriorities& priorities)
{
    // Compares each priority with every earlier one and answers the repeated value, not its
    // position: Fire 0 with TAL 0 gives 0.
    for (std::size_t i = 1; i < priorities.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (priorities[j] == priorities[i])
                return priorities[i];
        }
    }
    return std::nullopt;
}

QString priorityDuplicatedText(int priority)
{
    return QStringLiteral("Priority duplicated: ") + QString::number(priority);
}

QString codingText(int row, int col, bool bitmap)
{
    // Row 0 is the title row. Column 3, the narrow divider, has no title, and only columns 1 and 2
    // change with the coding.
    if (row == 0) {
        switch (col) {
        case 0: return QStringLiteral("Element");
        case 1: return bitmap ? QStringLiteral("Bit") : QStringLiteral("Value");
        case 2:
            return bitmap ? QStringLiteral("Bit coded Status in Modbus register")
                          : QStringLiteral("Value coded Status in Modbus register");
        case 4: return QStringLiteral("Value");
        case 5: return QStringLiteral("Value to write in Modbus register to execute Command");
        default: return {};
        }
    }
    // Rows outside 1..28 give an empty text, as does any column past 5.
    if (row < 1 || row >= kCodingRows)
        return {};
    // Row n reads kRows[n − 1]. Row 10 gives Modules with bit 2 Trouble under bitmap coding, and
    // value 3 Active under value coding.
    const CodingRow& r = kRows[row - 1];
    switch (col) {
    case 0: return text(r.element);
    case 1: return text(bitmap ? r.bit : r.value);
    case 2: return text(bitmap ? r.bitState : r.valueState);
    case 3: return text(r.divider);
    case 4: return text(r.command);
    case 5: return text(r.commandText);
    default: return {};
    }
}

QString codingCaption(bool bitmap)
{
    return bitmap ? QStringLiteral("Modbus register bitmap") : QStringLiteral("Modbus register values");
}

QString codingTooltip()
{
    return QStringLiteral("Relation between Modbus register values and status");
}

} // namespace orv::gw::edp
