/*
 * Binds the point table's columns to the form's value menus. ES and AD take alwaysRefused as their
 * condition, while zone, detector and DZC take statusRow. The address gets an enumeration menu,
 * and the active column a yes/no menu.
 */
#include "gateways/esser/esservaluemenus.h"

#include "core/gridmodel.h"
#include "core/text.h"
#include "gateways/esser/esserpoints.h"

namespace orv::gw::esser {

namespace {

bool statusRow(const core::GridModel& g)
{
    // True only when the current row's type cell rounds to 1, as in "1-ErrorComunicacion";
    // "0-Data" and "2-AveríaAlimentación" give false.
    return core::roundHalfEven(core::leadingNumber(g.text(g.Row(), kEsserColType))) == 1;
}

} // namespace

const ValueMenuTable& esserValueMenus()
{
    static const ValueMenuTable table{kMenuEdicion,
                                      true,
                                      {
                                          {kEsserColType, kMenuNone},
                                          {kEsserColES, kMenuNone, alwaysRefused},
                                          {kEsserColAD, kMenuNone, alwaysRefused},
                                          {kEsserColZone, kMenuEnum, statusRow},
                                          {kEsserColDetector, kMenuEnum, statusRow},
                                          {kEsserColAddMB, kMenuEnum},
                                          {kEsserColDzc, kMenuDZC, statusRow},
                                          {kEsserColActive, kMenuSiNo},
                                      }};
    return table;
}

} // namespace orv::gw::esser
