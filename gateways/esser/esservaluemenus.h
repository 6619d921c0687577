#pragma once

#include "gateways/common/valuemenus.h"

// The right-click menus of the Esser points table.
namespace orv::gw::esser {

enum EsserMenu { kMenuNone, kMenuEdicion, kMenuEnum, kMenuDZC, kMenuSiNo };

// The rules: the status rows (type 1) keep their zone, detector and DZC; E/S and A/D take no
// click; the type column takes the click without moving.
const ValueMenuTable& esserValueMenus();

} // namespace orv::gw::esser
