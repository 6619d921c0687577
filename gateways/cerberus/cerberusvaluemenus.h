#pragma once

#include "gateways/cerberus/cerberuspoints.h"
#include "gateways/common/valuemenus.h"

// The right-click menus of the Cerberus points table, for either layout.
namespace orv::gw::cerberus {

enum CerberusMenu { kMenuNone, kMenuEdicion, kMenuType, kMenuES, kMenuMFA, kMenuSiNo };

// The rules: the gateway's own rows keep their CSX code and E/S (the plain layout has one such
// row, and there an empty cell may still be given a code); a locked E/S column and A/D take no
// click; the type menu always moves to the clicked cell.
const ValueMenuTable& cerberusValueMenus(const Layout& layout);

} // namespace orv::gw::cerberus
