/*
 * Holds the two static menu tables of the Algorex grids. Each table pairs the row menu kind with a
 * list of column-to-menu pairs, which the shared value-menu code consults on a right click.
 */
#include "gateways/algorexprn/algorexprnvaluemenus.h"

#include "gateways/algorexprn/algorexprnpoints.h"

namespace orv::gw::algorexprn {

const ValueMenuTable& algorexPointMenus()
{
    // Built once; the five numbered columns get the enumeration menu and Activa the yes/no menu.
    static const ValueMenuTable table{kMenuEdicion,
                                      true,
                                      {
                                          {kColArea, kMenuEnum},
                                          {kColSection, kMenuEnum},
                                          {kColZone, kMenuEnum},
                                          {kColElement, kMenuEnum},
                                          {kColAddMB, kMenuEnum},
                                          {kColActive, kMenuSiNo},
                                      }};
    return table;
}

const ValueMenuTable& algorexIdMenus()
{
    // kMenuNone gives no row menu, and only the status column has a menu.
    static const ValueMenuTable table{kMenuNone, true, {{kIdStatus, kMenuSts}}};
    return table;
}

} // namespace orv::gw::algorexprn
