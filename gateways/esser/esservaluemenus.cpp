#include "gateways/esser/esservaluemenus.h"

#include "core/gridmodel.h"
#include "core/text.h"
#include "gateways/esser/esserpoints.h"

namespace orv::gw::esser {

namespace {

bool statusRow(const core::GridModel& g)
{
    return core::roundHalfEven(core::leadingNumber(g.text(g.Row(), kEsserColTipo))) == 1;
}

} // namespace

const ValueMenuTable& esserValueMenus()
{
    static const ValueMenuTable table{kMenuEdicion,
                                      true,
                                      {
                                          {kEsserColTipo, kMenuNone},
                                          {kEsserColES, kMenuNone, alwaysRefused},
                                          {kEsserColAD, kMenuNone, alwaysRefused},
                                          {kEsserColZona, kMenuEnum, statusRow},
                                          {kEsserColDetector, kMenuEnum, statusRow},
                                          {kEsserColAddMB, kMenuEnum},
                                          {kEsserColDzc, kMenuDZC, statusRow},
                                          {kEsserColActiva, kMenuSiNo},
                                      }};
    return table;
}

} // namespace orv::gw::esser
