/*
 * Builds the right-click menu tables of the Cerberus points grid, one for each layout, each built
 * once and then shared. Each entry links a grid column to a menu kind and, where one is given, to
 * a test that refuses the click. The tests read the leading number of the current row's CSX cell.
 */
#include "gateways/cerberus/cerberusvaluemenus.h"

#include "core/columns.h"
#include "core/gridmodel.h"
#include "core/text.h"

namespace orv::gw::cerberus {

namespace {

double csx(const core::GridModel& g)
{
    // Reads the current row's CSX cell, whose leading number is the point's code.
    return core::leadingNumber(g.text(g.Row(), kColCSX));
}

ValueMenuTable tableFor(const Layout& layout)
{
    const bool w = layout.variant == Variant::W;
    const bool esLocked = layout.withListES == core::kLocked;
    // In W any code up to 2 is refused, including a cell that reads 0. The plain test refuses only
    // code 1, so a cell reading 0 may still be given a code.
    const auto ownRowW = [](const core::GridModel& g) { return csx(g) <= 2; };
    const auto ownRowPlain = [](const core::GridModel& g) { return csx(g) == 1; };
    return {
        kMenuEdicion,
        false,
        {
            {kColCSX, kMenuType, w ? std::function<bool(const core::GridModel&)>(ownRowW) : ownRowPlain, 900, MenuMove::Always},
            {kColES, kMenuES, [esLocked](const core::GridModel& g) { return esLocked || csx(g) <= 2; }},
            {kColAD, kMenuNone, alwaysRefused},
            {kColAddMB, kMenuMFA},
            {kColDMS, kMenuMFA},
            {kColActive, kMenuSiNo},
        }};
}

} // namespace

const ValueMenuTable& cerberusValueMenus(const Layout& layout)
{
    // Both tables are built together on the first call and then shared by every grid of the same
    // layout.
    static const ValueMenuTable w = tableFor(kLayoutW);
    static const ValueMenuTable plain = tableFor(kLayoutPlain);
    return layout.variant == Variant::W ? w : plain;
}

} // namespace orv::gw::cerberus
