/*
 * Builds the Kilsen register map from one set of constants, in two forms. One is the display rows
 * for the form's map tab, where formulas stand for the per-panel, loop and zone ranges. The other
 * is one signal-list entry per register. Both forms take a panel count of 3 or 7, which decides
 * whether panel registers exist and which zone base is used. The entry point without a count reads
 * the count from the saved firmware text.
 */
#include "gateways/kilsen/kilsenmap.h"

#include "core/services.h"
#include "gateways/kilsen/kilsen.h"
#include "shell/model/signaltable.h"

namespace orv::gw::kilsen {

namespace {

constexpr int kElements = 255;
constexpr int kZones = 255;
constexpr int kLoopsPerPanel = 5;

// Zones sit above the last loop register. With 3 panels a zone is at 4352 + z (zone 1 is 4353),
// past loop 15's last element at 15 × 256 + 255 = 4095. With 7 panels it is at 10000 + z, past 35
// × 256 + 255 = 9215.
int zoneBase(int panels)
{
    return panels == 3 ? 17 * 256 : 10000;
}

// The text less its last `n` characters, then `end`; a text too short to cut stays as it is.
QString cutEnd(const QString& text, qsizetype n, const QString& end)
{
    // With n = 3, a 10-character text keeps its first 7 characters and then end. A 2-character
    // text is returned whole, without end.
    return text.size() < n ? text : text.left(text.size() - n) + end;
}

// Register rows 1..7: the address, the grid's signal key and the signal list's name.
struct FixedRegister {
    const char* grid;
    const char* signal;
    const char* signalSuffix; // after ". " when set
};
// Grid keys name a row on the map tab and signal keys name its signal. Registers 3 to 5 use a
// different key for each, and register 7 adds a suffix to register 2's signal.
constexpr FixedRegister kFixed[] = {
    {"ErrorComunicacion", "ErrorComunicacion", nullptr},
    {"A83", "A83", nullptr},
    {"A84", "A137", nullptr},
    {"A85", "A138", nullptr},
    {"A86", "A139", nullptr},
    {"A87", "A87", nullptr},
    {"A88", "A83", "A140"},
};
// The three registers of each panel (3 x P + 5, + 6, + 7) are registers 5..7's.
constexpr int kFirstPanelRegister = 4; // index into kFixed

QString signalName(const core::Services& s, const FixedRegister& r)
{
    QString name = s.Traduce(QString::fromLatin1(r.signal));
    if (r.signalSuffix)
        name += QStringLiteral(". ") + s.Traduce(QString::fromLatin1(r.signalSuffix));
    return name;
}

} // namespace

int kilsenSignalCount(int panels)
{
    const int loops = panels * kLoopsPerPanel;
    // For 7 panels: 7 + 21 + 35 × 255 + 255 = 9208.
    return 7 + (panels == 3 ? 0 : panels * 3) + loops * kElements + kZones;
}

std::vector<KilsenMapRow> kilsenMapRows(const core::Services& s, int panels)
{
    const auto tr = [&s](const char* key) { return s.Traduce(QString::fromLatin1(key)); };
    const QString r = QStringLiteral("R");
    const QString active = tr("A100");
    std::vector<KilsenMapRow> rows;
    for (int i = 0; i < 7; ++i)
        rows.push_back({QString(), QString::number(i + 1), r, tr(kFixed[i].grid), active});
    const bool seven = panels != 3;
    if (seven) {
        for (int k = 0; k < 3; ++k) {
            // Each formula row stands for one of the addresses 3 × P + 5 to 3 × P + 7. Panel 1
            // gives 8..10, which matches the addresses Carga_Senyales assigns.
            rows.push_back({QString(), QStringLiteral("(Panel# x 3) + %1").arg(5 + k), r,
                            QStringLiteral("Panel (1..7): ") + tr(kFixed[kFirstPanelRegister + k].grid), active});
        }
    }
    rows.push_back(
        {QString(), tr("A89"), r, cutEnd(tr("A90"), 3, seven ? QStringLiteral("35)") : QStringLiteral("15)")), tr("A91")});
    QString zoneFormula = tr("A92");
    // With 7 panels, the formula's first four characters are replaced by 10000 to match zoneBase.
    // A shorter text is left as it is.
    if (seven && zoneFormula.size() >= 4)
        zoneFormula = QStringLiteral("10000") + zoneFormula.mid(4);
    rows.push_back({QString(), zoneFormula, r, cutEnd(tr("A93"), 7, QStringLiteral("1..255)")), tr("A94")});
    return rows;
}

void Carga_Senyales(const core::Services& s, shell::SignalTable& table, int panels)
{
    const auto add = [&table](QString name, int address) {
        shell::RegSenyal e;
        e.Nombre = std::move(name);
        e.AddMB = address;
        table.addWithKey(std::move(e));
    };
    table.reserve(table.NumSenyales() + kilsenSignalCount(panels));
    for (int i = 0; i < 7; ++i)
        add(signalName(s, kFixed[i]), i + 1);
    if (panels != 3) {
        // Panel registers follow register 7 one after another: panel p gets 3p + 5 to 3p + 7, so
        // panel 7 ends at 28.
        int address = 8;
        for (int p = 1; p <= panels; ++p) {
            const QString prefix = QStringLiteral("Panel %1 - ").arg(p);
            for (int k = 0; k < 3; ++k)
                add(prefix + signalName(s, kFixed[kFirstPanelRegister + k]), address++);
        }
    }
    const QString loop = s.Traduce(QStringLiteral("Lazo")) + QLatin1Char(' ');
    const QString element = QStringLiteral(" - ") + s.Traduce(QStringLiteral("Elemento"));
    // The width is a minimum: element 7 becomes "07", and element 123 stays "123".
    const auto digits = [](int n, int width) { return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')); };
    for (int l = 1; l <= panels * kLoopsPerPanel; ++l) {
        const QString lead = loop + digits(l, 2) + element;
        for (int e = 1; e <= kElements; ++e)
            add(lead + digits(e, 2), l * 256 + e);
    }
    const QString zone = s.Traduce(QStringLiteral("Zona")) + QLatin1Char(' ');
    for (int z = 1; z <= kZones; ++z)
        add(zone + digits(z, 3), zoneBase(panels) + z);
}

void Carga_Senyales(core::Services& s, shell::SignalTable& table)
{
    // The list follows the saved settings, never the open form.
    s.project.FicheroConfProyecto = s.protocols.NombreProtocolo(kKilsen);
    // The project's configuration name is set to the type's name before this read. A missing key
    // gives the first firmware, which means 3 panels.
    const QString fw =
        s.settings.LeeIniProyecto(QStringLiteral("MODBUS"), QStringLiteral("FwVersion"), kilsenFirmwares().front());
    Carga_Senyales(s, table, kilsenPanels(fw));
}

} // namespace orv::gw::kilsen
