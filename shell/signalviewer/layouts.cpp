#include "shell/signalviewer/layouts.h"

#include "core/gridmodel.h"
#include "shell/gatewaytype.h"

#include <array>

namespace orv::shell {

namespace {

using core::LangKey;
using core::ListItemDef;
using Campo = CampoSenyal;

constexpr int kLeft = core::GridModel::LeftCenter;
constexpr int kCentre = core::GridModel::CenterCenter;
constexpr int kRight = core::GridModel::RightCenter;
constexpr int kNotSet = -1;

// Row colours, 0x00BBGGRR.
constexpr std::uint32_t kLightCyan = 0xFFFFC0;
constexpr std::uint32_t kLightYellow = 0xC0FFFF;
constexpr std::uint32_t kLightOrange = 0xC0E0FF;

// An own column: title, width in twips, alignment (kNotSet keeps the grid column's), help text.
constexpr core::ColumnDef col(core::TableText title, int width, int alignment, core::TableText help)
{
    return {title, width, alignment, core::kEntradaLibre, 0, 0, help, {}};
}
// A list column: the same with its items, keyed "K0", "K1", ... unless an item names its key.
constexpr core::ColumnDef lista(core::TableText title, int width, int alignment, core::TableText help,
                                 std::span<const ListItemDef> items)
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
constexpr ListItemDef kKnxDirections[] = {{"0-R"}, {"1-RW"}, {"2-W"}};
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

// LON and BACnet give the directions 1 and 2 opposite texts: each list is the gateway's own.
constexpr ListItemDef kLonDirections[] = {{"0-R"}, {"1-RW"}, {"2-W"}};
constexpr ListItemDef kBacnetDirections[] = {{"0-R"}, {"1-W"}, {"2-RW"}};
constexpr ColumnaVisor kLonColumns[] = {
    {1, col(LangKey("Disp"), 500, kRight, LangKey("NMaquinaPertenecenSenyales")), Campo::Dispositivo},
    {2, col("SNVT", 500, kCentre, "SNVT standard Id"), Campo::Codigo},
    {3, col("SNVT name", 2200, kLeft, "SNVT name (use-right-click menu)"), Campo::Referencia},
    {4, col("RW", 400, kLeft, "Read, Write, Read/Write access to NV. (nv outputs only can be read)"), Campo::Atributo1},
    {5, col(LangKey("Senyal"), 2000, kLeft, LangKey("NombreSenyalIntegrar")), Campo::Nombre},
    {6, col(LangKey("Formato"), 1600, kLeft, LangKey("FormatoCodifDatos...")), Campo::Atributo2},
    {8, lista("R/W", 600, kLeft, LangKey("A136"), kLonDirections), Campo::ES, FormaCelda::Lista},
    dato(9, 800, kRight),
};
constexpr ColumnaVisor kBacnetColumns[] = {
    {1, col(LangKey("Disp"), 400, kNotSet, LangKey("NMaquinaPertenecenSenyales")), Campo::Dispositivo},
    {2, col("Object Type", 1700, kLeft, LangKey("TipoObjetoBacnet")), Campo::Referencia},
    {3, col("Property", 1500, kLeft, LangKey("PropiedadBacnet")), Campo::Atributo1},
    {4, col(LangKey("Senyal"), 2300, kLeft, LangKey("NombreSenyalIntegrar")), Campo::Nombre},
    {5, col("Object instance", 1200, kNotSet, LangKey("NumeroInstanciaObjectType")), Campo::Atributo2},
    {6, col(LangKey("Formato"), 1600, kLeft, LangKey("FormatoCodifDatos...")), Campo::Formato},
    {8, lista("R/W", 600, kLeft, LangKey("A136"), kBacnetDirections), Campo::ES, FormaCelda::Lista},
    dato(9, 800, kRight),
};

// DALI: each ballast's status row, each group's level row and the two broadcast rows coloured.
constexpr const char* kCodigo1[] = {"1"};
constexpr const char* kCodigo2[] = {"2"};
constexpr const char* kCodigo3[] = {"3"};
constexpr ReglaColor kDaliColours[] = {
    {Campo::Codigo, false, kCodigo1, kLightCyan},
    {Campo::Codigo, false, kCodigo2, kLightYellow},
    {Campo::Codigo, false, kCodigo3, kLightOrange},
};
constexpr ColumnaVisor kDaliColumns[] = {
    {1, col("Values description", 5000, kLeft, LangKey("A99")), Campo::Nombre},
    {2, col(LangKey("Senyal"), 2200, kLeft, LangKey("A97")), Campo::Atributo1},
    {3, col("RW", 500, kCentre, LangKey("A96")), Campo::Referencia},
    dato(5, 1000, kCentre),
};

// Air conditioning: unit, register name, access, address, value and the description of its
// values, which five of them show after one blank. Widths differ per type.
struct AcWidths {
    int id, senyal, rw, dato, descripcion;
};
constexpr std::array<ColumnaVisor, 5> acColumns(AcWidths w)
{
    return {{
        {1, col("ID", w.id, kLeft, LangKey("NMaquinaPertenecenSenyales")), Campo::Dispositivo},
        {2, col(LangKey("Senyal"), w.senyal, kLeft, LangKey("A97")), Campo::Nombre},
        {3, col("RW", w.rw, kCentre, LangKey("A96")), Campo::Referencia},
        dato(5, w.dato, kCentre),
        {6, col("Values description", w.descripcion, kLeft, LangKey("A99")), Campo::Formato, FormaCelda::BlancoYTexto},
    }};
}
constexpr auto kLgeColumns = acColumns({4000, 2200, 500, 800, 5500});
constexpr auto kSamNasaColumns = acColumns({4000, 2200, 500, 800, 7500});
constexpr auto kAcNarrowColumns = acColumns({2800, 2650, 500, 800, 3100}); // Panasonic, MHI, Samsung
constexpr ColumnaVisor kG50Columns[] = {
    {1, col("ID", 2000, kLeft, {}), Campo::Dispositivo},
    {2, col(LangKey("Senyal"), 4000, kLeft, LangKey("NombreSenyalIntegrar")), Campo::Nombre},
    {3, col("RW", 400, kCentre, "RW"), Campo::Referencia},
    dato(5, 800, kNotSet),
    {6, col("Value", 5000, kLeft, "Values and his description."), Campo::Formato},
};
constexpr const char* kLgeStatus[] = {"Communication AC Error"};
constexpr const char* kSamNasaStatus[] = {"Communication Status"};
constexpr const char* kCommPrefix[] = {"Comm"};
constexpr const char* kSamsungIndoor[] = {"Present"};
constexpr const char* kSamsungOutdoor[] = {"MIM Present"};
constexpr ReglaColor kLgeColours[] = {{Campo::Nombre, false, kLgeStatus, kLightCyan}};
constexpr ReglaColor kSamNasaColours[] = {{Campo::Nombre, false, kSamNasaStatus, kLightCyan}};
constexpr ReglaColor kCommColours[] = {{Campo::Nombre, true, kCommPrefix, kLightCyan}};
constexpr ReglaColor kSamsungColours[] = {
    {Campo::Nombre, false, kSamsungIndoor, kLightCyan},
    {Campo::Nombre, false, kSamsungOutdoor, kLightYellow},
};

// Fire panels.
constexpr ColumnaVisor kEdpColumns[] = {
    {1, col("Panel", 800, kCentre, "Panel number"), Campo::Dispositivo},
    {2, col("Zona/Ctrl/Loop", 1200, kCentre, "Zone, Control group or Loop number"), Campo::Atributo2},
    {3, col(LangKey("Detector"), 800, kCentre, LangKey("NDetectorDentroZona")), Campo::Referencia},
    {4, col("EDP type", 800, kCentre, "EDP type"), Campo::Atributo1},
    {5, col(LangKey("Senyal"), 4000, kLeft, LangKey("NombreSenyalIntegrar")), Campo::Nombre},
    dato(8, 800, kNotSet),
};
// "Cod" is hidden and never written, yet a column of the grid (the copy carries it).
constexpr ColumnaVisor kCerberusColumns[] = {
    {1, col("CSX", 3000, kLeft, {}), Campo::Dispositivo},
    {2, col("Cod", 0, kNotSet, {})},
    {3, col("Sector-DMS-ADF", 1600, kCentre, LangKey("IdentificadorSenyal")), Campo::Referencia},
    {4, col(LangKey("Senyal"), 3200, kLeft, LangKey("NombreSenyalIntegrar")), Campo::Nombre},
    dato(8, 800, kNotSet),
};
constexpr ColumnaVisor kAlgorexPrnColumns[] = {
    {1, col(LangKey("Tipo"), 1000, kLeft, "1-Data"), Campo::Dispositivo},
    {2, col("Area-Section-Zone-Elem", 2000, kCentre, "Id"), Campo::Referencia},
    {3, col(LangKey("Senyal"), 2300, kLeft, LangKey("NombreSenyalIntegrar")), Campo::Nombre},
    dato(7, 800, kRight),
};
constexpr ColumnaVisor kAlgorinetColumns[] = {
    {1, col(LangKey("Tipo"), 2800, kLeft, {}), Campo::Dispositivo},
    {2, col("Zone-Elem", 2000, kCentre, "Id"), Campo::Referencia},
    {3, col(LangKey("Senyal"), 2300, kLeft, LangKey("NombreSenyalIntegrar")), Campo::Nombre},
    dato(7, 800, kRight),
};

// Meters, devices and the hotel system.
constexpr ColumnaVisor kMbusColumns[] = {
    {1, col(LangKey("Dispositivo"), 750, kNotSet, LangKey("NElementoPertenecenSenyales")), Campo::Dispositivo},
    {2, col("Cod", 2000, kLeft, LangKey("DataRegNumDev")), Campo::Referencia},
    {3, col("Reg", 700, kRight, LangKey("TipoDeDato")), Campo::Codigo},
    {4, col(LangKey("Senyal"), 4000, kLeft, LangKey("NombreSenyalIntegrar")), Campo::Nombre},
    dato(8, 800, kNotSet),
};
// Fidelio has no direction 1.
constexpr ListItemDef kFidelioDirections[] = {{"0-R", "K0"}, {"2-RW", "K2"}};
constexpr ColumnaVisor kFidelioColumns[] = {
    {1, col(LangKey("Tipo"), 1900, kLeft, LangKey("Tipo")), Campo::Referencia, FormaCelda::Texto, "Data "},
    {2, col(LangKey("Nombre"), 2700, kLeft, LangKey("NombreSenyalIntegrar")), Campo::Nombre},
    {3, col("Room", 900, kRight, "Room number"), Campo::Atributo1},
    {4, col(LangKey("Formato"), 1600, kLeft, LangKey("FormatoCodifDatos...")), Campo::Atributo2},
    {6, lista("R/W", 600, kLeft, LangKey("A136"), kFidelioDirections), Campo::ES, FormaCelda::Lista},
    dato(7, 800, kRight),
};
constexpr ColumnaVisor kAtersaColumns[] = {
    {1, col("Device", 900, kLeft, LangKey("NMaquinaPertenecenSenyales")), Campo::Dispositivo},
    {2, col(LangKey("Senyal"), 3500, kLeft, LangKey("A97")), Campo::Nombre},
    {3, col("Values description", 2200, kLeft, LangKey("A99")), Campo::Atributo1},
    {4, col("RW", 500, kCentre, LangKey("A96")), Campo::Referencia},
    {5, col("Coding of data", 1400, kCentre, "Binary data representation"), Campo::Atributo2},
    dato(7, 1000, kCentre),
};
constexpr ColumnaVisor kIecColumns[] = {
    {1, col("Device", 1500, kLeft, LangKey("NMaquinaPertenecenSenyales")), Campo::Dispositivo},
    {2, col(LangKey("Senyal"), 3000, kLeft, LangKey("A97")), Campo::Nombre},
    {3, col("Values description", 2200, kLeft, LangKey("A99")), Campo::Atributo1},
    {4, col("RW", 500, kCentre, LangKey("A96")), Campo::Referencia},
    {5, col("Coding of data", 1400, kCentre, "Binary data representation"), Campo::Atributo2},
    {6, col("Slave", 600, kCentre, "ModBus Slave"), Campo::Slave},
    dato(8, 1000, kCentre),
};
constexpr ColumnaVisor kEvseColumns[] = {
    {1, col("RW", 500, kCentre, LangKey("A96")), Campo::Referencia},
    dato(3, 1000, kCentre),
    {4, col(LangKey("Senyal"), 6500, kLeft, LangKey("A97")), Campo::Nombre},
};
constexpr const char* kAddMB1[] = {"1"};
constexpr const char* kEvseStatus[] = {"1", "25", "65", "73", "79", "85"};
constexpr ReglaColor kAddMB1Colours[] = {{Campo::AddMB, false, kAddMB1, kLightCyan}};
constexpr ReglaColor kEvseColours[] = {{Campo::AddMB, false, kEvseStatus, kLightCyan}};

} // namespace

constexpr SignalLayout kGenericLayout{
    .nombre = "generic", .columnas = 5, .colDato = 4, .colAddMB = 2, .colES = 3, .propias = kGenericColumns};

constexpr SignalLayout kKnxLayout{.nombre = "KNX", .columnas = 10, .colDato = 9, .colAddMB = 7, .propias = kKnxColumns};

constexpr SignalLayout kLonLayout{.nombre = "LON", .columnas = 10, .colDato = 9, .colAddMB = 7, .propias = kLonColumns};
constexpr SignalLayout kBacnetLayout{
    .nombre = "Bacnet", .columnas = 10, .colDato = 9, .colAddMB = 7, .propias = kBacnetColumns};
constexpr SignalLayout kDaliLayout{.nombre = "DALI",
                                   .columnas = 6,
                                   .colDato = 5,
                                   .colAddMB = 4,
                                   .propias = kDaliColumns,
                                   .filasIniciales = 1,
                                   .colores = kDaliColours};
constexpr SignalLayout kLgeLayout{.nombre = "LGE",
                                  .columnas = 7,
                                  .colDato = 5,
                                  .colAddMB = 4,
                                  .propias = kLgeColumns,
                                  .filasIniciales = 1,
                                  .desdeCero = true,
                                  .colores = kLgeColours};
constexpr SignalLayout kSamNasaLayout{
    .nombre = "SamNASA", .columnas = 7, .colDato = 5, .colAddMB = 4, .propias = kSamNasaColumns, .colores = kSamNasaColours};
constexpr SignalLayout kPanasonicMhiLayout{
    .nombre = "Panasonic, MHI", .columnas = 7, .colDato = 5, .colAddMB = 4, .propias = kAcNarrowColumns, .colores = kCommColours};
constexpr SignalLayout kMitsubishiG50Layout{
    .nombre = "MitsubishiG50", .columnas = 7, .colDato = 5, .colAddMB = 4, .propias = kG50Columns};
constexpr SignalLayout kSamsungLayout{
    .nombre = "Samsung", .columnas = 7, .colDato = 5, .colAddMB = 4, .propias = kAcNarrowColumns, .colores = kSamsungColours};
constexpr SignalLayout kEdpLayout{
    .nombre = "EDP", .columnas = 9, .colDato = 8, .colAddMB = 6, .colES = 7, .propias = kEdpColumns};
constexpr SignalLayout kCerberusLayout{
    .nombre = "CerberusMK7022", .columnas = 9, .colDato = 8, .colAddMB = 5, .colES = 6, .colAD = 7, .propias = kCerberusColumns};
constexpr SignalLayout kAlgorexPrnLayout{.nombre = "AlgorexPrn",
                                         .columnas = 8,
                                         .colDato = 7,
                                         .colAddMB = 4,
                                         .colES = 5,
                                         .colAD = 6,
                                         .propias = kAlgorexPrnColumns,
                                         .colCharSet = 3};
constexpr SignalLayout kAlgorinetLayout{
    .nombre = "Algorinet", .columnas = 8, .colDato = 7, .colAddMB = 4, .colES = 5, .colAD = 6, .propias = kAlgorinetColumns};
constexpr SignalLayout kMbusLayout{
    .nombre = "MBus", .columnas = 9, .colDato = 8, .colAddMB = 5, .colES = 6, .colAD = 7, .propias = kMbusColumns};
constexpr SignalLayout kFidelioLayout{
    .nombre = "Fidelio", .columnas = 8, .colDato = 7, .colAddMB = 5, .propias = kFidelioColumns};
constexpr SignalLayout kAtersaLayout{
    .nombre = "Atersa", .columnas = 8, .colDato = 7, .colAddMB = 6, .propias = kAtersaColumns, .colores = kAddMB1Colours};
constexpr SignalLayout kIecLayout{.nombre = "IEC8705102",
                                  .columnas = 9,
                                  .colDato = 8,
                                  .colAddMB = 7,
                                  .propias = kIecColumns,
                                  .filasIniciales = 1,
                                  .colores = kAddMB1Colours};
constexpr SignalLayout kEvsegeLayout{
    .nombre = "EVSEGE", .columnas = 5, .colDato = 3, .colAddMB = 2, .propias = kEvseColumns, .colores = kEvseColours};

const SignalLayout& layoutOf(const GatewayType* row)
{
    return row && row->signalLayout ? *row->signalLayout : kGenericLayout;
}

} // namespace orv::shell
