/*
 * Builds the DALI gateway's fixed register list of 294 entries. It holds four error bit-field
 * registers, four registers per ballast for 64 ballasts, two per group for 16 groups, and two
 * broadcast registers. Each entry is copied from a static Register template and appended with the
 * next register number. Its short name is the block's prefix, then a two-digit number, then the
 * template's suffix. Before the table is filled, the project's configuration file name is set from
 * the DALI protocol's name.
 */
#include "gateways/dali/dalisignals.h"

#include "core/services.h"
#include "gateways/dali/dalisettings.h"
#include "shell/model/signaltable.h"

#include <QString>

namespace orv::gw::dali {

namespace {

// One register of a block: its description, the short name after "Dali D00" / "Dali G00",
// the access, and the mark the viewer colours the first register of each block by.
struct Register {
    const char* itemName;
    const char* suffix;
    const char* referencia;
    int codeValue;
    bool commandList = false; // the description goes on with the command values
};

// The command values the ballast and group command registers take.
constexpr const char* kCommands = "(0-Off, 1-100%, 2-StepUp, 3-StepDown, 1XX-GoSceneXX, 2XX-StoreSceneXX, "
                                  "3XX-RemoveSceneXX, 1XXX-FadeRate, 2XXX-FadeTime, 3XXX-MinLevel, 4XXX-MaxLevel, "
                                  "5XXX-PowerOnLevel, 6XXX-SysFailLevel)";

// This one template is used four times, once for each block of 16 short addresses, so it carries
// no suffix.
constexpr Register kErrors = {"Ballast not present or Fail bit fields", "", "R", 0};
constexpr Register kBallast[] = {
    {"Ballast byte status (b7-NoPwrCmdAfterPwrUp, b6-MissShortAdd, b5-ResetState, b4-FadeRuning, "
     "b3-BallastLimitErr, b2-LampPwrOn, b1-LampFail, b0-BallastFail)",
     " Sts", "R", 1},
    {"Ballast power level read  (0..100%)", " PwrLvl", "R", 0},
    {"Ballast power level write (0..100%)", " PwrSet", "RW", 0},
    {"Ballast command", " Cmd", "RW", 0, true},
};
constexpr Register kGroup[] = {
    {"Group power level write (0..100%)", " PwrSet", "RW", 2},
    {"Group command", " Cmd", "RW", 0, true},
};
constexpr Register kBroadcast[] = {
    {"Broadcast power level write (0..100%)", " PwrSet", "RW", 3},
    {"Broadcast command (0-Off, 1-100%, 2-StepUp, 3-StepDown, 10-PwrMinLevel, 11-PwrMaxLevel, 1XX-GoSceneXX, "
     "2XX-StoreSceneXX, 3XX-RemoveSceneXX, 1XXX-FadeRate, 2XXX-FadeTime, 3XXX-MinLevel, 4XXX-MaxLevel, "
     "5XXX-PowerOnLevel, 6XXX-SysFailLevel)",
     " Cmd", "RW", 3},
};

// Zero-pads to at least two digits: 7 gives "07", and 63 stays "63".
QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

void add(shell::SignalTable& table, const Register& r, const QString& atributo1, const QString& deviceNo)
{
    shell::RegSenyal s;
    s.Nombre = QString::fromLatin1(r.itemName);
    // Only the ballast and group commands take the shared list. The broadcast command carries its
    // own list, which adds 10 and 11.
    if (r.commandList)
        s.Nombre += QLatin1Char(' ') + QLatin1String(kCommands);
    s.Atributo1 = atributo1;
    s.Dispositivo = deviceNo;
    s.Referencia = QString::fromLatin1(r.referencia);
    s.Codigo = r.codeValue;
    // This is one past the current count, so each entry takes the next register number: on a table
    // already holding 10 entries, the added one gets 11.
    s.AddMB = table.NumSenyales() + 1;
    table.addWithKey(s);
}

} // namespace

void Carga_Senyales(core::Services& services, shell::SignalTable& table)
{
    services.project.FicheroConfProyecto = services.protocols.NombreProtocolo(kDali);
    // 4 + 64 × 4 + 16 × 2 + 2 = 294.
    table.reserve(294);
    for (int e = 0; e < 4; ++e) {
        // Block e covers addresses 16 e to 16 e + 15, named from high to low: e = 1 gives "Dali
        // Err D31-16" on device "1".
        add(table, kErrors, QStringLiteral("Dali Err D") + twoDigits(16 * e + 15) + QLatin1Char('-') + twoDigits(16 * e),
            QString::number(e));
    }
    for (int b = 0; b < 64; ++b) {
        for (const Register& r : kBallast)
            add(table, r, QStringLiteral("Dali D") + twoDigits(b) + QLatin1String(r.suffix), QString::number(b));
    }
    // Groups and the broadcast get an empty device number.
    for (int g = 0; g < 16; ++g) {
        for (const Register& r : kGroup)
            add(table, r, QStringLiteral("Dali G") + twoDigits(g) + QLatin1String(r.suffix), QString());
    }
    for (const Register& r : kBroadcast)
        add(table, r, QStringLiteral("Dali All") + QLatin1String(r.suffix), QString());
}

} // namespace orv::gw::dali
