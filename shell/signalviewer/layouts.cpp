/*
 * Defines the generic signal layout, five grid columns with the value in column 4, and picks a
 * type row's own layout when it has one.
 */
#include "shell/signalviewer/layouts.h"

#include "shell/gatewaytype.h"

namespace orv::shell {

namespace {

using namespace layoutcols;

constexpr ViewerColumn kGenericColumns[] = {
    {1, col(LangKey("Senyal"), 4000, kLeft, LangKey("NombreSenyalIntegrar")), Field::Nombre},
    datum(4, 800, kNotSet),
};

} // namespace

constexpr SignalLayout kGenericLayout{
    .itemName = "generic", .gridColumns = 5, .colValue = 4, .colAddMB = 2, .colES = 3, .ownColumns = kGenericColumns};

const SignalLayout& layoutOf(const GatewayType* row)
{
    // A null row or a row without a layout both get the generic one.
    return row && row->signalLayout ? *row->signalLayout : kGenericLayout;
}

} // namespace orv::shell
