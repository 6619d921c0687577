/*
 * Turns the fixed FC330A map into the texts of the map tab and the entries of the signal list.
 */
#include "gateways/fc330a/fc330amap.h"

#include "core/services.h"
#include "gateways/fc330a/fc330a.h"
#include "shell/model/signaltable.h"

namespace orv::gw::fc330a {

const char* accessText(Acceso accessCode)
{
    switch (accessCode) {
    case Acceso::R: return "R";
    case Acceso::RW: return "R/W";
    case Acceso::W: return "W";
    }
    // This return is reached only for a value outside the three enumerators.
    return "";
}

int accesoES(Acceso accessCode)
{
    switch (accessCode) {
    case Acceso::R: return 0;
    case Acceso::RW: return 2;
    case Acceso::W: return 1;
    }
    return 0;
}

QString addressText(const MapRow& row)
{
    // A range row shows its formula in place of an address.
    return row.formula ? QString::fromLatin1(row.formula) : QString::number(row.first);
}

void Carga_Senyales(core::Services& services, shell::SignalTable& table)
{
    services.project.FicheroConfProyecto = services.protocols.NombreProtocolo(kFc330a);
    // The reservation counts every register. Twelve single rows plus 512, 128 and 4 give 656
    // signals.
    int total = 0;
    for (const MapRow& row : kFc330aMap)
        total += row.count;
    table.reserve(total);
    for (const MapRow& row : kFc330aMap) {
        const bool range = row.formula != nullptr;
        // Translated once per row, not once per register.
        const QString stem = range ? QString::fromLatin1(row.signalLead) + row.signalStem.resolve(services.language)
                                   : row.name.resolve(services.language);
        for (int n = 1; n <= row.count; ++n) {
            shell::RegSenyal s;
            // For example, register 7 of the control range is named "Crl. " followed by the
            // resolved Zona text and then "7".
            s.Nombre = range ? stem + QString::number(n) : stem;
            // Register n of a range sits at first + n - 1. Fire zone 7 gives 52 + 6 = 58, which
            // matches the formula 51 + 7.
            s.AddMB = row.first + n - 1;
            s.ES = accesoES(row.accessCode);
            s.AD = 0;
            table.addWithKey(std::move(s));
        }
    }
}

} // namespace orv::gw::fc330a
