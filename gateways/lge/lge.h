#pragma once

#include "core/framebytes.h"
#include "gateways/common/modbusside.h"

#include <QDateTime>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

namespace orv::core {
class Settings;
}

// The LG gateway (PI485 card): 64 indoor-unit slots with hexadecimal addresses and unit types,
// the PI485 bus choice, its two time-outs, its Modbus side and its gateway file.
namespace orv::gw::lge {

// The Modbus connection tab, with the byte-order list: address 192.168.100.246, 9600 baud, the
// slave number saved before the baud rate.
const ModbusSideParams& lgeParams();

inline constexpr int kLge = 94;
inline constexpr int kLgeUnits = 64;

// The gateway versions; each begins with the number of units it serves.
const QStringList& lgeVersions();
// The unit types, in the order the form offers them.
const QStringList& lgeUnitTypes();
// What else is on the PI485 bus: none, an LG slave controller, one with the PDI feature.
const QStringList& lgePi485Items();

// The number an address text gives: its leading hexadecimal digits after blanks ("1A" 26,
// "5" 5, "1FG" 31, none 0); saturates far above a byte.
std::int64_t lgeAddressValue(const QString& text);
// Why an address text is none the gateway file takes: empty, not hexadecimal digits alone
// ("ZZ", "1FG"), or above FF; nothing for an address it takes.
std::optional<core::FieldFault> lgeAddressFault(const QString& text);
// An address as the form keeps it: two upper-case hexadecimal digits of 0..255.
QString lgeAddressText(std::int64_t value);

// One slot as the settings file keeps it ("D" + n + "-Active", "-IU", "-TP", "-Name").
struct LgeUnit {
    bool active = false;
    QString address; // as stored; the form writes two upper-case hexadecimal digits
    QString type;
    QString name;
};

// A slot the settings file does not describe: the unit index n - 1 as its address, "AC", no
// name, not in use.
LgeUnit defaultLgeUnit(int n);

// Every value of the type, as the settings file and the form hold them.
struct LgeSettings {
    ModbusSide side;                      // ByteOrder32 included
    QString gatewayVersion;               // [MODBUS] GatewayVersion, as stored
    bool writeOnChange = true;            // [MODBUS] WriteOnChange
    QString timeoutPolling;               // the polling field's text, ms
    QString timeoutInterFrame;            // the interframe field's text, ms
    int pi485 = 1;                        // item of lgePi485Items()
    std::array<LgeUnit, kLgeUnits> units; // slot n is units[n - 1]
    int pollReqParaPdi = 20;              // [LGE] PollReqParaPdi: no control shows it, no save writes it

    // Missing keys give the defaults; nothing is range-checked.
    static LgeSettings load(const core::Settings& settings);
    // Reads the key the gateway file alone takes, as it stands now.
    void loadFileOnlyKeys(const core::Settings& settings);
    // [LGE] (time-outs, PI485, every slot) and [MODBUS] (RS_TCP first, then GatewayVersion,
    // ByteOrder32, WriteOnChange last) in one replacement of the file; every other key stays.
    // False when it failed (reported, the file as it was).
    bool save(const core::Settings& settings) const;

    int activeUnits() const;
};

// The type code the gateway file gives a type text: AC 0, VENT 1, DX 2, any other 3.
int lgeTypeCode(const QString& type);

// The content of LGE.Orvn (257 + 3 per unit in use, before the checksum): the frame, the
// time-outs, the PI485 bytes, then address, type code and slot - 1 of each unit in use in slot
// order. A value that does not fit its field fails it by name.
core::FrameBytes lgeFile(const LgeSettings& settings, const QDateTime& when);

// The frame of the type's gateway file.
const core::FrameVariant& lgeFileFrame();

} // namespace orv::gw::lge
