/*
 * Describes the ID3000 panel's fixed Modbus register map in three forms: text rows for the map
 * tab, text rows for the bit-coding table, and one signal per register for the signal table. The
 * map rows and the signals both walk kSystem from address 3, so the two stay in step. Both split
 * read-only from read-write registers at kFirstCommand. Element addresses are loop × 256 plus the
 * element, plus 100 for modules; zones and analogue values sit above kAnalogue.
 */
#include "gateways/notifier/notifiermap.h"

#include "core/services.h"
#include "gateways/notifier/notifier.h"
#include "shell/model/signaltable.h"

namespace orv::gw::notifier {

namespace {

constexpr int kLoops = 8;
constexpr int kElements = 99;
constexpr int kZones = 255;
constexpr int kAnalogue = 2304;

// System registers 3..23: name, and whether a command (read "0-Always", written to execute).
struct SystemRegister {
    const char* name;
    bool command;
    bool sector; // the command goes to a sector when that option is on
};
// Entry i is register 3 + i, so the 21 entries fill 3..23. Inserting or removing one shifts every
// later address in both the map rows and the signal list.
constexpr SystemRegister kSystem[] = {
    {"Fire", false, false},
    {"Pre-Alarm", false, false},
    {"Fault", false, false},
    {"Device(s) disconnected", false, false},
    {"Evacuate", false, false},
    {"Test in progress", false, false},
    {"Engineer mode", false, false},
    {"ID3000 Network communications Fault", false, false},
    {"Engineer Mute", false, false},
    {"Sounders delayed mode", false, false},
    {"Sounders Off", false, false},
    {"Not used", false, false},
    {"System in Day Mode", false, false},
    {"TX to Alarm Routing Equipement disabled", false, false},
    {"CMD System Reset", true, true},
    {"CMD Terminate Test", true, false},
    {"CMD Silence Sounders", true, true},
    {"CMD Mute Buzzer", true, true},
    {"CMD Evacuate", true, true},
    {"Not used", false, false},
    {"CMD Resound Sounders", true, true},
};
// Register 17 is CMD System Reset, the 15th entry. From here on every register is RW, including
// the Not used at 22, which gets no read or write text.
constexpr int kFirstCommand = 17;
const char* const kSystemEvents = "System Events (last event received)";

} // namespace

// Column 0 stays empty; columns 1..5 hold address, access, name, read values and write values. Two
// registers come before kSystem and five formula rows after it, giving 2 + 21 + 5 = 28 rows.
std::vector<NotifierRow> notifierMapRows(const core::Services& s, bool cmdToSector)
{
    const QString active = s.Traduce(QStringLiteral("A100"));
    std::vector<NotifierRow> rows;
    rows.push_back({QString(), QStringLiteral("1"), QStringLiteral("R"), s.Traduce(QStringLiteral("ErrorComunicacion")),
                    active + QStringLiteral(", 2-Normal (reset)"), QString()});
    rows.push_back({QString(), QStringLiteral("2"), QStringLiteral("R"), QString::fromLatin1(kSystemEvents),
                    QStringLiteral("128..365 (see Notifier documentation)"), QString()});
    int address = 3;
    for (const SystemRegister& r : kSystem) {
        // Access follows the address, not r.command; the two agree everywhere except the Not used
        // at 22.
        const bool rw = address >= kFirstCommand;
        const QString name = QString::fromLatin1(r.name);
        QString read;
        QString write;
        if (r.command) {
            read = QStringLiteral("0-Always");
            // A sector number is offered only for commands flagged sector and only with
            // cmdToSector on, so CMD Terminate Test always reads 1-To execute.
            write =
                r.sector && cmdToSector ? QStringLiteral("0-All, 1..64-Sector to execute CMD") : QStringLiteral("1-To execute");
        } else if (!rw && name != QStringLiteral("Not used")) {
            read = active;
        }
        rows.push_back({QString(), QString::number(address), rw ? QStringLiteral("RW") : QStringLiteral("R"), name, read, write});
        ++address;
    }
    const QString detector = QStringLiteral("(Loop X 256) + Detector");
    const QString module = QStringLiteral("(Loop X 256) + Module + 100");
    const QString events = QStringLiteral("(see Events Values table)");
    const QString rw = QStringLiteral("RW");
    const QString update = QStringLiteral("1-Update from related element");
    rows.push_back({QString(), detector, rw, QStringLiteral("Detector Status (Loop:1..8, Detector:1..99)"), events,
                    QStringLiteral("Enable/Disable")});
    rows.push_back({QString(), module, rw, QStringLiteral("Module Status (Loop:1..8, Module:1..99)"), events,
                    QStringLiteral("Enable/Disable, Test Active/Deactive")});
    rows.push_back({QString(), QStringLiteral("2304 + Zone"), rw, QStringLiteral("Zone Status (Zone:1..255)"), events,
                    QStringLiteral("Enable/Disable, Start Test")});
    rows.push_back({QString(), QStringLiteral("2304 + ") + detector, rw,
                    QStringLiteral("Detector Analog value (Loop:1..8, Module:1..99)"), QStringLiteral("%"), update});
    rows.push_back({QString(), QStringLiteral("2304 + ") + module, rw,
                    QStringLiteral("Module Analog value (Loop:1..8, Module:1..99)"), QStringLiteral("%"), update});
    return rows;
}

// Columns are element, bit, state, spacer, value and command. With changeBitOrder, pairs of states
// trade rows: Alarm and PreAlarm (Activate and PreAlarm for modules), and for zones also Walk Test
// and Totally Disabled.
std::vector<NotifierRow> notifierBitRows(bool changeBitOrder)
{
    struct Bit {
        const char* element = nullptr;
        const char* state = nullptr;
        const char* swapped = nullptr; // the state with the bit order changed
        // The spacer column's one or two blanks: equal neighbours merge into one painted run.
        const char* spacer = nullptr;
        const char* value = nullptr;
        const char* command = nullptr;
    };
    static constexpr Bit kBits[] = {
        {"Detectors", "Alarm", "PreAlarm", " ", "0", "Enable detector"},
        {"Detectors", "PreAlarm", "Alarm", " ", "1", "Disable detector"},
        {"Detectors", "Fault", "Fault", " ", "", ""},
        {"Detectors", "Disabled", "Disabled", " ", "", ""},
        {"Detectors", "Test", "Test", " ", "", ""},
        {},
        {"Modules", "Activate", "PreAlarm", "  ", "0", "Enable module"},
        {"Modules", "PreAlarm", "Activate", "  ", "1", "Disable module"},
        {"Modules", "Fault", "Fault", "  ", "2", "Activate module"},
        {"Modules", "Disabled", "Disabled", "  ", "3", "Deactivate module"},
        {"Modules", "Test", "Test", " ", "", ""},
        {},
        {"Zones", "Alarm", "PreAlarm", "  ", "0", "Enable zone"},
        {"Zones", "PreAlarm", "Alarm", "  ", "1", "Disable zone"},
        {"Zones", "Fault", "Fault", "  ", "2", "Start test zone"},
        {"Zones", "Walk Test", "Totally Disabled", "  ", "3", "Stop test zone"},
        {"Zones", "Partially Disabled", "Partially Disabled", " ", "", ""},
        {"Zones", "Totally Disabled", "Walk Test", " ", "", ""},
    };
    std::vector<NotifierRow> rows;
    int bit = 0;
    for (const Bit& b : kBits) {
        // A default-initialised entry is a separator: it yields an all-empty row and restarts the
        // count, so each element numbers its bits from 0 (detectors and modules 0..4, zones 0..5).
        if (!b.element) {
            rows.emplace_back();
            bit = 0;
            continue;
        }
        rows.push_back({QString::fromLatin1(b.element), QString::number(bit++),
                        QString::fromLatin1(changeBitOrder ? b.swapped : b.state), QString::fromLatin1(b.spacer),
                        QString::fromLatin1(b.value), QString::fromLatin1(b.command)});
    }
    return rows;
}

// Appends the 3446 signals of kNotifierSignals: 2 + 21 system registers, 8 × 2 × 99 = 1584 element
// states, 255 zones and 1584 analogue values. ES is 0 exactly where the map shows R, and 2
// everywhere else.
void Carga_Senyales(core::Services& s, shell::SignalTable& table)
{
    s.project.FicheroConfProyecto = s.protocols.NombreProtocolo(kNotifierId3000);
    const auto add = [&table](QString name, int address, int es) {
        shell::RegSenyal e;
        e.Nombre = std::move(name);
        e.AddMB = address;
        e.ES = es;
        table.addWithKey(std::move(e));
    };
    table.reserve(table.NumSenyales() + kNotifierSignals);
    add(s.Traduce(QStringLiteral("ErrorComunicacion")), 1, 0);
    add(QString::fromLatin1(kSystemEvents), 2, 0);
    int address = 3;
    for (const SystemRegister& r : kSystem) {
        add(QString::fromLatin1(r.name), address, address >= kFirstCommand ? 2 : 0);
        ++address;
    }
    const QString loop = s.Traduce(QStringLiteral("Lazo")) + QLatin1Char(' ');
    // Loop 3, module 7 is named with the translated loop word + " 3 - M07" and sits at 3 × 256 +
    // 100 + 7 = 875. Its analogue value, with " Analog value" appended, is at 2304 + 875 = 3179.
    const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    const auto elements = [&](int base, const QString& suffix) {
        for (int l = 1; l <= kLoops; ++l) {
            for (const auto& [offset, letter] : {std::pair{0, QStringLiteral("D")}, std::pair{100, QStringLiteral("M")}}) {
                const QString lead = loop + QString::number(l) + QStringLiteral(" - ") + letter;
                for (int e = 1; e <= kElements; ++e)
                    add(lead + two(e) + suffix, base + l * 256 + offset + e, 2);
            }
        }
    };
    elements(0, QString());
    const QString zone = s.Traduce(QStringLiteral("Zona")) + QLatin1Char(' ');
    for (int z = 1; z <= kZones; ++z)
        add(zone + QStringLiteral("%1").arg(z, 3, 10, QLatin1Char('0')), kAnalogue + z, 2);
    elements(kAnalogue, QStringLiteral(" Analog value"));
}

} // namespace orv::gw::notifier
