#pragma once

#include "gateways/common/modbusside.h"

#include <QString>

namespace orv::core {
class Settings;
}

// A KNX configuration's settings as plain values: the gateway's own KNX keys, its Modbus side,
// and the capacity and firmware choices, with their keys in KNX.ini.
namespace orv::gw::knx {

// The Modbus side of the KNX form: three mode options, the keep-alive field, the inactivity
// time-out read and kept, one serial line with its slave, a stored list index outside its
// list left without a choice.
const ModbusSideParams& knxParams();

// The type name: the [KNX] section and the base name of KNX.ini, KNX.dat and KNX.Orvn.
QString knxTypeName();

// Load and save work on the open configuration's settings file (FicheroConfProyecto "KNX").
struct KnxSettings {
    // [KNX]
    QString PhyAdd = QStringLiteral("15.15.255");    // the gateway's physical address as typed
    bool UpdateOnResetoErrEIB = false;               // refresh the bus after a reset or a bus error
    QString tS_DelayUpdateBus = QStringLiteral("4"); // the field's text, saved as it stands
    // [KNX] keys no form shows; read for the gateway file, never written.
    QString tS_ChekEIB = QStringLiteral("60");
    QString tMS_WaitUpdate = QStringLiteral("2000");
    QString tMS_WaitInConect = QStringLiteral("6000");

    // [MODBUS]
    ModbusSide side;
    int ByteOrder32 = 0; // list index of byteOrderItems(); -1 no choice
    bool DetecChangeWriteMB = true;
    bool BitAccessMB = false;
    int GatewayVersion = 0; // list index of kCapacities
    int FwVersion = 0;      // list index of kFirmwares

    // Missing keys give the defaults; a version text that names no entry selects the first.
    static KnxSettings load(const core::Settings& settings);
    // Every key in one replacement of KNX.ini: [KNX] first, then [MODBUS] in the form's order.
    // False when it failed (already reported); the file is then as it was.
    bool save(const core::Settings& settings) const;
};

} // namespace orv::gw::knx
