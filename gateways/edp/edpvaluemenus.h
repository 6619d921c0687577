#pragma once

#include "gateways/common/valuemenus.h"

// The right-click menus of the EDP points table.
namespace orv::gw::edp {

enum EdpMenu { kMenuNone, kMenuEdicion, kMenuEnum, kMenuDZC, kMenuPSIG, kMenuSiNo };

// The rules: the status rows keep their panel, zone, detector, EDP type and signal; the signal
// menu is for panel points ("1-P") only; type and E/S take no click.
const ValueMenuTable& edpValueMenus();

} // namespace orv::gw::edp
