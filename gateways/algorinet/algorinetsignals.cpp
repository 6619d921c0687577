/*
 * Builds the Algorinet signal list from the project's saved data file. forEachActiveRow walks the
 * file's rows and calls entry for each active row that the points table keeps. entry turns the
 * row's cells into a RegSenyal and adds it to the table with its key. The project's configuration
 * file name is set before any row is read.
 */
#include "gateways/algorinet/algorinetsignals.h"

#include "core/services.h"
#include "gateways/algorinet/algorinetpoints.h"
#include "gateways/algorinet/algorinetsettings.h"
#include "gateways/common/datafilesignals.h"
#include "shell/model/signaltable.h"

#include <limits>

namespace orv::gw::algorinet {

namespace {

// A whole number for a 16-bit field; 0 when the cell's number does not fit one.
int int16Of(const QString& text)
{
    // Out-of-range values are zeroed rather than clipped: "40000" gives 0, while "-5" stays -5.
    const std::int64_t v = numberOf(text);
    return v >= std::numeric_limits<std::int16_t>::min() && v <= std::numeric_limits<std::int16_t>::max() ? static_cast<int>(v)
                                                                                                          : 0;
}

} // namespace

void Carga_Senyales(core::Services& services, shell::SignalTable& table)
{
    // Set first, before the points and the rows are read.
    services.project.FicheroConfProyecto = services.protocols.NombreProtocolo(kAlgorinet);
    // A line the form's table leaves out gives no signal.
    AlgorinetPoints points(services);
    const auto entry = [&table](const DataLine& celda) {
        shell::RegSenyal s;
        s.Dispositivo = celda(kColType);
        s.Codigo = int16Of(celda(kColCentral));
        const int zoneNo = int16Of(celda(kColZone));
        const int element = int16Of(celda(kColElement));
        // Trace: panel 3, zone 12, element 5 gives "P3.Z12.E5"; zone 12 with element 0 gives
        // "P3.ZD12"; zone 0 with element 0 gives "P3". Element 5 with zone 0 gives "P3.Z0.E5".
        s.Referencia = QStringLiteral("P") + QString::number(s.Codigo);
        if (element != 0)
            s.Referencia += QStringLiteral(".Z%1.E%2").arg(zoneNo).arg(element);
        else if (zoneNo != 0)
            s.Referencia += QStringLiteral(".ZD%1").arg(zoneNo);
        s.Nombre = celda(kColDescription);
        s.AddMB = int16Of(celda(kColAddMB));
        s.ES = int16Of(celda(kColES));
        s.AD = int16Of(celda(kColAD));
        table.addWithKey(std::move(s));
    };
    forEachActiveRow(services, table, kAlgorinet, QString::fromLatin1(kAlgorinetDataVersion), kColActive,
                     ActiveCell::RoundsNonZero, entry, tableLeftOut(points));
}

} // namespace orv::gw::algorinet
