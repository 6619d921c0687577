#pragma once

#include <QString>
#include <array>
#include <optional>

namespace orv::core {
class Language;
}

// The fixed vocabulary of the KNX point table: its columns, the EIS types, the data formats,
// the point types, the Modbus access texts, and the firmware and capacity versions of the
// gateway. The table, its check, the gateway-file writer, the signal builder and the viewer
// read these tables; none of them spells a caption again.
namespace orv::gw::knx {

inline constexpr int kKnx = 47; // protocol number

// Columns of the point grid.
enum KnxColumn {
    kColNumber = 0,
    kColType = 1,
    kColDescription = 2,
    kColEIS = 3,
    kColGroup = 4,
    kColListen = 5,
    kColR = 6,
    kColW = 7,
    kColT = 8,
    kColU = 9,
    kColFormat = 10,
    kColAddMB = 11,
    kColBit = 12,
    kColRW = 13,
    kColActive = 14,
    kColumnCount = 15,
};

// An EIS type: its cell text, whether its menu entry can be chosen, whether the gateway
// takes it, and whether it needs more than the 16-bit formats 1..3.
struct KnxEis {
    int number;
    const char* text;
    bool enabled;
    bool accepted;
    bool wide;
};

inline constexpr std::array<KnxEis, 15> kEisTypes{{
    {1, "1 - Switching (1 bit)", true, true, false},
    {2, "2 - Dimming (4 bit)", true, true, false},
    {3, "3 - Time (24 bit)", false, false, true},
    {4, "4 - Date (24 bit )", false, false, true},
    {5, "5 - Float (16 bit)", true, true, false},
    {6, "6 - Scaling (8 bit)", true, true, false},
    {7, "7 - Drive Control (1 bit)", true, true, false},
    {8, "8 - Priority (2 bit)", true, true, false},
    {9, "9 - Float IEEE (32 bit)", true, true, true},
    {10, "10 - Counter (16 bit)", true, true, false},
    {11, "11 - Counter (32 bit)", true, true, true},
    {12, "12 - Access (32 bit)", false, false, true},
    {13, "13 - ASCII char (8 bit)", true, false, false},
    {14, "14 - Counter (8 bit)", true, true, false},
    {15, "15 - String (14 bytes )", false, false, false},
}};

// The EIS type of a number, or nullptr.
constexpr const KnxEis* knxEis(int number)
{
    return number >= 1 && number <= static_cast<int>(kEisTypes.size()) ? &kEisTypes[number - 1] : nullptr;
}

// A data format: its cell text and the Modbus registers a point of it takes.
struct KnxFormat {
    int number;
    const char* text;
    int registers;
};

inline constexpr int kBitsFormat = 4; // one bit of a register, the bit in column 12

inline constexpr std::array<KnxFormat, 7> kFormats{{
    {1, "1-16 bits unsigned", 1},
    {2, "2-16 bits signed", 1},
    {3, "3-16 bits signed * 10", 1},
    {4, "4-16 bits digitals", 1},
    {5, "5-32 bits unsigned", 2},
    {6, "6-32 bits signed", 2},
    {7, "7-32 bits float", 2},
}};

constexpr const KnxFormat* knxFormat(int number)
{
    return number >= 1 && number <= static_cast<int>(kFormats.size()) ? &kFormats[number - 1] : nullptr;
}

// Point types (column 1): 0 the gateway's KNX communication error, 1 a data point.
inline constexpr int kCommErrorType = 0;
inline constexpr int kDataType = 1;
inline constexpr std::array<const char*, 2> kTypes{"0-Error com. KNX", "1-Data"};

// Modbus-side access (column 13), by its number: read, read and write, write.
inline constexpr std::array<const char*, 3> kAccesses{"0-R", "1-RW", "2-W"};

// Firmware versions of the gateway and what each one makes of the table and the form.
struct KnxFirmware {
    int index; // list position, mVersionFirmware
    const char* name;
    int bitColumnWidth;  // 0 hides the Bit column
    bool format4;        // the format "4-16 bits digitals" is offered
    bool bitAccess;      // the Modbus bit-access box is shown
    bool extendedGroups; // main groups 0..31, values to 65535
    const char* info;    // the points-limitation note
};

inline constexpr std::array<KnxFirmware, 3> kFirmwares{{
    {0, "V.41.0.x", 0, false, false, false, "Points limitation:\r\n  - 32 bits register: it will be counted as 2 Points"},
    {1, "V.41.1.x", 400, true, true, false,
     "Points limitation:\r\n  - 32 bits register: it will be counted as 2 Points\r\n"
     "  - 16 bits digitals: each bit will be counted as 1 Point"},
    {2, "V.41.2.x", 400, true, true, true,
     "Points limitation:\r\n  - 32 bits register: it will be counted as 2 Points\r\n"
     "  - 16 bits digitals: each bit will be counted as 1 Point"},
}};

// The firmware of a list position; nothing when no entry is chosen.
std::optional<KnxFirmware> knxFirmware(int index);

// Capacity versions of the gateway.
struct KnxCapacity {
    const char* name;
    int maxPoints;       // points the gateway takes (a 32-bit point counts two)
    int maxGroups;       // shown in the caption only
    int maxAssociations; // listening entries in all
    int maxPerGroup;     // listeners of one group
};

inline constexpr std::array<KnxCapacity, 3> kCapacities{{
    {"V-Udadi", 500, 500, 1000, 255},
    {"B-Extended", 3000, 3000, 1000, 255},
    {"100-Tiny", 110, 500, 1000, 255},
}};

// The capacity of a list position; a position without an entry gets "B-Extended".
const KnxCapacity& knxCapacity(int index);

// The form's caption for a capacity: "Configuracion", the type name and the limits.
QString knxCaption(const core::Language& language, const QString& protocolName, const KnxCapacity& capacity);

// The highest Modbus address a point may use.
constexpr int knxMaxAddMB(const KnxFirmware& firmware, const KnxCapacity& capacity)
{
    return firmware.index == 0 ? capacity.maxPoints : 10000;
}

} // namespace orv::gw::knx
