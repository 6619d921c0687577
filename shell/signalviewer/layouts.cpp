#include "shell/signalviewer/layouts.h"

#include "core/gridmodel.h"
#include "shell/gatewaytype.h"

namespace orv::shell {

namespace {

using core::LangKey;
using core::ListItemSpec;
using Campo = CampoSenyal;

constexpr int kLeft = core::GridModel::LeftCenter;
constexpr int kCentre = core::GridModel::CenterCenter;
constexpr int kRight = core::GridModel::RightCenter;
constexpr int kNotSet = -1;

// An own column: title, width in twips, alignment (kNotSet keeps the grid column's), help text.
constexpr core::ColumnSpec col(core::TableText title, int width, int alignment, core::TableText help)
{
    return {title, width, alignment, core::kEntradaLibre, 0, 0, help, {}};
}
// A list column: the same with its items, keyed "K0", "K1", ... unless an item names its key.
constexpr core::ColumnSpec lista(core::TableText title, int width, int alignment, core::TableText help,
                                 std::span<const ListItemSpec> items)
{
    return {title, width, alignment, core::kDeLista, 0, 0, help, items};
}

// The value column, titled "Dato", written by the value refresh.
constexpr ColumnaVisor dato(int c, int width, int alignment)
{
    return {c, col(LangKey("Dato"), width, alignment, LangKey("DatoEntradaSalida"))};
}

constexpr ColumnaVisor kGenericColumns[] = {
    {1, col(LangKey("Senyal"), 4000, kLeft, LangKey("NombreSenyalIntegrar")), Campo::Nombre},
    dato(4, 800, kNotSet),
};

// KNX: the point's KNX side beside its register; the direction list is the gateway's own text.
constexpr ListItemSpec kKnxDirections[] = {{"0-R"}, {"1-RW"}, {"2-W"}};
constexpr ColumnaVisor kKnxColumns[] = {
    {1, col(LangKey("Senyal"), 2000, kLeft, LangKey("NombreSenyalIntegrar")), Campo::Nombre},
    {2, col("EIS", 1600, kLeft, LangKey("EIB9")), Campo::Referencia},
    {3, col(LangKey("EIB42"), 800, kLeft, LangKey("EIB10")), Campo::Dispositivo},
    {4, col(LangKey("EIB41"), 1600, kLeft, LangKey("EIB11")), Campo::Atributo1},
    {5, col("RWTU", 700, kLeft, "Flags RWTU"), Campo::Atributo2},
    {6, col(LangKey("Formato"), 1600, kLeft, LangKey("FormatoCodifDatos...")), Campo::Formato},
    {8, lista("R/W", 600, kLeft, LangKey("A136"), kKnxDirections), Campo::ES, FormaCelda::Lista},
    dato(9, 800, kRight),
};

} // namespace

constexpr SignalLayout kGenericLayout{
    .nombre = "generic", .columnas = 5, .colDato = 4, .colAddMB = 2, .colES = 3, .propias = kGenericColumns};

constexpr SignalLayout kKnxLayout{.nombre = "KNX", .columnas = 10, .colDato = 9, .colAddMB = 7, .propias = kKnxColumns};

const SignalLayout& layoutOf(const GatewayType* row)
{
    return row && row->signalLayout ? *row->signalLayout : kGenericLayout;
}

} // namespace orv::shell
