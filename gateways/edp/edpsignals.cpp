#include "gateways/edp/edpsignals.h"

#include "core/services.h"
#include "core/text.h"
#include "gateways/common/datafilesignals.h"
#include "gateways/edp/edppoints.h"
#include "gateways/edp/edpsettings.h"
#include "shell/model/signaltable.h"

#include <limits>

namespace orv::gw::edp {

namespace {

// A whole number for an int field; 0 when the text's number does not fit one.
int integer(const QString& text)
{
    const std::int64_t v = core::roundHalfEven(core::leadingNumber(text));
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max() ? static_cast<int>(v) : 0;
}

} // namespace

void Carga_Senyales(core::Services& services, shell::SignalTable& table)
{
    services.project.FicheroConfProyecto = services.protocols.NombreProtocolo(kEdp);
    // A line the form's table leaves out gives no signal.
    EdpPoints points(services);
    const auto entry = [&table](const DataLine& celda) {
        shell::RegSenyal s;
        s.Dispositivo = celda(kColPanel);
        s.Atributo2 = celda(kColZone);
        s.Referencia = celda(kColDetector);
        s.Atributo1 = celda(kColEdpType);
        s.Nombre = celda(kColDescription);
        if (core::leadingNumber(celda(kColType)) == 0 && core::leadingNumber(celda(kColEdpType)) == 1)
            s.Nombre += QLatin1Char(' ') + celda(kColSignal);
        // The address is a 16-bit number: one beyond it gives 0, a key no gateway report reaches anyway.
        s.AddMB = core::leadingInt16(celda(kColAddMB));
        s.ES = integer(celda(kColES));
        table.addWithKey(std::move(s));
    };
    forEachActiveRow(services, table, kEdp, QStringLiteral("1.0"), kColActive, ActiveCell::NonZero, entry, tableLeftOut(points));
}

} // namespace orv::gw::edp
