#include "gateways/evsege/evsegemap.h"

#include "core/datafile.h"
#include "core/services.h"
#include "core/text.h"
#include "gateways/evsege/evsegesettings.h"
#include "shell/model/signaltable.h"

#include <limits>

namespace orv::gw::evsege {

void Carga_Senyales(core::Services& s, shell::SignalTable& table)
{
    const QString type = s.protocols.NombreProtocolo(kEvsege);
    s.project.FicheroConfProyecto = type;
    core::DataRows rows;
    if (!core::Tabla_Lee(s, 4, type + QStringLiteral(".dat"), rows, true))
        return;
    table.reserve(table.NumSenyales() + static_cast<int>(rows.size()));
    for (const QStringList& row : std::as_const(rows)) {
        const std::int64_t address = core::roundHalfEven(core::leadingNumber(row.value(0)));
        // A register number the gateway's 16-bit addresses cannot hold names no register.
        if (address < std::numeric_limits<std::int16_t>::min() || address > std::numeric_limits<std::int16_t>::max())
            continue;
        shell::RegSenyal e;
        e.AddMB = static_cast<int>(address);
        e.Referencia = row.value(1);
        e.Nombre = row.value(2);
        e.Atributo2 = row.value(3);
        table.addWithKey(std::move(e));
    }
}

} // namespace orv::gw::evsege
