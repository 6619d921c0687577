#include "gateways/algorinet/algorinetlayout.h"

namespace orv::gw::algorinet {

using namespace shell::layoutcols;

namespace {

constexpr ColumnaVisor kAlgorinetColumns[] = {
    {1, col(LangKey("Tipo"), 2800, kLeft, {}), Campo::Dispositivo},
    {2, col("Zone-Elem", 2000, kCentre, "Id"), Campo::Referencia},
    {3, col(LangKey("Senyal"), 2300, kLeft, LangKey("NombreSenyalIntegrar")), Campo::Nombre},
    dato(7, 800, kRight),
};

} // namespace

constexpr SignalLayout kAlgorinetLayout{
    .nombre = "Algorinet", .columnas = 8, .colDato = 7, .colAddMB = 4, .colES = 5, .colAD = 6, .propias = kAlgorinetColumns};

} // namespace orv::gw::algorinet
