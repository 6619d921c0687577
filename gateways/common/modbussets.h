#pragma once

#include "gateways/common/modbusside.h"

// What the Modbus-side parameters of the types have in common; each type's settings build their
// own set from these and change what its own form adds.
namespace orv::gw {

// The base of every form with the three mode options: one serial port with its slave number,
// bauds 1200..57600, four parity items, "8-P-1", the time-out field on the keep-alive
// time-out (the accepted whole number), the options heading their boxes.
ModbusSideParams threeOptionParams();

// What the connection tabs of the device forms share (gas detection, ADAM, EV charging, Atersa,
// Fidelio): the three-option base with whole numbers read by their leading digits and sign.
ModbusSideParams deviceFormParams();
// The EV-charging and Atersa tabs' base: the device forms' one with bauds up to 38400, the
// router's help "Router" and the slave number hidden.
ModbusSideParams hiddenSlaveParams();

// The first `count` baud rates of 1200, 2400, 4800, 9600, 19200, 38400, 57600.
QStringList modbusBaudList(int count);
// The time-out field edits the inactivity time-out instead of the keep-alive one (the keep-alive
// key is neither read nor written), with the inactivity help line.
void editInactivityTimeout(ModbusSideParams& p);

// The key of the inactivity time-out in [MODBUS]: "tmoutInactivity_sec".
QString inactivityTimeoutKey();

} // namespace orv::gw
