#include "gateways/iec/iecsignals.h"

#include "core/inifile.h"
#include "core/services.h"
#include "core/text.h"
#include "gateways/common/registermapfile.h"
#include "gateways/iec/iecsettings.h"
#include "shell/model/signaltable.h"

#include <limits>

namespace orv::gw::iec {

namespace {

// Slots a port's "NDevs" may name: far beyond the three the form writes, so that a damaged
// count cannot stall the rebuild looking up keys that are not there.
constexpr int kMaxSlots = 999;

// A whole number taken from a text for a 16-bit field; 0 when it does not fit.
int number16(const QString& text)
{
    const std::int64_t v = core::roundHalfEven(iecNumber(text));
    return v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max() ? 0 : static_cast<int>(v);
}

struct Polled {
    int port;
    int slot;
};

} // namespace

bool damagedMapLine(QStringView line)
{
    return !mapAddress(firstCell(line), AddressForm::DecimalOrHex);
}

void Carga_Senyales(core::Services& s, shell::SignalTable& table)
{
    const QString type = s.protocols.NombreProtocolo(kIec);
    s.project.FicheroConfProyecto = type;
    const core::IniValues ini = s.settings.projectValues(type);
    const auto text = [&](const QString& key, const QString& def) { return ini.read(type, key, def); };

    std::vector<Polled> polled;
    for (int p = 0; p < kPorts; ++p) {
        if (iecNumber(text(portKey(p, QStringLiteral("Mode")), QStringLiteral("2"))) != static_cast<double>(Meters))
            continue;
        // Slots 1 up to the count, as far as a whole slot lies within it.
        const double devices = iecNumber(text(portKey(p, QStringLiteral("NDevs")), QStringLiteral("0")));
        const int n = devices >= kMaxSlots ? kMaxSlots : devices >= 1 ? static_cast<int>(devices) : 0;
        for (int slot = 1; slot <= n; ++slot) {
            if (core::leadingDigits(text(meterKey(p, slot, QStringLiteral("-On")), QStringLiteral("0")), false) != 0)
                polled.push_back({p, slot});
        }
    }

    core::DataRows map;
    if (!readRegisterMap(s, type + QStringLiteral(".dat"), damagedMapLine, map))
        map.clear();
    if (polled.empty())
        return;

    table.reserve(table.NumSenyales() + static_cast<int>(polled.size() * static_cast<std::size_t>(map.size())));
    for (const Polled& m : polled) {
        const QString device =
            (m.port == 0 ? QStringLiteral("PORTB-") : QStringLiteral("PORTC-"))
            + text(meterKey(m.port, m.slot, QStringLiteral("-Name")), QStringLiteral("Meter ") + QString::number(m.slot));
        const int slave =
            number16(text(meterKey(m.port, m.slot, QStringLiteral("-Slv")), QString::number(kSlotsPerPort * m.port + m.slot)));
        for (const QStringList& row : std::as_const(map)) {
            shell::RegSenyal e;
            e.Dispositivo = device;
            e.Nombre = row.value(2);
            e.Referencia = QStringLiteral("R");
            e.Slave = slave;
            e.AddMB = mapAddress(row.value(0), AddressForm::DecimalOrHex).value_or(0);
            e.Atributo1 = row.value(3);
            e.Atributo2 = row.value(1);
            table.addWithKey(std::move(e), true);
        }
    }
}

} // namespace orv::gw::iec
