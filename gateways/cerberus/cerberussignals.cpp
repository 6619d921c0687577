/*
 * Builds a Cerberus MK7022 project's signal table. In the W layout the seven clock registers come
 * first, at Modbus addresses 1 to 7. After them, forEachActiveRow walks the saved data file and
 * drops the lines that a CerberusPoints table of the same layout would leave out. Every remaining
 * line becomes a signal built from its device, reference, name and address columns.
 */
#include "gateways/cerberus/cerberussignals.h"

#include "core/services.h"
#include "core/text.h"
#include "gateways/cerberus/cerberuspoints.h"
#include "gateways/common/datafilesignals.h"
#include "shell/model/signaltable.h"

namespace orv::gw::cerberus {

namespace {

// A Modbus master sets the panel's clock by writing registers 1..6, then 1 into register 7.
struct RegistroFecha {
    const char* referencia;
    const char* itemName;
};

constexpr RegistroFecha kDateRegisters[] = {
    {"dd", "Day"},
    {"mm", "Month"},
    {"yy", "Year"},
    {"hh", "Hour"},
    {"nn", "Minute"},
    {"wd", "WeekDay (wd:1-Monday..7-Sunday)"},
    {"W date/time", "Write 1 to write date/time to Cerberus"},
};

} // namespace

void Carga_Senyales(core::Services& s, shell::SignalTable& table, Variant variant)
{
    // The protocol's name is stored as the project's configuration file name before any signal is
    // added.
    s.project.FicheroConfProyecto = s.protocols.NombreProtocolo(kCerberusMK7022);
    if (variant == Variant::W) {
        // Addresses count up from 1 in table order, so "dd" gets 1 and "W date/time" gets 7; all
        // seven signals get E/S 2.
        int addMB = 0;
        for (const RegistroFecha& f : kDateRegisters) {
            shell::RegSenyal signal;
            signal.Referencia = QString::fromLatin1(f.referencia);
            signal.Nombre = QString::fromLatin1(f.itemName);
            signal.AddMB = ++addMB;
            signal.ES = 2;
            table.addWithKey(std::move(signal));
        }
    }

    // Any version holding "1.0" serves the plain list.
    const QString version = variant == Variant::W ? QString::fromLatin1(kLayoutW.version) : QStringLiteral("1.0");
    // A line the form's table leaves out gives no signal.
    CerberusPoints points(s, variant);
    // Referencia joins sector, DMS and ADF with dashes: sector "0", DMS "12" and ADF "00A1" give
    // "0-12-00A1". AddMB, E/S and A/D each take the leading 16-bit integer of their cell.
    const auto entry = [&table](const DataLine& cell) {
        shell::RegSenyal signal;
        signal.Dispositivo = cell(kColCSX);
        signal.Referencia = cell(kColSector) + QLatin1Char('-') + cell(kColDMS) + QLatin1Char('-') + cell(kColADF);
        signal.Nombre = cell(kColDescription);
        signal.AddMB = core::leadingInt16(cell(kColAddMB));
        signal.ES = core::leadingInt16(cell(kColES));
        signal.AD = core::leadingInt16(cell(kColAD));
        table.addWithKey(std::move(signal));
    };
    // The Activa column decides which lines count as active. tableLeftOut(points) filters out the
    // lines that the points table would not keep.
    forEachActiveRow(s, table, kCerberusMK7022, version, kColActive, ActiveCell::RoundsNonZero, entry, tableLeftOut(points));
}

} // namespace orv::gw::cerberus
