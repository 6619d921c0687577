#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// How the EDP gateway codes panel states in a point's Modbus register (a bitmap of eight
// states, or the number of the present state of highest priority), the value priorities and
// the informative coding table shown on the form's third tab.
namespace orv::gw::edp {

// One of the eight states, in the order the form keeps the priorities (position + 1 is the
// state's number in value coding).
struct EdpState {
    const char* name;
    int bit;             // its bit in bitmap coding
    const char* key;     // its priority key in [EDP]
    int defaultPriority; // 0 the highest, 7 the lowest
};

inline constexpr std::array<EdpState, 8> kEdpStates{{
    {"Fire", 0, "P_Fire", 0},
    {"TAL", 5, "P_TAL", 2},
    {"Active", 6, "P_Active", 4},
    {"Test", 4, "P_Test", 3},
    {"Trouble", 2, "P_Trouble", 6},
    {"PreAlarm", 1, "P_PreAlarm", 1},
    {"Disconnect", 3, "P_Disconnect", 5},
    {"Unknown", 7, "P_Unknown", 7},
}};

// The priorities in the order of kEdpStates.
using EdpPriorities = std::array<int, 8>;
EdpPriorities defaultPriorities();

// Byte k names (by its bit) the first state, in state order, whose priority is k; 0 when no
// state has that priority. A priority outside 0..7 lands in no byte.
std::array<std::uint8_t, 8> priorityTable(const EdpPriorities& priorities);

// The first priority, in state order, equal to an earlier one: value coding cannot tell those
// states apart.
std::optional<int> duplicatedPriority(const EdpPriorities& priorities);
// The refusal of such a priority (shown as it stands).
QString priorityDuplicatedText(int priority);

// The coding table: 6 columns, 29 rows (row 0 the titles), separator rows between the
// elements; only columns 1 and 2 depend on the coding.
inline constexpr int kCodingCols = 6;
inline constexpr int kCodingRows = 29;
inline constexpr std::array<int, 3> kCodingSeparators{9, 15, 24};
inline constexpr int kCodingSeparatorHeight = 80; // twips
inline constexpr std::array<int, kCodingCols> kCodingWidths{1000, 600, 3000, 80, 600, 4500};

// The text of a cell of the coding table.
QString codingText(int row, int col, bool bitmap);
// The caption of the coding tab.
QString codingCaption(bool bitmap);
// The tooltip of the coding tab.
QString codingTooltip();

} // namespace orv::gw::edp
