/*
 * Fills the signal table for the Algorex printer-port gateway from the project's saved points data
 * file. It first points the project at the type's configuration file and sets the table's
 * character set from the CharSet key. forEachActiveRow then hands each row with a nonzero Activa
 * cell that the points table keeps to the entry lambda. The lambda builds one signal per row and
 * adds it under its key.
 */
#include "gateways/algorexprn/algorexprnsignals.h"

#include "core/charset.h"
#include "core/services.h"
#include "core/text.h"
#include "gateways/algorexprn/algorexprnpoints.h"
#include "gateways/algorexprn/algorexprnsettings.h"
#include "gateways/common/datafilesignals.h"
#include "shell/model/signaltable.h"

namespace orv::gw::algorexprn {

void Carga_Senyales(core::Services& services, shell::SignalTable& table)
{
    // Set before the rows are read so the project refers to this type's configuration file.
    services.project.FicheroConfProyecto = services.protocols.NombreProtocolo(kAlgorexPrn);
    const QString section = algorexPrnTypeName();
    // Must come before the rows are walked: the entry lambda decodes each description with this
    // character set.
    table.CharSetSenyales =
        core::leadingInt(services.settings.LeeIniProyecto(section, QStringLiteral("CharSet"), QStringLiteral("0")));
    // A line the form's table leaves out gives no signal.
    AlgorexPoints points(services);
    const auto entry = [&table](const DataLine& celda) {
        shell::RegSenyal s;
        s.Dispositivo = celda(kColType);
        // Each part is zero-padded to a fixed width; area 1, section 5, zone 12 and element 3 give
        // "01-005-012-03".
        s.Referencia = QStringLiteral("%1-%2-%3-%4")
                           .arg(core::leadingInt(celda(kColArea)), 2, 10, QLatin1Char('0'))
                           .arg(core::leadingInt(celda(kColSection)), 3, 10, QLatin1Char('0'))
                           .arg(core::leadingInt(celda(kColZone)), 3, 10, QLatin1Char('0'))
                           .arg(core::leadingInt(celda(kColElement)), 2, 10, QLatin1Char('0'));
        s.Nombre = core::decodeCell(table.CharSetSenyales, celda(kColDescription));
        // Only the leading number of each address cell is kept, as a 16-bit value.
        s.AddMB = core::leadingInt16(celda(kColAddMB));
        s.ES = core::leadingInt16(celda(kColES));
        s.AD = core::leadingInt16(celda(kColAD));
        table.addWithKey(std::move(s));
    };
    forEachActiveRow(services, table, kAlgorexPrn, QString::fromLatin1(kAlgorexPrnDataVersion), kColActive, ActiveCell::NonZero,
                     entry, tableLeftOut(points));
}

} // namespace orv::gw::algorexprn
