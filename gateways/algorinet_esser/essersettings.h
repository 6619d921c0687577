#pragma once

#include "core/inifile.h"
#include "gateways/common/modbusside.h"

#include <QList>
#include <QStringList>

namespace orv::core {
class Settings;
}

// The Esser settings: the panel's serial line in [Esser] and the Modbus side in [MODBUS].
namespace orv::gw::algorinet_esser {

// The panel's baud rates: "600", "1200", "2400".
const QStringList& esserBauds();

struct EsserSettings {
    ModbusSide side;
    // The panel lists, by index: baud rate, data bits, parity and stop bits, serial line.
    int baudios = 0;
    int bits = 0;
    int paridad = 0;
    int rs485 = 0;

    // Missing keys give the first entry of each list, as does a stored index outside its list.
    static EsserSettings load(const core::Settings& settings);
    // [Esser] Baudios, Paridad, Bits, RS485 ("2 (2400)"), then the [MODBUS] keys.
    QList<core::IniEntry> entries() const;
    // The keys in one replacement of the file; false when it failed (reported, the file as it was).
    bool save(const core::Settings& settings) const;
};

} // namespace orv::gw::algorinet_esser
