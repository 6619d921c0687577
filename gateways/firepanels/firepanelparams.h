#pragma once

#include "gateways/common/modbusside.h"

// The Modbus groups of the Kilsen, Notifier ID3000, SIA and Ziton ZP3 forms: the fire panels'
// shared group with what each type changes (the Esser set is in its own folder).
namespace orv::gw::firepanels {

// "8-P-1", the time-out field on the keep-alive time-out, the inactivity time-out read and kept.
const ModbusSideParams& kilsenParams();
const ModbusSideParams& siaParams();
// As Kilsen, with the gateway's own address 192.168.100.246 by default.
const ModbusSideParams& zitonZp3Params();
// The field edits the inactivity time-out (the keep-alive key is neither read nor written);
// "IP Gateway", help "Router" and "TCP + RTU active".
const ModbusSideParams& notifierId3000Params();

} // namespace orv::gw::firepanels
