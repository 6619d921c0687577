#pragma once

#include "core/inifile.h"
#include "gateways/common/modbusside.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace orv::core {
class Settings;
}

// The Algorex printer-port gateway's settings: the Modbus side, the serial printer port the
// panel prints on, the character set of the panel's texts, and the Modbus value of every
// category and status with the three characters that mark a status.
namespace orv::gw::algorexprn {

inline constexpr int kAlgorexPrn = 63;

// The section of the type's own keys, also the base name of its files.
QString algorexPrnTypeName();

// The Modbus side: three mode options, the time-out field on tmoutInactivity_sec.
const ModbusSideParams& algorexPrnModbusParams();

// The printer port's lists.
const QStringList& printerBauds();    // "300", "1200", "2400", "9600", "19200"
const QStringList& printerBits();     // "8", "7"
const QStringList& printerParities(); // "none", "even", "odd", "2stop"

// Categories 1..12: the ten panel categories, "Other" and "Error". The ten panel categories'
// names are also the texts the identifiers table's Status column takes.
inline constexpr int kCategories = 12;
inline constexpr int kPanelCategories = 10;
inline constexpr int kStatuses = 3;
QString categoryName(int category); // 1-based
// The rows of the category-status list: three statuses for categories 1..11, one for 12.
inline constexpr int kCatStsRows = 34;
struct CatSts {
    int category; // 1..12
    int status;   // 1..3
};
CatSts catStsOfRow(int row); // row 0..33
QString catStsKey(int row);  // "C3S2"

struct AlgorexPrnSettings {
    // [AlgorexPrn]: the printer port's lists by index.
    int baudios = 0;
    int bits = 0;
    int parityIndex = 0;
    int timeoutErrCom = 0; // TimeoutErrCom_ms, no field edits it: written back as read
    int charSet = 0;       // as stored; the form takes an unknown number as Western European
    std::array<QString, kStatuses> statusNames;
    std::array<QString, kStatuses> statusChars; // at most one character each
    std::array<int, kCatStsRows> values{};      // -1 ignores the pair
    // [MODBUS]
    ModbusSide side;

    // Missing keys give the defaults; a list index outside its list the list's first entry.
    static AlgorexPrnSettings load(const core::Settings& settings);
    // The keys in the order they are written: [AlgorexPrn] with the category names (written,
    // never read), then [MODBUS].
    std::vector<core::IniEntry> entries() const;
    // Every key in one replacement of the file; false when it failed (reported, the file as
    // it was).
    bool save(const core::Settings& settings) const;
};

} // namespace orv::gw::algorexprn
