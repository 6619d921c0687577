#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <vector>

// The gateway types the simulated gateway can stand in for: what it answers to the type query
// and which registers its periodic activity reports. One row per type, in protocol order.
namespace orv::sim {

// How a value line names its register: "VA" + 5 digits, or device and register "VA%03d-%05d".
enum class KeyForm { Register, DeviceRegister };

// A type's own command dialogue with the form, where it has one.
enum class Dialogue { None, Dali, Panasonic };

struct TypeProfile {
    const char* name;    // --type NAME: the type name, answered in capitals after "Protocol:"
    const char* version; // after the name and "."; G50's licence digit is its fourth character
    KeyForm keys;
    const char* registers; // reported periodically: "1,2,40", or "device:register,..." ("" none)
    Dialogue dialogue = Dialogue::None;
    int valueLimit = 1000; // the values reported lie below it (256: a bitmap of eight states)
};

// A register a value line reports.
struct SimRegister {
    int device = 0; // used by the device key form only
    int address = 0;
    bool operator==(const SimRegister&) const = default;
};

// Every row, in protocol order.
const std::vector<TypeProfile>& typeProfiles();

// The row of a type name, whatever its letter case; nullptr for a name without a row.
const TypeProfile* findProfile(QByteArrayView name);

// A register list as rows and --registers write it ("1,2" or "1:1,1:2"); false for a malformed list.
bool parseRegisters(QByteArrayView text, QList<SimRegister>* out);

} // namespace orv::sim
