#pragma once

#include "gateways/common/modbusside.h"
#include "gateways/edp/edpcoding.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace orv::core {
class Settings;
}

// The EDP fire-panel gateway's settings: the panel line, its time-outs, the state coding and
// priorities, the tuning keys only the gateway file reads, the Modbus side and the gateway
// version.
namespace orv::gw::edp {

inline constexpr int kEdp = 91;

// The Modbus connection tab of the EDP form.
const ModbusSideParams& edpModbusParams();

// The panel line's rates: "600", "9600", "19200", "38400", "57600".
const QStringList& edpBauds();
// The gateway versions: "3K", "6K", "9K".
const QStringList& edpVersions();
// The most points a version allows (3000, 6000 or 9000 by its leading number); `previous` for
// a text that names none of them.
int maxPointsOfVersion(const QString& version, int previous);

struct EdpSettings {
    // Shown in the " EDP " group; the texts as typed, the lists by index (-1: no choice).
    QString timeoutError = QStringLiteral("30"); // seconds
    QString txDelay = QStringLiteral("5");       // milliseconds
    QString resynchTime = QStringLiteral("60");  // seconds, 0 off
    int rs485 = 0;
    int baudios = 2;
    bool bitmap = true;
    // Kept from the file, never written.
    std::int64_t maxRepsEdp = 5;
    EdpPriorities priorities = defaultPriorities();
    bool disableFromZtoD = false;
    bool disableFromDtoZ = false;
    int enetReqTime = 20;      // seconds, above 32 taken as 32
    std::uint8_t coilMask = 0; // bit n: the coil key of the state with bit n is on
    // [MODBUS]
    ModbusSide side;
    QString gatewayVersion = QStringLiteral("6K");

    // Missing keys give the defaults; a whole number is read by its leading digits and sign, a
    // list index outside its list gives no choice, a version that names no entry "6K".
    static EdpSettings load(const core::Settings& settings);
    // Reads again the keys only the gateway file takes (DisableFrom*, ENETReqTime, Coil_*),
    // which the generation reads as the file holds them then.
    void readHiddenKeys(const core::Settings& settings);
    // [EDP] TimeoutError, TxDelay, Baudios, RS485, Bitmap, ResynchTime, the [MODBUS] keys and
    // GatewayVersion last, in one replacement of the file; false when it failed (reported,
    // the file as it was). The keys kept from the file are not written.
    bool save(const core::Settings& settings) const;
};

} // namespace orv::gw::edp
