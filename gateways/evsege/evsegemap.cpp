/*
 * Reads the EVSEGE register map file into the signal list and provides the test that marks map
 * lines it cannot use.
 */
#include "gateways/evsege/evsegemap.h"

#include "core/services.h"
#include "gateways/common/registermapfile.h"
#include "gateways/evsege/evsegesettings.h"
#include "shell/model/signaltable.h"

namespace orv::gw::evsege {

bool damagedMapLine(QStringView line)
{
    // A line is damaged when mapAddress finds no decimal address in its first cell.
    return !mapAddress(firstCell(line), AddressForm::Decimal);
}

void Carga_Senyales(core::Services& s, shell::SignalTable& table)
{
    const QString type = s.protocols.NombreProtocolo(kEvsege);
    s.project.FicheroConfProyecto = type;
    core::DataRows rows;
    // When the map file cannot be read, the function returns here and the table stays as it was.
    if (!readRegisterMap(s, type + QStringLiteral(".dat"), damagedMapLine, rows))
        return;
    // The reservation adds to the signals already in the table and does not replace them.
    table.reserve(table.NumSenyales() + static_cast<int>(rows.size()));
    for (const QStringList& row : std::as_const(rows)) {
        shell::RegSenyal e;
        e.AddMB = mapAddress(row.value(0), AddressForm::Decimal).value_or(0);
        e.Referencia = row.value(1);
        e.Nombre = row.value(2);
        e.Atributo2 = row.value(3);
        table.addWithKey(std::move(e));
    }
}

} // namespace orv::gw::evsege
