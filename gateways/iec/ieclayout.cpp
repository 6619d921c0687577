#include "gateways/iec/ieclayout.h"

#include "gateways/common/signallayoutparts.h"

namespace orv::gw::iec {

using namespace shell::layoutcols;

namespace {

constexpr ColumnaVisor kIecColumns[] = {
    {1, col("Device", 1500, kLeft, LangKey("NMaquinaPertenecenSenyales")), Campo::Dispositivo},
    {2, col(LangKey("Senyal"), 3000, kLeft, LangKey("A97")), Campo::Nombre},
    {3, col("Values description", 2200, kLeft, LangKey("A99")), Campo::Atributo1},
    {4, col("RW", 500, kCentre, LangKey("A96")), Campo::Referencia},
    {5, col("Coding of data", 1400, kCentre, "Binary data representation"), Campo::Atributo2},
    {6, col("Slave", 600, kCentre, "ModBus Slave"), Campo::Slave},
    dato(8, 1000, kCentre),
};

} // namespace

constexpr SignalLayout kIecLayout{.nombre = "IEC8705102",
                                  .columnas = 9,
                                  .colDato = 8,
                                  .colAddMB = 7,
                                  .propias = kIecColumns,
                                  .filasIniciales = 1,
                                  .colores = kAddMB1Colours};

} // namespace orv::gw::iec
