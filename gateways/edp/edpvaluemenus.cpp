/*
 * Gives the EDP points table its right-click rules: for each column, the menu to open and a test
 * that refuses it on some rows, judged by the row's type and EDP-type cells.
 */
#include "gateways/edp/edpvaluemenus.h"

#include "core/gridmodel.h"
#include "core/text.h"
#include "gateways/edp/edppoints.h"

namespace orv::gw::edp {

namespace {

// A status row's type cell has a non-zero leading number; a data row's reads "0-Data".
bool statusRow(const core::GridModel& g)
{
    return core::leadingNumber(g.text(g.Row(), kColType)) != 0;
}

// The signal menu needs a data row of EDP type 1 ("1-P"); rows of "2-L".."5-D" are refused as
// well.
bool notPanelPoint(const core::GridModel& g)
{
    return statusRow(g) || core::leadingNumber(g.text(g.Row(), kColEdpType)) != 1;
}

} // namespace

const ValueMenuTable& edpValueMenus()
{
    static const ValueMenuTable table{kMenuEdicion,
                                      true,
                                      {
                                          {kColType, kMenuNone, alwaysRefused},
                                          {kColES, kMenuNone, alwaysRefused},
                                          {kColPanel, kMenuEnum, statusRow},
                                          {kColZone, kMenuEnum, statusRow},
                                          {kColDetector, kMenuEnum, statusRow},
                                          {kColAddMB, kMenuEnum},
                                          {kColEdpType, kMenuDZC, statusRow},
                                          {kColSignal, kMenuPSIG, notPanelPoint},
                                          {kColActive, kMenuSiNo},
                                      }};
    return table;
}

} // namespace orv::gw::edp
