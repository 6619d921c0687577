#pragma once

#include "gateways/common/valuemenus.h"

// The right-click menus of the two Algorex tables: the points and the identifiers.
namespace orv::gw::algorexprn {

enum AlgorexMenu { kMenuNone, kMenuEdicion, kMenuEnum, kMenuSiNo, kMenuSts };

// The points table: the row menu, the enumeration of area, section, zone, element and address,
// and Activa.
const ValueMenuTable& algorexPointMenus();
// The identifiers table: the status menu; no row menu.
const ValueMenuTable& algorexIdMenus();

} // namespace orv::gw::algorexprn
