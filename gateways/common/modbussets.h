#pragma once

#include "gateways/common/modbusside.h"

// The Modbus-side parameters of the type families whose connection tabs share one shape; a
// type takes its set and changes what its own form adds.
namespace orv::gw {

// The base of every form with the three mode options: one serial port with its slave number,
// bauds 1200..57600, four parity items, "8-P-1", the time-out field on the keep-alive
// time-out (the accepted whole number), the options heading their boxes.
ModbusSideParams threeOptionParams();

// What the Modbus groups of the fire-panel forms share (Esser, Notifier ID3000, SIA, Ziton ZP3,
// Kilsen; each type's folder finishes its own set): the number of a text with its blanks
// skipped, whole numbers by their leading digits with their sign, the inactivity time-out read
// and kept.
ModbusSideParams firePanelParams();
// Algorinet: whole numbers as the fire panels read them, numbers by their leading number.
ModbusSideParams algorinetParams();

// The EDP, Mitsubishi G50 and MHI connection tabs.
enum class PanelTab { Edp, MitsubishiG50, Mhi };
ModbusSideParams panelTabParams(PanelTab tab);

// The air-conditioning connection tabs.
enum class AirConditioning { Samsung, SamNasa, Lge, Panasonic };
ModbusSideParams airConditioningParams(AirConditioning type);

// The gas-detection, ADAM, EV-charging, Atersa and Fidelio connection tabs.
enum class DeviceTab { Degd, Adam, Evse, Atersa, Fidelio };
ModbusSideParams deviceTabParams(DeviceTab tab);

// The building-bus and printer-port types; each type sets its own help lines on its copy.
enum class BusType { Knx, Lon, Bacnet, MBus, Fc330a, AlgorexPrn };
ModbusSideParams busParams(BusType type);

// IEC 870-5-102: the TCP check box, no serial port of the Modbus side.
ModbusSideParams iecParams();
// Cerberus MK7022: the W variant's three options, the plain variant's two.
ModbusSideParams cerberusParams(bool wVariant);
// DALI.
ModbusSideParams daliParams();

} // namespace orv::gw
