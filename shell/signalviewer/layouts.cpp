#include "shell/signalviewer/layouts.h"

#include "shell/gatewaytype.h"

namespace orv::shell {

namespace {

using namespace layoutcols;

constexpr ColumnaVisor kGenericColumns[] = {
    {1, col(LangKey("Senyal"), 4000, kLeft, LangKey("NombreSenyalIntegrar")), Campo::Nombre},
    dato(4, 800, kNotSet),
};

} // namespace

constexpr SignalLayout kGenericLayout{
    .nombre = "generic", .columnas = 5, .colDato = 4, .colAddMB = 2, .colES = 3, .propias = kGenericColumns};

const SignalLayout& layoutOf(const GatewayType* row)
{
    return row && row->signalLayout ? *row->signalLayout : kGenericLayout;
}

} // namespace orv::shell
